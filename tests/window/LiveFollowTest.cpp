// "Anzeige sofort nachführen" in the window on the demo installation, with
// the history file on disk changed under it as the control program, a copy
// or another program's refresh change it: what is appended shows within a
// second, a file renamed over or shortened is read whole, and with the box
// off nothing changes.
#include <QCheckBox>
#include <QImage>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "app/window/MainWindow.h"
#include "demogen/Generator.h"
#include "model/HistoryReader.h"
#include "model/ProjectReader.h"
#include "model/ViewFile.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/NativeHttpClient.h"
#include "support/FindControl.h"
#include "support/MemorySettingsStore.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/HistWatcher.h"
#include "ui/pages/ChartPage.h"
#include "ui/pages/FilesPage.h"
#include "ui/pages/PaintBoxWidget.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

namespace fs = std::filesystem;

const TDateTime kNow = EncodeDateTime(2024, 3, 15, 12, 0, 0);
// The promise to the user: shown within a second of the write.
constexpr int kWithinMs = 1000;

// "Außentemperatur" (the first row) at `hour`:`minute` of the demo's last day.
std::string Line(int hour, int minute, const char* value) {
    char line[80];
    std::snprintf(line, sizeof line,
                  "15.03.2024 %02d:%02d:00;Au\xDF"
                  "entemperatur;%s;\r\n",
                  hour, minute, value);
    return line;
}

void Append(const std::string& path, const std::string& text) {
    std::ofstream(ToFsPath(path), std::ios::binary | std::ios::app) << text;
}

}  // namespace

class LiveFollowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDir> demo_;
    std::unique_ptr<TempDir> dir_;
    std::string history_;
    MemorySettingsStore store_;
    ScriptedPrompter prompter_;
    NativeHttpClient http_{500, 500};
    std::unique_ptr<MainWindow> w_;
    int paints_ = 0;

    // The window on the demo view with a copy of its history, the chart on
    // the demo's last day.
    void Open() {
        dir_ = std::make_unique<TempDir>();
        history_ = dir_->File("history.hst");
        fs::copy_file(demo_->Path() / "history.hst", ToFsPath(history_));
        MainWindowServices s;
        s.Store = &store_;
        s.Prompt = &prompter_;
        s.Http = &http_;
        s.AppDir = IncludeTrailingPathDelimiter(dir_->Path().string());
        s.Formats = [] { return FormatSettings::German(); };
        s.StartView = demo_->File("Demo.HSV");
        s.StartHistory = history_;
        w_ = std::make_unique<MainWindow>(std::move(s));
        w_->show();
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Ws().FirstShow, 20000);
        QVERIFY2(prompter_.Messages.empty(),
                 prompter_.Messages.empty() ? "" : prompter_.Texts()[0].c_str());
        Workspace& ws = w_->Ws();
        ws.HourZoom = 0;
        ws.PeriodStart = EncodeDateTime(2024, 3, 15, 0, 0, 0);
        ws.PeriodEnd = EncodeDateTime(2024, 3, 16, 0, 0, 0);
        paints_ = 0;
        w_->ViewPg().AfterPaint = [this] { ++paints_; };
        w_->RepaintChart();
        QTRY_VERIFY(paints_ > 0);
    }
    // The box clicked on the "Dateien" page, as a user does, then back to
    // the chart.
    void ClickFollow() {
        w_->PageControl().setCurrentWidget(&w_->FilesPg());
        auto* cb = FindControl<QCheckBox>(w_->FilesPg(), "FollowHistCB");
        // On the box itself (the row is wider than its caption).
        QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(8, cb->height() / 2));
        w_->PageControl().setCurrentIndex(0);
    }
    QImage Chart() {
        return FindControl<PaintBoxWidget>(w_->ViewPg(), "PaintBox")->grab().toImage();
    }
    using Entries = std::vector<std::pair<TDateTime, double>>;
    static Entries TableOf(const Workspace& ws) {
        Entries e;
        for (int i = 0; i < ws.HistCount; ++i) e.emplace_back(ws.Table[i].Time, ws.Table[i].Value);
        return e;
    }
    // What a whole load of the file puts into the table, in a workspace of
    // its own.
    Entries WholeLoad() {
        Workspace ref;
        ref.FmtSettings = w_->Ws().FmtSettings;
        ViewFileHooks hooks;
        hooks.TextWidth = [](const TFont&, const std::string& t) {
            return static_cast<int>(t.size()) * 6;
        };
        ScriptedPrompter quiet;
        hooks.ReadProject = [&](const std::string& spg) { ReadProjectFile(ref, spg, quiet); };
        LoadViewFile(ref, demo_->File("Demo.HSV"), hooks);
        ref.HistFile = history_;
        LoadHistory(ref, quiet);
        return TableOf(ref);
    }

