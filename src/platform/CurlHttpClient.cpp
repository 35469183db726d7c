#include "platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <exception>
#include <memory>
#include <mutex>

namespace chartlog {

namespace {

constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Clock = std::chrono::steady_clock;

// State shared with libcurl's callbacks for one request.
struct Transfer {
    CURL* Curl = nullptr;
    const std::function<void(const char*, size_t)>* Sink = nullptr;
    const std::function<void(std::int64_t)>* Progress = nullptr;
    int ReadTimeoutMs = 0;
    bool Connected = false;
    Clock::time_point LastByte;
    bool TimedOut = false;
    bool BadStatus = false;
    long Status = 0;
    std::int64_t Received = 0;
    std::exception_ptr Error;  // thrown by the sink or the progress callback

    void Arrived() { LastByte = Clock::now(); }
};

bool StatusOk(long status) {
    return status >= 200 && status <= 299;
}

size_t OnHeader(char*, size_t size, size_t count, void* user) {
    static_cast<Transfer*>(user)->Arrived();
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->Arrived();
    const size_t n = size * count;
    // A body of an error status never reaches the sink.
    long status = 0;
    curl_easy_getinfo(t->Curl, CURLINFO_RESPONSE_CODE, &status);
    if (!StatusOk(status)) {
        t->BadStatus = true;
        t->Status = status;
        return 0;
    }
    try {
        if (t->Sink && *t->Sink) (*t->Sink)(data, n);
        t->Received += static_cast<std::int64_t>(n);
        if (t->Progress && *t->Progress) (*t->Progress)(t->Received);
    } catch (...) {
        t->Error = std::current_exception();
        return 0;
    }
    return n;
}

// Called by libcurl at least about once a second: aborts when nothing has
// arrived for the read time-out since the connection was made.
int OnXfer(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (!t->Connected) {
        curl_off_t connectUs = 0;
        if (curl_easy_getinfo(t->Curl, CURLINFO_CONNECT_TIME_T, &connectUs) != CURLE_OK ||
            connectUs <= 0)
            return 0;
        t->Connected = true;
        t->Arrived();
        return 0;
    }
    auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t->LastByte);
    if (idle.count() >= t->ReadTimeoutMs) {
        t->TimedOut = true;
        return 1;
    }
    return 0;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

CurlHttpClient::CurlHttpClient(int connectTimeoutMs, int readTimeoutMs) {
    GlobalInit();
    ConnectTimeoutMs = connectTimeoutMs;
    ReadTimeoutMs = readTimeoutMs;
}

std::int64_t CurlHttpClient::Head(const std::string& url) {
    return Perform(url, true, nullptr);
}

void CurlHttpClient::Get(const std::string& url,
                         const std::function<void(const char*, size_t)>& sink) {
    Perform(url, false, &sink);
}

std::int64_t CurlHttpClient::Perform(const std::string& url, bool head,
                                     const std::function<void(const char*, size_t)>* sink) {
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) throw HttpError("cannot start an HTTP request");
    curl_slist* list = nullptr;
    for (const char* h : {"Accept: text/html, */*", "Content-Type: text/plain"}) {
        curl_slist* next = curl_slist_append(list, h);
        if (!next) {
            curl_slist_free_all(list);
            throw HttpError("cannot start an HTTP request");
        }
        list = next;
    }
    std::unique_ptr<curl_slist, SlistDeleter> headers(list);

    Transfer t;
    t.Curl = curl.get();
    t.Sink = sink;
    t.Progress = head ? nullptr : &OnProgress;
    t.ReadTimeoutMs = ReadTimeoutMs > 0 ? ReadTimeoutMs : 12000;
    t.Arrived();

    const std::string encoded = EncodeUrl(url);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, encoded.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(ConnectTimeoutMs > 0 ? ConnectTimeoutMs : 12000));
    curl_easy_setopt(c, CURLOPT_NOBODY, head ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnXfer);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);

    CURLcode rc = curl_easy_perform(c);
    if (t.Error) std::rethrow_exception(t.Error);
    if (t.TimedOut)
        throw HttpError("read time-out after " + std::to_string(t.ReadTimeoutMs) + " ms");
    if (t.BadStatus) throw HttpError("HTTP status " + std::to_string(t.Status), t.Status);
    if (rc != CURLE_OK) throw HttpError(curl_easy_strerror(rc));
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (!StatusOk(status))
        throw HttpError("HTTP status " + std::to_string(status), static_cast<int>(status));
    curl_off_t length = -1;
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
    return length < 0 ? -1 : static_cast<std::int64_t>(length);
}

}  // namespace chartlog
