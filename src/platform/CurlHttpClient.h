// HttpClient on libcurl: one blocking request at a time, no proxy, no
// redirects, no cookies; a status outside 2xx, a refused connection, a
// connect or read time-out and a body shorter than its Content-Length are
// HttpError.
#pragma once

#include "platform/HttpClient.h"

namespace chartlog {

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(int connectTimeoutMs = kHttpTimeoutMs,
                            int readTimeoutMs = kHttpTimeoutMs);

    std::int64_t Head(const std::string& url) override;
    // The body reaches `sink` only for a 2xx status.
    void Get(const std::string& url, const std::function<void(const char*, size_t)>& sink) override;

private:
    // The Content-Length of the reply, -1 when it has none.
    std::int64_t Perform(const std::string& url, bool head,
                         const std::function<void(const char*, size_t)>* sink);
};

}  // namespace chartlog
