// Blocking HTTP requests to the central unit, failures as HttpError.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace chartlog {

class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    int ConnectTimeoutMs = 12000;
    int ReadTimeoutMs = 12000;
    // Called with the bytes received so far by the running GET.
    std::function<void(std::int64_t)> OnProgress;

    virtual void Head(const std::string& url) = 0;
    // Streams the body into `sink`; throws HttpError on any failure.
    virtual void Get(const std::string& url,
                     const std::function<void(const char*, size_t)>& sink) = 0;
};

// The URL as the clients send it: blanks, control characters and bytes
// outside ASCII as %XX; the rest as given.
std::string EncodeUrl(const std::string& url);

}  // namespace chartlog
