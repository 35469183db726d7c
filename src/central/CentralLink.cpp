// When the refresh runs and what follows it: the reload of the table, the
// repaint, the page show and the refresh button.
#include "central/CentralLink.h"

#include <vector>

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

// Holds the plain error boxes of a load until it has ended, so they can be
// dropped when they only repeat what the user was told before; everything
// else goes through at once.
class HeldErrors : public Prompter {
public:
    explicit HeldErrors(Prompter& to) : to_(to) {}

    ModalResult MessageBox(MsgType type, const std::string& text, int buttons) override {
        if (type != MsgType::Error || buttons != mbOK) return to_.MessageBox(type, text, buttons);
        held_.push_back(text);
        return ModalResult::OK;
    }
    bool InputBox(const std::string& caption, const std::string& prompt,
                  std::string& value) override {
        return to_.InputBox(caption, prompt, value);
    }
    bool OpenFileDialog(const std::string& filter, const std::string& initialDir,
                        std::string& path) override {
        return to_.OpenFileDialog(filter, initialDir, path);
    }
    bool SaveFileDialog(const std::string& filter, const std::string& initialDir,
                        std::string& path) override {
        return to_.SaveFileDialog(filter, initialDir, path);
    }
    bool SaveDialogAsksToReplace() const override { return to_.SaveDialogAsksToReplace(); }
    bool ColorDialog(TColor& color) override { return to_.ColorDialog(color); }
    bool FontDialog(TFont& font) override { return to_.FontDialog(font); }

    void Show() {
        for (const std::string& text : held_) to_.ShowError(text);
        held_.clear();
    }

private:
    Prompter& to_;
    std::vector<std::string> held_;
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

FollowReport CentralLink::FollowHistory(bool whole) {
    FollowReport report;
    if (busy_ || ws_.ReloadNeeded || ws_.HistFile.empty()) return report;
    BusyScope scope(busy_);
    report.Ran = true;
    const HistLoadMark& mark = ws_.Table.Mark;
    const bool had = ws_.Table.Exists();
    const int before = ws_.HistCount;
    const long long badBefore = had ? mark.BadDateLines : -1;
    const std::string firstBadBefore = had ? mark.FirstBadDate : std::string();
    HeldErrors held(prompter_);
    // A set ReloadNeeded makes the load read the whole file.
    ws_.ReloadNeeded = whole;
    report.HistCount = LoadHistory(ws_, held);
    ws_.ReloadNeeded = false;
    // A load that went through says nothing new when the file's skipped
    // lines are the ones the user was told of already.
    const bool repeat =
        ws_.Table.Exists() && mark.BadDateLines == badBefore && mark.FirstBadDate == firstBadBefore;
    if (!repeat) held.Show();
    if ((whole || ws_.HistCount != before || had != ws_.Table.Exists()) && repaint_) repaint_();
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
