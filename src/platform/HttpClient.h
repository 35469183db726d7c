// Blocking HTTP requests to the central unit, failures as HttpError.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace chartlog {

class HttpError : public std::runtime_error {
public:
    // `status`: the HTTP status of a reply outside 2xx; 0 when the request
    // failed without one (no connection, time-out, a reply cut short).
    explicit HttpError(const std::string& what, int status = 0)
        : std::runtime_error(what), status_(status) {}
    int Status() const { return status_; }

    // The request ended because the client was asked to cancel it.
    static HttpError Cancelled() {
        HttpError e("cancelled");
        e.cancelled_ = true;
        return e;
    }
    bool IsCancel() const { return cancelled_; }

private:
    int status_ = 0;
    bool cancelled_ = false;
};

// The connect and the read time-out of every request to the central unit
// unless a caller sets others (the command line's --timeout, the tests).
constexpr int kHttpTimeoutMs = 12000;

class HttpClient {
public:
    virtual ~HttpClient() = default;

    int ConnectTimeoutMs = kHttpTimeoutMs;
    int ReadTimeoutMs = kHttpTimeoutMs;
    // Called with the bytes received so far by the running GET.
    std::function<void(std::int64_t)> OnProgress;

    // The length the reply announces (its Content-Length), -1 when it
    // announces none.
    virtual std::int64_t Head(const std::string& url) = 0;
    // Streams the body into `sink`; throws HttpError on any failure.
    virtual void Get(const std::string& url,
                     const std::function<void(const char*, size_t)>& sink) = 0;

    // Asks the running request to end soon with HttpError::Cancelled();
    // safe from any thread. The request after it runs again.
    virtual void Cancel() { cancel_.store(true); }
    // Called before a request starts: a cancel of the one before is done.
    void ClearCancel() { cancel_.store(false); }
    bool CancelAsked() const { return cancel_.load(); }

private:
    std::atomic<bool> cancel_{false};
};

// The URL as the clients send it: blanks, control characters and bytes
// outside ASCII as %XX; the rest as given.
std::string EncodeUrl(const std::string& url);

}  // namespace chartlog
