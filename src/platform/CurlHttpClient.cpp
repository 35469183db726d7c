/*
 * Performs HTTP HEAD and GET requests through libcurl, which is linked on Windows and opened with
 * dlopen at the first request elsewhere; Curl() loads and initialises it once and hands out the
 * same function table on every later call. Perform builds an easy handle, a header list and a
 * Transfer record that all three callbacks share. OnHeader and OnBody stamp the time of each
 * arriving chunk, OnBody passes 2xx bodies to the sink and counts bytes for the progress callback,
 * and OnXfer polls for cancellation and enforces the read time-out. After easy_perform returns,
 * the flags in Transfer are checked before libcurl's own result code, so a sink exception, a
 * cancel, a time-out or an error status wins over the abort code it caused.
 */
#include "platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <exception>
#include <memory>
#include <type_traits>

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace chartlog {

namespace {

// Sent as the User-Agent header of each request.
constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";

// The libcurl functions this client calls. On Linux the library is opened
// at the first request rather than linked: loading it and the libraries it
// needs would cost every start, and most starts never fetch anything. On
// Windows it is linked as usual.
struct CurlApi {
    // Each member has the exact type of the libcurl function it stands for, so calls through it
    // are type-checked like direct calls.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

#ifdef _WIN32
// Here every member is the linked function, so global_init is never null and Curl() never reports
// a missing library.
CurlApi LoadCurl() {
    return {curl_global_init,   curl_easy_init,    curl_easy_setopt,
            curl_easy_perform,  curl_easy_getinfo, curl_easy_cleanup,
            curl_easy_strerror, curl_slist_append, curl_slist_free_all};
}
#else
// Tries the versioned name first, then the plain one. If no library opens or any symbol is
// missing, global_init ends up null, which is the one mark Curl() tests. The handle is never
// passed to dlclose, so the pointers stay valid for the rest of the process.
CurlApi LoadCurl() {
    CurlApi api;
    void* lib = nullptr;
    for (const char* name : {"libcurl.so.4", "libcurl.so"})
        if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
    if (!lib) return api;
    // Casts the symbol to the member's own pointer type; the && chain below stops at the first
    // name that is not found.
    auto get = [lib](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)> >(dlsym(lib, name));
        return fn != nullptr;
    };
    if (!(get(api.global_init, "curl_global_init") && get(api.easy_init, "curl_easy_init") &&
          get(api.easy_setopt, "curl_easy_setopt") && get(api.easy_perform, "curl_easy_perform") &&
          get(api.easy_getinfo, "curl_easy_getinfo") &&
          get(api.easy_cleanup, "curl_easy_cleanup") &&
          get(api.easy_strerror, "curl_easy_strerror") &&
          get(api.slist_append, "curl_slist_append") &&
          get(api.slist_free_all, "curl_slist_free_all")))
        api.global_init = nullptr;
    return api;
}
#endif

// libcurl, loaded and initialised once; HttpError when it is missing.
const CurlApi& Curl() {
    // A function-local static runs this lambda once, and concurrent first callers wait for it. A
    // failed load is kept as well, so every later call throws again without retrying.
    static const CurlApi api = [] {
        CurlApi a = LoadCurl();
        if (a.global_init) a.global_init(CURL_GLOBAL_DEFAULT);
        return a;
    }();
    if (!api.global_init) throw HttpError("libcurl cannot be loaded");
    return api;
}

using Clock = std::chrono::steady_clock;

// State shared with libcurl's callbacks for one request.
struct Transfer {
    CURL* Curl = nullptr;
    const HttpClient* Client = nullptr;  // asked whether to cancel
    bool Cancelled = false;
    const std::function<void(const char*, size_t)>* Sink = nullptr;
    const std::function<void(std::int64_t)>* Progress = nullptr;
    // Milliseconds without any arriving byte after which OnXfer aborts the transfer.
    int ReadTimeoutMs = 0;
    // Stays false until libcurl reports a connect time, so the connect phase is left to
    // CURLOPT_CONNECTTIMEOUT_MS and not the read time-out.
    bool Connected = false;
    Clock::time_point LastByte;
    bool TimedOut = false;
    // Set by OnBody when it refuses the body of a non-2xx reply, together with that status.
    bool BadStatus = false;
    long Status = 0;
    std::int64_t Received = 0;
    std::exception_ptr Error;  // thrown by the sink or the progress callback

    void Arrived() { LastByte = Clock::now(); }
};

// Inclusive range: 200 and 204 pass, 301 and 404 do not.
bool StatusOk(long status) {
    return status >= 200 && status <= 299;
}

// Each header line counts as arrival and restarts the idle clock; returning the full size tells
// libcurl the data was taken.
size_t OnHeader(char*, size_t size, size_t count, void* user) {
    static_cast<Transfer*>(user)->Arrived();
    return size * count;
}

// Returning less than n makes libcurl abort with a write error; Perform then reports the recorded
// status or exception instead of that error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->Arrived();
    const size_t n = size * count;
    // A body of an error status never reaches the sink.
    long status = 0;
    Curl().easy_getinfo(t->Curl, CURLINFO_RESPONSE_CODE, &status);
    if (!StatusOk(status)) {
        t->BadStatus = true;
        t->Status = status;
        return 0;
    }
    // Exceptions must not unwind through libcurl's C frames, so they are stored here and rethrown
    // by Perform after easy_perform returns.
    try {
        if (t->Sink && *t->Sink) (*t->Sink)(data, n);
        // Counted only after the sink returns, so the progress value never includes bytes the sink
        // did not take.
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
    // A nonzero return makes libcurl abort the transfer. Cancellation is checked first so it is
    // reported even while still connecting.
    auto* t = static_cast<Transfer*>(user);
    if (t->Client->CancelAsked()) {
        t->Cancelled = true;
        return 1;
    }
    // A connect time of zero means the connection is not yet made. The first poll that sees it
    // restarts the idle clock, so time spent connecting never counts toward the read time-out.
    if (!t->Connected) {
        curl_off_t connectUs = 0;
        if (Curl().easy_getinfo(t->Curl, CURLINFO_CONNECT_TIME_T, &connectUs) != CURLE_OK ||
            connectUs <= 0)
            return 0;
        t->Connected = true;
        t->Arrived();
        return 0;
    }
    // Example: a read time-out of 30000 ms, the last byte at 10.0 s and a poll at 40.2 s give an
    // idle time of 30200 ms, and the transfer stops.
    auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t->LastByte);
    if (idle.count() >= t->ReadTimeoutMs) {
        t->TimedOut = true;
        return 1;
    }
    return 0;
}

// These let unique_ptr free the handle and the header list on every exit from Perform, the throws
// included.
struct CurlDeleter {
    void operator()(CURL* c) const { Curl().easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { Curl().slist_free_all(l); }
};

}  // namespace

// Values of zero or below are replaced by kHttpTimeoutMs when each request starts.
CurlHttpClient::CurlHttpClient(int connectTimeoutMs, int readTimeoutMs) {
    ConnectTimeoutMs = connectTimeoutMs;
    ReadTimeoutMs = readTimeoutMs;
}

// NOBODY mode: only the status and headers are fetched, and the Content-Length is returned.
std::int64_t CurlHttpClient::Head(const std::string& url) {
    return Perform(url, true, nullptr);
}

void CurlHttpClient::Get(const std::string& url,
                         const std::function<void(const char*, size_t)>& sink) {
    Perform(url, false, &sink);
}

std::int64_t CurlHttpClient::Perform(const std::string& url, bool head,
                                     const std::function<void(const char*, size_t)>* sink) {
    const CurlApi& api = Curl();
    std::unique_ptr<CURL, CurlDeleter> curl(api.easy_init());
    if (!curl) throw HttpError("cannot start an HTTP request");
    curl_slist* list = nullptr;
    for (const char* h : {"Accept: text/html, */*", "Content-Type: text/plain"}) {
        curl_slist* next = api.slist_append(list, h);
        if (!next) {
            api.slist_free_all(list);
            throw HttpError("cannot start an HTTP request");
        }
        list = next;
    }
    std::unique_ptr<curl_slist, SlistDeleter> headers(list);

    // Lives on this frame; libcurl uses its address only inside easy_perform, which returns before
    // t is destroyed.
    Transfer t;
    t.Curl = curl.get();
    t.Client = this;
    t.Sink = sink;
    t.Progress = head ? nullptr : &OnProgress;
    t.ReadTimeoutMs = ReadTimeoutMs > 0 ? ReadTimeoutMs : kHttpTimeoutMs;
    // Seeds LastByte; OnXfer sets it again once the connection is made.
    t.Arrived();

    const std::string encoded = EncodeUrl(url);
    CURL* c = curl.get();
    api.easy_setopt(c, CURLOPT_URL, encoded.c_str());
    // Only plain http is allowed, so an https URL fails in easy_perform.
    api.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
    // An empty string turns off any proxy, including one named in the environment.
    api.easy_setopt(c, CURLOPT_PROXY, "");
    // A 3xx reply is not followed and so fails the 2xx check.
    api.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its time-outs, which would disturb other threads.
    api.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
    // libcurl does not copy the list, so headers must outlive easy_perform, as it does here.
    api.easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    api.easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                    static_cast<long>(ConnectTimeoutMs > 0 ? ConnectTimeoutMs : kHttpTimeoutMs));
    api.easy_setopt(c, CURLOPT_NOBODY, head ? 1L : 0L);
    api.easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
    api.easy_setopt(c, CURLOPT_HEADERDATA, &t);
    api.easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    api.easy_setopt(c, CURLOPT_WRITEDATA, &t);
    // Without this, libcurl never calls OnXfer and neither cancellation nor the read time-out
    // works.
    api.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    api.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnXfer);
    api.easy_setopt(c, CURLOPT_XFERINFODATA, &t);

    CURLcode rc = api.easy_perform(c);
    if (t.Error) std::rethrow_exception(t.Error);
    if (t.Cancelled) throw HttpError::Cancelled();
    if (t.TimedOut)
        throw HttpError("read time-out after " + std::to_string(t.ReadTimeoutMs) + " ms");
    if (t.BadStatus) throw HttpError("HTTP status " + std::to_string(t.Status), t.Status);
    if (rc != CURLE_OK) throw HttpError(api.easy_strerror(rc));
    long status = 0;
    api.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // Covers replies whose body never reaches OnBody, such as HEAD requests or error replies
    // without a body.
    if (!StatusOk(status))
        throw HttpError("HTTP status " + std::to_string(status), static_cast<int>(status));
    curl_off_t length = -1;
    // -1 also when libcurl knows no length, which it reports as a negative value.
    if (api.easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
    return length < 0 ? -1 : static_cast<std::int64_t>(length);
}

}  // namespace chartlog
