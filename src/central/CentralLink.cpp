#include "central/CentralLink.h"

#include "central/CentralFiles.h"
#include "central/CentralUrls.h"
#include "model/HistoryReader.h"
#include "model/Workspace.h"
#include "platform/Files.h"
#include "platform/Prompter.h"

namespace chartlog {

const char* const kTempCentName = "~tmpcent.$$$";

namespace {

constexpr const char* kBadAddress =
    "Keine gültige IP-Adresse, bitte geben Sie eine gültige IP-Adresse ein.";
constexpr const char* kBadWebPath = "Ungültiger Zugriffspfad auf Zentrale.";

bool IsOverwriteMode(int mode) {
    return mode == 0 || mode == 1;
}
bool IsMergeMode(int mode) {
    return mode == 2 || mode == 3;
}

// Marks a refresh or reload as running for its lifetime. A timer tick can
// arrive while a message box of a running one is open; it is dropped then.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }

private:
    bool& busy_;
};

}  // namespace

CentralLink::CentralLink(Workspace& ws, HttpClient& http, Prompter& prompter,
                         CentralDisplay& display, std::function<void()> repaint)
    : ws_(ws), http_(http), prompter_(prompter), display_(display), repaint_(std::move(repaint)) {}

RefreshReport CentralLink::RefreshFromCentral() {
    if (busy_) {
        RefreshReport busy;
        busy.Outcome = RefreshOutcome::Busy;
        return busy;
    }
    BusyScope scope(busy_);
    return Refresh();
}

RefreshReport CentralLink::Refresh() {
    RefreshReport report;
    const int mode = ws_.RefreshMode;
    if (!IsOverwriteMode(mode) && !IsMergeMode(mode)) return report;
    if (ws_.NativePathCentEd.empty() || ws_.IPPathCentEd.empty()) return report;

    const std::string url = DownloadUrl(ws_.IPAdrEd, ws_.IPPathCentEd);
    const std::string& temp = ws_.TempCentFile;
    report.Bytes = Download(url, temp);
    if (report.Bytes <= 0) {
        report.Outcome =
            report.Bytes < 0 ? RefreshOutcome::DownloadFailed : RefreshOutcome::NothingFetched;
        report.Error = lastError_;
        return report;
    }
    const std::int64_t size = FileSize(temp);

    if (IsOverwriteMode(mode)) {
        mergedHead_.reset();
        if (size < 2)
            report.Outcome = RefreshOutcome::TooSmall;
        else if (ReplaceFileWith(temp, ws_.HistFile))
            report.Outcome = RefreshOutcome::Overwritten;
        else
            report.Outcome = RefreshOutcome::ReplaceFailed;
        return report;
    }

    std::uint64_t hash = 0;
    if (FileExists(ws_.HistFile)) {
        const std::int64_t skip = AlreadyMergedBytes(url);
        std::int64_t end = skip;
        if (skip >= size) {
            report.Outcome = RefreshOutcome::AlreadyMerged;
        } else {
            MergeOutcome merge = MergeHistFile(ws_, prompter_, ws_.HistFile, temp, skip);
            if (merge.Result == MergeResult::TimeCheckFailed) {
                report.Outcome = RefreshOutcome::TimeCheckFailed;
                return report;
            }
            if (merge.Result != MergeResult::Merged) {
                report.Outcome = RefreshOutcome::MergeFailed;
                return report;
            }
            report.Outcome = RefreshOutcome::Merged;
            end = merge.MergedEnd;
        }
        HashFilePrefix(temp, end, hash);
        AfterTakeOver(report, url, end, hash);
    } else {
        mergedHead_.reset();
        HashFilePrefix(temp, size, hash);
        if (!ReplaceFileWith(temp, ws_.HistFile)) {
            report.Outcome = RefreshOutcome::ReplaceFailed;
            return report;
        }
        report.Outcome = RefreshOutcome::Moved;
        AfterTakeOver(report, url, size, hash);
    }
    return report;
}

// How much of the downloaded copy is a head that was merged before while
// its delete on the central unit failed. The central unit only appends to
// its file, so a copy that still begins with exactly those bytes holds
// them; taking them again would double them in the PC file.
std::int64_t CentralLink::AlreadyMergedBytes(const std::string& url) {
    if (!mergedHead_) return 0;
    std::uint64_t hash = 0;
    if (mergedHead_->Url == url && HashFilePrefix(ws_.TempCentFile, mergedHead_->Bytes, hash) &&
        hash == mergedHead_->Hash)
        return mergedHead_->Bytes;
    mergedHead_.reset();
    return 0;
}

// The central file's lines up to `end` are in the PC file now: ask the
// central unit to delete it, and remember the head when it could not.
void CentralLink::AfterTakeOver(RefreshReport& report, const std::string& url, std::int64_t end,
                                std::uint64_t hash) {
    report.DeleteFailed = !FileAction("del", ws_.NativePathCentEd);
    if (report.DeleteFailed)
        mergedHead_ = MergedHead{url, end, hash};
    else
        mergedHead_.reset();
}

ReloadReport CentralLink::Reload(bool fetch) {
    ReloadReport report;
    if (busy_) return report;
    BusyScope scope(busy_);
    report.Ran = true;
    if (fetch) {
        ws_.FileChoice = false;
        report.Refresh = Refresh();
    }
    report.HistCount = LoadHistory(ws_, prompter_);
    if (repaint_) repaint_();
    ws_.ReloadNeeded = false;
    ws_.RedrawNeeded = false;
    return report;
}

void CentralLink::ViewPgShow() {
    if (ws_.ReloadNeeded) {
        Reload(ws_.FileChoice);
        ws_.ViewChanged = true;
    } else if (ws_.RedrawNeeded) {
        if (repaint_) repaint_();
    }
    ws_.RedrawNeeded = false;
    ws_.ReloadNeeded = false;
}

RefreshButtonReport CentralLink::RefreshFilesBtClick() {
    RefreshButtonReport report;
    if (ws_.IPAdrEd.size() < 7) {
        prompter_.ShowError(kBadAddress);
        report.Check = RefreshCheck::BadAddress;
        return report;
    }
    if (ws_.IPPathCentEd.size() < 2) {
        prompter_.ShowError(kBadWebPath);
        report.Check = RefreshCheck::BadWebPath;
        return report;
    }
    report.Refresh = RefreshFromCentral();
    return report;
}

}  // namespace chartlog
