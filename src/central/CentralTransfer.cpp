// The two operations on the HTTP client: the download of the central
// unit's history file and the file action of its scripts.
#include <cstdio>
#include <fstream>

#include "central/CentralDisplay.h"
#include "central/CentralLink.h"
#include "central/CentralUrls.h"
#include "model/Workspace.h"
#include "platform/Ansi.h"
#include "platform/Files.h"
#include "platform/HttpClient.h"

namespace chartlog {

namespace {

// Clears the progress callback however the request ends.
class ProgressScope {
public:
    ProgressScope(HttpClient& http, Workspace& ws) : http_(http) {
        http_.OnProgress = [&ws](std::int64_t bytes) {
            if (bytes > 0) ws.DownloadBytes = bytes;
        };
    }
    ~ProgressScope() { http_.OnProgress = nullptr; }

private:
    HttpClient& http_;
};

}  // namespace

std::string DownloadTimeText(TDateTime when, const FormatSettings& fs) {
    DateParts d = DecodeDate(when);
    TimeParts t = DecodeTime(when);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%02d - %02d%c%02d%c%02d", d.Day, d.Month,
                  d.Year % 100, t.Hour, fs.TimeSeparator, t.Minute, fs.TimeSeparator, t.Second);
    return buf;
}

void CentralLink::WorkEnd() {
    if (ws_.DownloadBytes > 0)
        display_.ShowLastDownload(ws_.DownloadBytes, DownloadTimeText(Now(), ws_.FmtSettings));
}

long long CentralLink::Download(const std::string& url, const std::string& target) {
    ws_.DownloadBytes = 0;
    lastError_.clear();
    lastStatus_ = 0;
    http_.ConnectTimeoutMs = TimeoutMs;
    http_.ReadTimeoutMs = TimeoutMs;
    const std::string cannotWrite = "cannot write " + target;
    try {
        if (FileExists(target) && !DeleteFile(target)) throw HttpError(cannotWrite);
        std::ofstream out(ToFsPath(target), std::ios::binary | std::ios::trunc);
        if (!out) throw HttpError(cannotWrite);
        const std::int64_t announced = http_.Head(url);
        long long written = 0;
        {
            ProgressScope progress(http_, ws_);
            http_.Get(url, [&](const char* data, size_t size) {
                if (!out.write(data, static_cast<std::streamsize>(size)))
                    throw HttpError(cannotWrite);
                written += static_cast<long long>(size);
            });
        }
        out.close();
        if (out.fail()) throw HttpError(cannotWrite);
        // A reply without a length of its own that breaks off looks complete
        // to the client; the central unit only appends to its file, so a
        // body shorter than the HEAD reply announced is one cut short.
        if (announced >= 0 && written < announced)
            throw HttpError("the reply ended after " + std::to_string(written) + " of the " +
                            std::to_string(announced) + " bytes announced");
        ws_.DownloadBytes = written;
        WorkEnd();
        return written;
    } catch (const HttpError& e) {
        lastError_ = e.what();
        lastStatus_ = e.Status();
        return -1;
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return -1;
    }
}

bool CentralLink::FileAction(const std::string& action, const std::string& file) {
    const std::string act = AnsiLowerCase(action);
    http_.ConnectTimeoutMs = TimeoutMs;
    http_.ReadTimeoutMs = TimeoutMs;
    if (!busy_) t_ = TargetOf(ws_);
    FileActionRequest request = FileActionUrl(t_.CentralType, t_.Address, act, file);
    try {
        // The reply is the script's, not the history file's: "Letzter
        // Download" keeps the last download's size and time.
        http_.Head(request.Url);
        http_.Get(request.Url, [](const char*, size_t) {});
        return true;
    } catch (const std::exception&) {
        display_.ShowMsgPn("Error file access on central " + AnsiToUtf8(act) + " file " +
                           AnsiToUtf8(request.FileAsSent));
        return false;
    }
}

}  // namespace chartlog
