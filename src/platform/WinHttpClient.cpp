#include "platform/WinHttpClient.h"

// winsock2.h before windows.h, which would otherwise bring in the old
// winsock.h.
#include <winsock2.h>

#include <windows.h>
#include <winhttp.h>

#include <string>
#include <vector>

namespace chartlog {

namespace {

constexpr const wchar_t* kUserAgent = L"Mozilla/3.0 (compatible; Indy Library)";
constexpr const wchar_t* kHeaders = L"Accept: text/html, */*\r\nContent-Type: text/plain";

class Handle {
public:
    explicit Handle(HINTERNET h) : h_(h) {}
    ~Handle() {
        if (h_) WinHttpCloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    operator HINTERNET() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }

private:
    HINTERNET h_;
};

std::string Utf8(const wchar_t* text, int size) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text, size, out.data(), n, nullptr, nullptr);
    return out;
}

// The system's text for a WinHTTP error (its messages live in winhttp.dll),
// or the number where it has none.
std::string ErrorText(DWORD code) {
    wchar_t* buffer = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE |
                                 FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             GetModuleHandleW(L"winhttp.dll"), code, 0,
                             reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = n && buffer ? Utf8(buffer, static_cast<int>(n)) : std::string();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text.empty() ? "WinHTTP error " + std::to_string(code) : text;
}

[[noreturn]] void Fail(DWORD code, int timeoutMs, bool connected) {
    // Wine's WinHTTP reports a time-out of the socket as the socket's error.
    if (code == ERROR_WINHTTP_TIMEOUT || code == WSAETIMEDOUT)
        throw HttpError(std::string(connected ? "read" : "connect") + " time-out after " +
                        std::to_string(timeoutMs) + " ms");
    // The system's text is in the user's language: the kind of failure is
    // said in words the refresh's report understands.
    if (code == ERROR_WINHTTP_CANNOT_CONNECT || code == ERROR_WINHTTP_NAME_NOT_RESOLVED)
        throw HttpError("cannot connect: " + ErrorText(code));
    throw HttpError(ErrorText(code));
}

DWORD QueryNumber(HINTERNET request, DWORD what, bool& present) {
    DWORD value = 0;
    DWORD size = sizeof value;
    present =
        WinHttpQueryHeaders(request, what | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                            &value, &size, WINHTTP_NO_HEADER_INDEX) != FALSE;
    return value;
}

}  // namespace

WinHttpClient::WinHttpClient(int connectTimeoutMs, int readTimeoutMs) {
    ConnectTimeoutMs = connectTimeoutMs;
    ReadTimeoutMs = readTimeoutMs;
}

std::int64_t WinHttpClient::Head(const std::string& url) {
    return Perform(url, true, nullptr);
}

void WinHttpClient::Get(const std::string& url,
                        const std::function<void(const char*, size_t)>& sink) {
    Perform(url, false, &sink);
}

std::int64_t WinHttpClient::Perform(const std::string& url, bool head,
                                    const std::function<void(const char*, size_t)>* sink) {
    const int connectMs = ConnectTimeoutMs > 0 ? ConnectTimeoutMs : kHttpTimeoutMs;
    const int readMs = ReadTimeoutMs > 0 ? ReadTimeoutMs : kHttpTimeoutMs;

    // After encoding the URL is ASCII, so widening it byte by byte is exact.
    const std::string encoded = EncodeUrl(url);
    std::wstring wide(encoded.begin(), encoded.end());
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(wide.c_str(), static_cast<DWORD>(wide.size()), 0, &parts))
        throw HttpError("bad URL: " + url);
    if (parts.nScheme != INTERNET_SCHEME_HTTP) throw HttpError("unsupported protocol: " + url);
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.empty()) path = L"/";

    // A session per request, as a fresh connection each time; the system's
    // proxy settings are not consulted.
    Handle session(WinHttpOpen(kUserAgent, WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                               WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) throw HttpError(ErrorText(GetLastError()));
    WinHttpSetTimeouts(session, connectMs, connectMs, readMs, readMs);
    Handle connection(WinHttpConnect(session, host.c_str(), parts.nPort, 0));
    if (!connection) throw HttpError(ErrorText(GetLastError()));
    // The URL is encoded already: WinHTTP must send it as it stands.
    Handle request(
        WinHttpOpenRequest(connection, head ? L"HEAD" : L"GET", path.c_str(), nullptr,
                           WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                           WINHTTP_FLAG_ESCAPE_DISABLE | WINHTTP_FLAG_ESCAPE_DISABLE_QUERY));
    if (!request) throw HttpError(ErrorText(GetLastError()));
    DWORD disable =
        WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_AUTHENTICATION;
    WinHttpSetOption(request, WINHTTP_OPTION_DISABLE_FEATURE, &disable, sizeof disable);
    DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    WinHttpSetOption(request, WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never);
    // The headers of the reply have a time-out of their own (90 s unless set).
    DWORD headersMs = static_cast<DWORD>(readMs);
    WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &headersMs,
                     sizeof headersMs);
    WinHttpAddRequestHeaders(request, kHeaders, static_cast<DWORD>(-1),
                             WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE);

    if (!WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0,
                            0, 0))
        Fail(GetLastError(), connectMs, false);
    if (!WinHttpReceiveResponse(request, nullptr)) Fail(GetLastError(), readMs, true);

    bool present = false;
    const DWORD status = QueryNumber(request, WINHTTP_QUERY_STATUS_CODE, present);
    if (!present || status < 200 || status > 299)
        throw HttpError("HTTP status " + std::to_string(status),
                        present ? static_cast<int>(status) : 0);

    bool hasLength = false;
    const DWORD length = QueryNumber(request, WINHTTP_QUERY_CONTENT_LENGTH, hasLength);
    const std::int64_t announced = hasLength ? static_cast<std::int64_t>(length) : -1;
    if (head) return announced;
    std::vector<char> buffer(64 * 1024);
    std::int64_t received = 0;
    for (;;) {
        DWORD got = 0;
        if (!WinHttpReadData(request, buffer.data(), static_cast<DWORD>(buffer.size()), &got))
            Fail(GetLastError(), readMs, true);
        if (got == 0) break;
        // A wait already begun runs to its time-out; the next read is not made.
        if (CancelAsked()) throw HttpError::Cancelled();
        if (sink && *sink) (*sink)(buffer.data(), got);
        received += got;
        if (OnProgress) OnProgress(received);
    }
    // A connection closed early ends the body without an error of its own.
    if (hasLength && received < static_cast<std::int64_t>(length))
        throw HttpError("connection closed after " + std::to_string(received) + " of " +
                        std::to_string(length) + " bytes");
    return announced;
}

}  // namespace chartlog