private slots:
    void initTestCase() {
        demo_ = std::make_unique<TempDir>();
        gen::WriteDemo(demo_->Path().string(), kNow);
    }
    void cleanup() {
        if (w_) w_->ViewPg().AfterPaint = nullptr;
        w_.reset();
        store_.Keys.clear();
        prompter_.Messages.clear();
    }

    // Line by line, each shown in the table and the chart within a second;
    // half a line waits for its end.
    void appendedLinesShowWithinASecond() {
        Open();
        QVERIFY(!FindControl<QCheckBox>(w_->FilesPg(), "FollowHistCB")->isChecked());
        ClickFollow();
        QVERIFY(w_->Ws().FollowHistory);
        Workspace& ws = w_->Ws();
        const char* values[] = {"38.5", "-15.0", "30.0"};
        for (int i = 0; i < 3; ++i) {
            const int count = ws.HistCount;
            const QImage before = Chart();
            const int paints = paints_;
            Append(history_, Line(13, 10 * i, values[i]));
            QTRY_COMPARE_WITH_TIMEOUT(ws.HistCount, count + 1, kWithinMs);
            QCOMPARE(ws.Table[ws.HistCount - 1].Value, ReadFloat(values[i], ws.FmtSettings));
            QTRY_VERIFY_WITH_TIMEOUT(paints_ > paints, kWithinMs);
            QVERIFY(Chart() != before);
        }
        const int count = ws.HistCount;
        const std::string line = Line(14, 0, "33.3");
        Append(history_, line.substr(0, 30));
        w_->FilesPg().Watcher().LookNow();
        QCOMPARE(ws.HistCount, count);
        Append(history_, line.substr(30));
        QTRY_COMPARE_WITH_TIMEOUT(ws.HistCount, count + 1, kWithinMs);
        QVERIFY(TableOf(ws) == WholeLoad());
        QVERIFY(prompter_.Messages.empty());
    }

    // A copy renamed over the file (an early line changed, where only the
    // file's identity shows it), then the file shortened: each read whole.
    void replacedAndShortenedFilesAreReadWhole() {
        Open();
        ClickFollow();
        Workspace& ws = w_->Ws();
        std::string text;
        {
            std::ifstream in(ToFsPath(history_), std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        // Without its first lines (so an append would keep entries that are
        // gone), plus a new last one.
        const std::string renamed = text.substr(text.find('\n', 1000) + 1) + Line(13, 0, "1.0");
        WriteFile(history_ + ".neu", renamed);
        QVERIFY(RenameFile(history_ + ".neu", history_));
        QTRY_VERIFY_WITH_TIMEOUT(ws.Table[ws.HistCount - 1].Value == 1.0, kWithinMs);
        QVERIFY(TableOf(ws) == WholeLoad());
        // Cut to its first half, at a line's end.
        const size_t half = renamed.find('\n', renamed.size() / 2) + 1;
        fs::resize_file(ToFsPath(history_), half);
        const Entries whole = WholeLoad();
        QTRY_COMPARE_WITH_TIMEOUT(ws.HistCount, static_cast<int>(whole.size()), kWithinMs);
        QVERIFY(TableOf(ws) == whole);
        QVERIFY(prompter_.Messages.empty());
    }

    // With the box off the file is not looked at: the chart stays as it is
    // until the timer's reload.
    void withTheBoxOffNothingChanges() {
        Open();
        Workspace& ws = w_->Ws();
        const int count = ws.HistCount;
        const int paints = paints_;
        QVERIFY(!w_->FilesPg().Watcher().On());
        Append(history_, Line(13, 0, "38.5"));
        // Longer than the follow's notice and its poll together.
        QTest::qWait(2 * HistWatcher::kPollMs + 100);
        QCOMPARE(ws.HistCount, count);
        QCOMPARE(paints_, paints);
        // Switched on, it catches up at once.
        ClickFollow();
        QTRY_COMPARE_WITH_TIMEOUT(ws.HistCount, count + 1, kWithinMs);
        // Off again: nothing more.
        ClickFollow();
        QVERIFY(!ws.FollowHistory);
        Append(history_, Line(13, 10, "38.5"));
        QTest::qWait(2 * HistWatcher::kPollMs + 100);
        QCOMPARE(ws.HistCount, count + 1);
    }

    // The box is remembered for the next start, which follows the file again.
    void theBoxIsRemembered() {
        Open();
        ClickFollow();
        QVERIFY(w_->close());
        QCOMPARE(std::get<int>(store_.Keys[kProgramKey]["FOLLOWHIST"]), 1);
        // The closed window reads nothing more.
        QVERIFY(!w_->FilesPg().Watcher().On());
        w_.reset();
        Open();
        QVERIFY(FindControl<QCheckBox>(w_->FilesPg(), "FollowHistCB")->isChecked());
        const int count = w_->Ws().HistCount;
        Append(history_, Line(13, 0, "38.5"));
        QTRY_COMPARE_WITH_TIMEOUT(w_->Ws().HistCount, count + 1, kWithinMs);
    }
};

QTEST_MAIN(LiveFollowTest)
#include "LiveFollowTest.moc"
