// HttpClient on libcurl: one blocking request at a time, no proxy, no
// redirects, no cookies; a status outside 2xx, a refused connection and a
// connect or read time-out are HttpError.
#pragma once

#include "platform/HttpClient.h"

namespace chartlog {

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(int connectTimeoutMs = 12000, int readTimeoutMs = 12000);

    void Head(const std::string& url) override;
    // The body reaches `sink` only for a 2xx status.
    void Get(const std::string& url, const std::function<void(const char*, size_t)>& sink) override;

private:
    void Perform(const std::string& url, bool head,
                 const std::function<void(const char*, size_t)>* sink);
};

}  // namespace chartlog
