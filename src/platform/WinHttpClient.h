// HttpClient on WinHTTP, for Windows without libcurl: one blocking request
// at a time, no proxy, no redirects, no cookies, the same headers and
// time-outs as CurlHttpClient; a status outside 2xx, a refused connection,
// a connect or read time-out and a body cut short are HttpError.
#pragma once

#include "platform/HttpClient.h"

namespace chartlog {

class WinHttpClient : public HttpClient {
public:
    explicit WinHttpClient(int connectTimeoutMs = kHttpTimeoutMs,
                           int readTimeoutMs = kHttpTimeoutMs);

    std::int64_t Head(const std::string& url) override;
    // The body reaches `sink` only for a 2xx status.
    void Get(const std::string& url, const std::function<void(const char*, size_t)>& sink) override;

private:
    // The length the reply announces, -1 when it announces none.
    std::int64_t Perform(const std::string& url, bool head,
                         const std::function<void(const char*, size_t)>* sink);
};

}  // namespace chartlog
