// When the refresh runs and what follows it: the reload of the table, the
// repaint, the page show and the refresh button.
#include "central/CentralLink.h"

#include "central/CentralDisplay.h"
#include "central/RefreshStatus.h"
#include "model/HistoryReader.h"
#include "model/Texts.h"
#include "model/Workspace.h"
#include "platform/Prompter.h"

namespace chartlog {

namespace {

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
    : ws_(ws),
      prompter_(prompter),
      display_(display),
      repaint_(std::move(repaint)),
      refresh_(ws, http, prompter, display) {}

RefreshReport CentralLink::RefreshFromCentral() {
    if (busy_) {
        RefreshReport busy;
        busy.Outcome = RefreshOutcome::Busy;
        return busy;
    }
    BusyScope scope(busy_);
    return refresh_.Run();
}

ReloadReport CentralLink::Reload(bool fetch) {
    ReloadReport report;
    if (busy_) return report;
    BusyScope scope(busy_);
    report.Ran = true;
    // No history file yet (a first start): nothing to fetch into or read.
    if (ws_.HistFile.empty()) {
        display_.ShowStatus(text::NoHistoryFile);
        if (repaint_) repaint_();
        ws_.ReloadNeeded = false;
        ws_.RedrawNeeded = false;
        return report;
    }
    if (fetch) {
        ws_.FileChoice = false;
        report.Refresh = refresh_.Run();
        ShowOutcome(report.Refresh);
    }
    report.HistCount = LoadHistory(ws_, prompter_);
    if (repaint_) repaint_();
    ws_.ReloadNeeded = false;
    ws_.RedrawNeeded = false;
    return report;
}

void CentralLink::ShowOutcome(const RefreshReport& report) {
    if (auto text = RefreshStatusText(report, refresh_.Target().Mode)) display_.ShowStatus(*text);
}

void CentralLink::Cancel() {
    if (!busy_) return;
    refresh_.Cancel();
}

void CentralLink::ViewPgShow() {
    if (ws_.ReloadNeeded) {
        // A reload that is running already (the page was switched during its
        // transfer) reads the view as it is once the transfer has ended.
        if (!Reload(ws_.FileChoice).Ran) return;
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
        prompter_.ShowError(text::BadAddress);
        report.Check = RefreshCheck::BadAddress;
        return report;
    }
    if (ws_.IPPathCentEd.size() < 2) {
        prompter_.ShowError(text::BadWebPath);
        report.Check = RefreshCheck::BadWebPath;
        return report;
    }
    if (busy_) {
        report.Refresh.Outcome = RefreshOutcome::Busy;
        return report;
    }
    BusyScope scope(busy_);
    report.Refresh = refresh_.Run();
    ShowOutcome(report.Refresh);
    // The chart shows at once what the PC file holds now; in the PC modes
    // the control program appends to it.
    const RefreshOutcome o = report.Refresh.Outcome;
    const int mode = refresh_.Target().Mode;
    if (o == RefreshOutcome::Overwritten || o == RefreshOutcome::Merged ||
        o == RefreshOutcome::Moved ||
        (o == RefreshOutcome::Skipped && !IsOverwriteMode(mode) && !IsMergeMode(mode))) {
        LoadHistory(ws_, prompter_);
        if (repaint_) repaint_();
    }
    return report;
}

}  // namespace chartlog
