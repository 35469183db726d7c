// The main window on the demo installation: start-up, settings, closing,
// the chart page's controls and clicks, and the help menu's commands. The
// prompter double answers every box and dialog.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "app/window/ExportMenu.h"
#include "app/window/MainWindow.h"
#include "app/window/ProjectMenu.h"
#include "app/window/UpdateCommand.h"
#include "central/CentralLink.h"
#include "chart/ElapsedClock.h"
#include "chart/RowLayout.h"
#include "chart/RowStatistics.h"
#include "chart/StatisticsText.h"
#include "chart/VerticalScroll.h"
#include "demogen/Generator.h"
#include "model/Closing.h"
#include "model/CsvExport.h"
#include "model/Listing.h"
#include "model/Texts.h"
#include "model/ValueAt.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/NativeHttpClient.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "support/FindControl.h"
#include "support/MemorySettingsStore.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/StandIn.h"
#include "support/TempDir.h"
#include "support/WithModal.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/DateConvert.h"
#include "ui/dialogs/PeriodDialog.h"
#include "ui/dialogs/TextDialog.h"
#include "ui/pages/ChartPage.h"
#include "ui/pages/PaintBoxWidget.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

const TDateTime kNow = EncodeDateTime(2024, 3, 15, 12, 0, 0);

// One window with its doubles; the settings store starts as given.
struct Harness {
    MemorySettingsStore Store;
    ScriptedPrompter Prompter;
    NativeHttpClient Http{500, 500};
    TempDir AppDir;
    std::vector<std::string> Started;
    std::vector<std::string> HelpOpened;
    std::unique_ptr<MainWindow> W;
    // The window's own client (libcurl on a worker thread) instead of Http.
    bool RealHttp = false;
    // A view named on the command line, with its history.
    std::string StartView, StartHistory;

    MainWindow& Create() {
        MainWindowServices s;
        s.Store = &Store;
        s.Prompt = &Prompter;
        if (!RealHttp) s.Http = &Http;
        s.AppDir = IncludeTrailingPathDelimiter(AppDir.Path().string());
        s.Formats = [] { return FormatSettings::German(); };
        s.StartProgram = [this](const std::string& p, const std::string& params,
                                const std::string& dir) {
            Started = {p, params, dir};
            return true;
        };
        s.OpenHelp = [this](const std::string& f) {
            HelpOpened.push_back(f);
            return true;
        };
        s.BringToFront = [](const std::string&) { return false; };
        s.UpdatesFromSystem = false;  // the updater's way, as on Windows
        s.StartView = StartView;
        s.StartHistory = StartHistory;
        W = std::make_unique<MainWindow>(std::move(s));
        return *W;
    }
    // Shows the window and waits for the loading of the first show.
    void Show() {
        if (!W) Create();
        W->show();
        QVERIFY(QTest::qWaitForWindowExposed(W.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!W->Ws().FirstShow, 20000);
    }
    Workspace& Ws() { return W->Ws(); }
    ChartPage& Chart() { return W->ViewPg(); }
    // A control of the chart page.
    template <class T>
    T* OnChart(const char* name) {
        return FindControl<T>(W->ViewPg(), name);
    }
    std::vector<std::string> Texts() const { return Prompter.Texts(); }
};

void SetPeriod(Workspace& ws, TDateTime from, TDateTime to) {
    ws.HourZoom = 0;
    ws.PeriodStart = from;
    ws.PeriodEnd = to;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDir> demo_;
    std::string view_, project_, history_;

    void Remember(Harness& h, bool view) {
        auto& key = h.Store.Keys[kProgramKey];
        if (view) key["LASTFILE"] = view_;
        key["SPGFILE"] = project_;
        key["HISTFILE"] = history_;
    }

private slots:
    void initTestCase() {
        demo_ = std::make_unique<TempDir>();
        gen::WriteDemo(demo_->Path().string(), kNow);
        view_ = demo_->File("Demo.HSV");
        project_ = demo_->File("Demo.SPG");
        history_ = demo_->File("history.hst");
    }

    void firstStartWithoutSettings() {
        Harness h;
        MainWindow& w = h.Create();
        QCOMPARE(w.windowTitle(), QStringLiteral("Dudaziz AR"));
        QCOMPARE(w.size(), QSize(799, 402 + w.menuBar()->sizeHint().height()));
        QCOMPARE(w.minimumSize(), w.size());
        QCOMPARE(QString::fromStdString(h.Ws().HistFileEd), QString());
        QCOMPARE(h.Ws().RefreshMode, 0);
        QCOMPARE(h.Ws().AutoRefreshMins, 2);
        QVERIFY(!w.Timer().isActive());
        QStringList tabs;
        for (int i = 0; i < w.PageControl().count(); ++i) tabs << w.PageControl().tabText(i);
        QCOMPARE(tabs, (QStringList{"Historyansicht", "Objekte", "Dateien", "Darstellung"}));
        QCOMPARE(w.PageControl().currentIndex(), 0);
        QStringList menu;
        for (QAction* m : w.menuBar()->actions()) {
            menu << m->text();
            for (QAction* a : m->menu()->actions()) menu << a->text();
        }
        QCOMPARE(menu, (QStringList{"&Projekt",
                                    "&Neue Ansicht...",
                                    "Ansicht &öffnen...",
                                    "&Speichern",
                                    "Speichern &unter...",
                                    "&History-Datei...",
                                    "&Projektdatei...",
                                    "Upd&ate...",
                                    "&Beenden",
                                    "E&xport",
                                    "Diagramm als &Bild...",
                                    "&Daten als CSV...",
                                    "Statistik als CSV...",
                                    "&Drucken...",
                                    "In die &Zwischenablage kopieren",
                                    "&Anzeige",
                                    "&Vorperiode einblenden",
                                    "&Hilfe",
                                    "&Hilfe...",
                                    "&Info..."}));
    }

    // The first start shows an empty chart and how to get one, asks nothing
    // and stores no made-up file at close.
    void firstStartIsQuiet() {
        Harness h;
        h.Show();
        QVERIFY2(h.Texts().empty(), h.Texts().empty() ? "" : h.Texts()[0].c_str());
        QCOMPARE(h.OnChart<QLabel>("MsgPn")->text(), Utf8ToQString(text::NoHistoryFile));
        QVERIFY(h.W->close());
        auto& key = h.Store.Keys[kProgramKey];
        QVERIFY(!key.count("HISTFILE"));
        QVERIFY(!key.count("SPGFILE"));
        QVERIFY(!key.count("LASTFILE"));
    }

    // A view that names a missing project says which file is missing.
    void aViewsMissingProjectIsNamed() {
        TempDir dir;
        const std::string missing = dir.File("fehlt.SPG");
        Harness h;
        h.StartView = dir.File("v.HSV");
        h.StartHistory = history_;
        WriteFile(h.StartView, "@SPG=" + missing + "\r\n@OBJ=A\r\n@E\r\n");
        h.Show();
        QCOMPARE(h.Texts(), std::vector<std::string>{"Projektdatei nicht gefunden - " + missing});
    }

    void restoredSettings_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("timer");
        QTest::newRow("mode 3 runs the timer") << 3 << true;
        QTest::newRow("mode 2 does not") << 2 << false;
    }
    void restoredSettings() {
        QFETCH(int, mode);
        QFETCH(bool, timer);
        Harness h;
        h.Store.Keys[kProgramKey] = {{"REFRESHMODE", mode},
                                     {"REFRESHMINS", 5},
                                     {"IPCENT", std::string("10.0.0.1")},
                                     {"WIDTH", 900},
                                     {"HEIGHT", 500}};
        MainWindow& w = h.Create();
        QCOMPARE(w.Timer().isActive(), timer);
        QCOMPARE(w.Timer().interval(), 5 * 60000);
        QCOMPARE(w.width(), 900);
        // An address erased at close leaves the stored one.
        h.Ws().IPAdrEd.clear();
        h.Ws().RefreshMode = 1;
        QVERIFY(w.close());
        auto& key = h.Store.Keys[kProgramKey];
        QCOMPARE(std::get<std::string>(key["IPCENT"]), std::string("10.0.0.1"));
        QCOMPARE(std::get<int>(key["REFRESHMODE"]), 1);
        QCOMPARE(std::get<int>(key["WIDTH"]), 900);
    }

    void firstShowLoadsTheRememberedView() {
        Harness h;
        Remember(h, true);
        h.Show();
        QVERIFY2(h.Texts().empty(), h.Texts().empty() ? "" : h.Texts()[0].c_str());
        QVERIFY(h.Ws().Objects.Count() > 0);
        QVERIFY(h.Ws().HistObjs.Count() > 0);
        QVERIFY(h.Ws().HistCount > 0);
        QCOMPARE(h.OnChart<QScrollBar>("VScrollBar")->maximum(), OwnRowCount(h.Ws()) - 1);
    }

    void firstShowWithOnlyAProject() {
        Harness h;
        Remember(h, false);
        h.Show();
        QVERIFY(h.Texts().empty());
        QVERIFY(h.Ws().Objects.Count() > 0);
        QCOMPARE(h.Ws().HistObjs.Count(), 0);
    }

    // A name Windows-1252 lacks letters for is shown as it is, not as "?".
    void firstShowWithAMissingHistory() {
        Harness h;
        Remember(h, false);
        const std::string missing = demo_->File("日本/fehlt.hst");
        h.Store.Keys[kProgramKey]["HISTFILE"] = missing;
        h.Show();
        QCOMPARE(h.Texts(), std::vector<std::string>{"Datei nicht gefunden - " + missing});
        QVERIFY(h.Ws().HistCount <= 0);
        QVERIFY(!h.Ws().Table.Exists());
        QVERIFY(h.Ws().Objects.Count() > 0);
    }

    // The window started on a view and a history in folders of any script:
    // both are read by their real names, and the history file field shows
    // the one in use.
    void startsOnAViewNamedOnTheCommandLine() {
        TempDir dir;
        const std::string dvorak = dir.File("Dvořák"), japan = dir.File("日本");
        QVERIFY(std::filesystem::create_directory(ToFsPath(dvorak)));
        QVERIFY(std::filesystem::create_directory(ToFsPath(japan)));
        Harness h;
        h.StartView = PathJoin(dvorak, "Demo.HSV");
        h.StartHistory = PathJoin(japan, "h.hst");
        WriteFile(h.StartView, ReadFile(view_));
        WriteFile(h.StartHistory, ReadFile(history_));
        h.Show();
        QVERIFY2(h.Texts().empty(), h.Texts().empty() ? "" : h.Texts()[0].c_str());
        QCOMPARE(h.Ws().ViewFile, h.StartView);
        QCOMPARE(h.Ws().HistFile, h.StartHistory);
        QVERIFY(h.Ws().HistObjs.Count() > 0);
        QVERIFY(h.Ws().HistCount > 0);
        QCOMPARE(h.W->findChild<QLineEdit*>("HistFileEd")->text(), Utf8ToQString(h.StartHistory));
    }

    void anErrorAtStartIsShownAndTriedAgain() {
        Harness h;
        TempDir dir;
        WriteFile(dir.File("kaputt.HSV"), "@OBJ=A\r\nD=12x\r\n");
        h.Store.Keys[kProgramKey] = {{"LASTFILE", dir.File("kaputt.HSV")}};
        h.Create();
        h.W->FirstShowLoad();
        QCOMPARE(h.Texts(), std::vector<std::string>{"'12x' ist kein gültiger Integerwert"});
        QVERIFY(h.Ws().FirstShow);
    }

    void close_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("nothing changed") << false << int(ModalResult::None) << true;
        QTest::newRow("changed, No") << true << int(ModalResult::No) << true;
        QTest::newRow("changed, Cancel") << true << int(ModalResult::Cancel) << false;
        // The remembered view is loaded, but its file name is forgotten here:
        // Yes asks for a name, and cancelling that keeps everything.
        QTest::newRow("changed, Yes, save-as cancelled") << true << int(ModalResult::Yes) << false;
    }
    void close() {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        Harness h;
        Remember(h, true);
        h.Show();
        Workspace& ws = h.Ws();
        ws.ViewFile.clear();
        if (changed) ws.HistObjs[0].Height += 1;
        WriteFile(ws.TempCentFile = demo_->File("~tmpcent.$$$"), "x");
        const int rows = ws.HistObjs.Count();
        if (answer != int(ModalResult::None)) h.Prompter.Answers = {ModalResult(answer)};
        QCOMPARE(h.W->close(), closes);
        QCOMPARE(h.W->isVisible(), !closes);
        QCOMPARE(h.Texts().size(), size_t(changed ? 1 : 0));
        if (changed) QCOMPARE(h.Texts()[0], std::string(text::UnsavedQuestion));
        QCOMPARE(FileExists(ws.TempCentFile), !closes);
        QCOMPARE(ws.Table.Exists(), !closes);
        QCOMPARE(ws.HistObjs.Count(), rows);
        // The settings are written before the question, whatever its answer.
        QVERIFY(h.Store.Keys[kProgramKey].count("TOP"));
    }

    void periodDialog_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("cut");
        QTest::newRow("reversed") << QDate(2024, 3, 10) << QDate(2024, 3, 1) << QDate(2024, 3, 1)
                                  << QDate(2024, 3, 10) << false;
        QTest::newRow("too long") << QDate(2023, 1, 1) << QDate(2023, 5, 31) << QDate(2023, 1, 1)
                                  << QDate(2023, 5, 1) << true;
    }
    void periodDialog() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(bool, cut);
        Harness h;
        Remember(h, true);
        h.Show();
        const TDateTime before = h.Ws().PeriodStart;
        const bool shown = WithModal<PeriodDialog>(
            [&] {
                QTest::mouseClick(h.OnChart<PaintBoxWidget>("PaintBox"), Qt::LeftButton, {},
                                  QPoint(5, 5));
            },
            [&](PeriodDialog& d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Zeitraum wählen"));
                QCOMPARE(d.DateFromTP->date(), ToQDate(before));
                d.DateFromTP->setDate(from);
                d.DateToTP->setDate(to);
                QTest::mouseClick(d.OKBt, Qt::LeftButton);
            });
        QVERIFY(shown);
        QCOMPARE(ToQDate(h.Ws().PeriodStart), start);
        QCOMPARE(ToQDate(h.Ws().PeriodEnd), end);
        QCOMPARE(h.Texts().size(), size_t(cut ? 1 : 0));
        // Closed without OK: the period stays.
        WithModal<PeriodDialog>(
            [&] {
                QTest::mouseClick(h.OnChart<PaintBoxWidget>("PaintBox"), Qt::RightButton, {},
                                  QPoint(40, 5));
            },
            [](PeriodDialog& d) { d.DateFromTP->setDate(QDate(2000, 1, 1)); });
        QCOMPARE(ToQDate(h.Ws().PeriodStart), start);
    }

    void rowClickListsTheRow() {
        Harness h;
        Remember(h, true);
        h.Show();
        Workspace& ws = h.Ws();
        SetPeriod(ws, WholeDays(kNow) - 1, WholeDays(kNow));
        h.Chart().RepaintChart();
        const THistObj& row = ws.HistObjs[0];
        const int rowTop = ws.RowTop(0);
        QVERIFY(rowTop > 0);
        ShowObjects objs;
        QVERIFY(RowClickObjects(ws, rowTop + 1, objs));
        const Listing expected =
            BuildListing(objs, ws.Table.Data(), ws.HistCount, ws.ViewStart, ws.FmtSettings);
        QVERIFY(expected.Selected > 0);
        // Headed by the row's statistics over the shown period (in the past:
        // the present moment changes nothing) and an empty line.
        ValueIndex values;
        ElapsedClock clock;
        values.Sync(ws);
        clock.Sync(ws);
        QStringList head;
        for (const ReadoutLine& l : StatisticsLines(
                 ComputeRowStatistics(ws, values, clock, objs, {ws.ViewStart, ws.ViewEnd, Now()}),
                 ws.FmtSettings))
            head << AnsiToQString(l.Label + ": " + l.Value);
        head << QString();
        QVERIFY(head.size() == 3 && head[0].startsWith(QStringLiteral("Zeitraum: ")));
        const bool shown = WithModal<TextDialog>(
            [&] {
                QTest::mouseClick(h.OnChart<PaintBoxWidget>("PaintBox"), Qt::LeftButton, {},
                                  QPoint(300, rowTop + 1));
            },
            [&](TextDialog& d) {
                QCOMPARE(d.windowTitle(), AnsiToQString(row.Descr));
                QCOMPARE(d.ListBox->count(), int(head.size() + expected.Lines.size()));
                for (int i = 0; i < head.size(); ++i) QCOMPARE(d.ListBox->item(i)->text(), head[i]);
                QCOMPARE(d.ListBox->item(static_cast<int>(head.size()))->text(),
                         AnsiToQString(expected.Lines[0]));
                QCOMPARE(d.ListBox->currentRow(),
                         static_cast<int>(head.size()) + expected.Selected);
                QCOMPARE(d.ListBox->font().family(), QStringLiteral("Courier New"));
            });
        QVERIFY(shown);
        // The row's top line and the space below the last row open nothing.
        QVERIFY(!WithModal<TextDialog>(
            [&] {
                QTest::mouseClick(h.OnChart<PaintBoxWidget>("PaintBox"), Qt::LeftButton, {},
                                  QPoint(300, rowTop));
            },
            [](TextDialog&) {}));
    }

    void zoomScrollAndWheel() {
        Harness h;
        Remember(h, true);
        h.Show();
        Workspace& ws = h.Ws();
        const TDateTime d1 = EncodeDate(2024, 3, 1);
        SetPeriod(ws, d1, d1 + 2);
        QTest::mouseClick(h.OnChart<QPushButton>("ZoomOut1Bt"), Qt::LeftButton);
        QCOMPARE(ws.HourZoom, 1);
        QCOMPARE(ws.PeriodStart, d1 + 1);
        QTest::mouseClick(h.OnChart<QPushButton>("ZoomIn1Bt"), Qt::LeftButton);
        QCOMPARE(ws.HourZoom, 0);
        QCOMPARE(ws.PeriodEnd, d1 + 2);
        QTest::mouseClick(h.OnChart<QPushButton>("ZoomIn2Bt"), Qt::LeftButton);
        QCOMPARE(ws.PeriodEnd - ws.PeriodStart, 15.0);
        QTest::mouseClick(h.OnChart<QPushButton>("ZoomeOut2Bt"), Qt::LeftButton);
        QCOMPARE(ws.PeriodEnd - ws.PeriodStart, 11.0);

        // The horizontal bar moves the period and its thumb goes back.
        const TDateTime start = ws.PeriodStart;
        h.OnChart<QScrollBar>("HScrollBar")->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(ws.PeriodStart, start + 12);
        QCOMPARE(h.OnChart<QScrollBar>("HScrollBar")->value(), 50);
        h.OnChart<QScrollBar>("HScrollBar")->setSliderDown(true);
        h.OnChart<QScrollBar>("HScrollBar")->setSliderPosition(70);
        h.OnChart<QScrollBar>("HScrollBar")->setSliderDown(false);
        QCOMPARE(ws.PeriodStart, start + 32);
        QCOMPARE(h.OnChart<QScrollBar>("HScrollBar")->value(), 50);

        // The vertical bar and the wheel move the first row shown.
        QCOMPARE(ws.TopRow, 0);
        h.OnChart<QScrollBar>("VScrollBar")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        const int next = NextOwnRow(ws, 0);
        QCOMPARE(ws.TopRow, next);
        QCOMPARE(h.OnChart<QScrollBar>("VScrollBar")->value(), next);
        QWheelEvent up(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, 120), Qt::NoButton, {},
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(h.W->PageControl().tabBar(), &up);
        QCOMPARE(ws.TopRow, 0);
        QWheelEvent down(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, -120), Qt::NoButton, {},
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(h.OnChart<PaintBoxWidget>("PaintBox"), &down);
        QCOMPARE(ws.TopRow, next);
        QCOMPARE(h.OnChart<QScrollBar>("VScrollBar")->value(), next);
        // The chart shows the new state once painted.
        QTRY_COMPARE(h.OnChart<PaintBoxWidget>("PaintBox")->Image().size(),
                     h.OnChart<PaintBoxWidget>("PaintBox")->size());
    }

    // A download keeps the window painting; a timer tick that arrives while
    // it waits is dropped, not run inside it.
    void aTransferKeepsTheWindowAliveAndDropsATick() {
        StandIn server(1.0);
        WriteFile(server.CentralFile(), "01.03.2024 10:00:00;A;1;\r\n");
        server.SetFaults("stall file-get 1");
        Harness h;
        h.RealHttp = true;
        Remember(h, true);
        h.Show();
        Workspace& ws = h.Ws();
        ws.RefreshMode = 1;
        ws.IPAdrEd = server.Address();
        ws.IPPathCentEd = "/addons/zentrovik/SDlogs/history.hst";
        ws.NativePathCentEd = "/media/usb0/history.hst";
        TempDir pc;
        ws.HistFile = pc.File("pc.hst");
        ws.TempCentFile = pc.File("~tmpcent.$$$");
        server.ClearLog();
        int paints = 0;
        h.Chart().AfterPaint = [&] { ++paints; };
        QTimer::singleShot(200, [&] {
            h.Chart().UpdateChart();
            h.W->TimerTimer();
        });
        h.W->TimerTimer();
        h.Chart().AfterPaint = nullptr;
        QVERIFY(paints >= 1);
        int heads = 0;
        for (const std::string& r : server.Requests()) heads += r.rfind("HEAD", 0) == 0;
        QCOMPARE(heads, 1);
        // The stalled download left the PC file alone: nothing to load.
        QVERIFY(!FileExists(ws.HistFile));
    }

    // PC mode 5: what the control program appends to the PC file is shown
    // by the interval's reload, by "Aktualisieren" and by the refresh button.
    // The lines are appended to the file the "Dateien" page shows: the one
    // the remembered view names, not the one stored at the last close.
    void pcModeShowsAppendedLines() {
        TempDir dir;
        const std::string hist = dir.File("pc.hst"), stored = dir.File("alt.hst");
        WriteFile(hist, ReadFile(history_));
        WriteFile(stored, ReadFile(history_));
        std::string view = ReadFile(view_);
        const size_t at = view.find("@HIST=" + history_);
        QVERIFY(at != std::string::npos);
        view.replace(at, 6 + history_.size(), "@HIST=" + hist);
        WriteFile(dir.File("v.HSV"), view);
        Harness h;
        Remember(h, true);
        h.Store.Keys[kProgramKey]["LASTFILE"] = dir.File("v.HSV");
        h.Store.Keys[kProgramKey]["HISTFILE"] = stored;
        h.Store.Keys[kProgramKey]["REFRESHMODE"] = 5;
        h.Store.Keys[kProgramKey]["IPCENT"] = std::string("127.0.0.1");
        h.Store.Keys[kProgramKey]["IPPATHCENT"] = std::string("/logs/history.hst");
        h.Show();
        Workspace& ws = h.Ws();
        QCOMPARE(h.W->findChild<QLineEdit*>("HistFileEd")->text(), Utf8ToQString(hist));
        QCOMPARE(ws.HistFile, hist);
        QVERIFY(h.W->Timer().isActive());
        const int before = ws.HistCount;
        const std::string name = ws.HistObjs[0].Name;
        auto append = [&](const char* when) {
            std::string all = ReadFile(hist);
            WriteFile(hist, all + when + ";" + name + ";1;\r\n");
        };
        append("15.03.2024 12:30:00");
        h.W->TimerTimer();
        QCOMPARE(ws.HistCount, before + 1);
        append("15.03.2024 12:31:00");
        QTest::mouseClick(h.OnChart<QPushButton>("Refresh2Bt"), Qt::LeftButton);
        QCOMPARE(ws.HistCount, before + 2);
        append("15.03.2024 12:32:00");
        h.W->PageControl().setCurrentIndex(2);
        QTest::mouseClick(h.W->findChild<QPushButton*>("RefreshFilesBt"), Qt::LeftButton);
        QCOMPARE(ws.HistCount, before + 3);
        QVERIFY2(h.Texts().empty(), h.Texts().empty() ? "" : h.Texts()[0].c_str());
    }

    // During a transfer the window takes input: a tab click takes effect at
    // once, the panel shows the transfer and Escape cancels it; nothing
    // changes in the PC file.
    void aTransferLeavesInputLiveAndIsCancelled() {
#ifdef _WIN32
        // WinHTTP's blocking call is not ended by a cancel: the cancel is
        // taken when the call returns, here at the end of the 8 s stall.
        const int cancelMs = 11000;
#else
        const int cancelMs = 4000;
#endif
        StandIn server(8.0);
        WriteFile(server.CentralFile(), "01.03.2024 10:00:00;A;1;\r\n");
        server.SetFaults("stall file-get");
        Harness h;
        h.RealHttp = true;
        Remember(h, true);
        h.Show();
        h.W->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.W.get()));
        Workspace& ws = h.Ws();
        ws.RefreshMode = 1;
        ws.IPAdrEd = server.Address();
        ws.IPPathCentEd = "/addons/zentrovik/SDlogs/history.hst";
        ws.NativePathCentEd = "/media/usb0/history.hst";
        TempDir pc;
        ws.HistFile = ws.HistFileEd = pc.File("pc.hst");
        WriteFile(ws.HistFile, "01.03.2024 09:00:00;A;0;\r\n");
        ws.TempCentFile = pc.File("~tmpcent.$$$");
        bool cancelShown = false, switched = false;
        QString during;
        QTimer::singleShot(400, [&] {
            cancelShown = h.W->TransferCancelBt().isVisible();
            during = h.OnChart<QLabel>("MsgPn")->text();
            QTabBar* bar = h.W->PageControl().tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
            switched = h.W->PageControl().currentIndex() == 2;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : h.W.get(),
                            Qt::Key_Escape);
        });
        QElapsedTimer clock;
        clock.start();
        h.W->TimerTimer();
        QVERIFY2(clock.elapsed() < cancelMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(cancelShown);
        QVERIFY(switched);
        QVERIFY2(during.startsWith(QString::fromUtf8("Übertragung")), qPrintable(during));
        QCOMPARE(h.OnChart<QLabel>("MsgPn")->text(),
                 QString::fromUtf8("Aktualisierung abgebrochen – nichts geändert"));
        QVERIFY(!h.W->TransferCancelBt().isVisible());
        QCOMPARE(ReadFile(ws.HistFile), std::string("01.03.2024 09:00:00;A;0;\r\n"));

        // Closing the window during a transfer cancels it and closes. The
        // changed history makes it ask about the view: the shared demo view
        // stays as it is.
        h.Prompter.Answers = {ModalResult::No};
        QTimer::singleShot(300, [&] { h.W->close(); });
        clock.restart();
        h.W->TimerTimer();
        QTRY_VERIFY_WITH_TIMEOUT(!h.W->isVisible(), cancelMs);
        QVERIFY(clock.elapsed() < cancelMs);
    }

    void updateCommand() {
        Harness h;
        Remember(h, true);
        h.Show();
        h.W->UpdateMpClick();
        QCOMPARE(h.Texts(), (std::vector<std::string>{
                                "Zur Durchführung des Updates wird das Programm nun beendet. "
                                "Ist das ok?",
                                "MvUpdate.exe not found"}));
        QVERIFY(h.W->isVisible());
        QVERIFY(h.Started.empty());

        WriteFile(UpdaterPath(h.AppDir.Path().string()), "");
        h.W->UpdateMpClick();
        QCOMPARE(h.Started.size(), size_t(3));
        QCOMPARE(h.Started[2], h.Ws().AppDir);
        QVERIFY(!h.W->isVisible());
    }

    void helpAndAbout() {
        Harness h;
        Remember(h, true);
        h.Show();
        h.W->HelpfileMpClick();
        const std::string chm = h.AppDir.File("DudazizAR.chm");
        QCOMPARE(h.Texts(), std::vector<std::string>{"Hilfedatei nicht gefunden - " + chm});
        WriteFile(chm, "");
        h.W->HelpfileMpClick();
        QCOMPARE(h.HelpOpened, std::vector<std::string>{chm});

        AboutDialog& about = h.W->InfoF();
        QCOMPARE(about.windowTitle(), QStringLiteral("Info"));
        QCOMPARE(about.Label1->text(), QStringLiteral("Dudaziz AR"));
        QCOMPARE(about.Label3->text() + about.CurVersionLb->text(), QStringLiteral("Version 1.41"));
        QString opened;
        about.BrowseURL1 = [&](const QString& url) { opened = url; };
        const bool shown = WithModal<AboutDialog>([&] { h.W->InfoMpClick(); },
                                                  [](AboutDialog& d) { d.merovantixLbClick(); });
        QVERIFY(shown);
        QCOMPARE(opened, QString::fromLatin1(kMakerUrl));
    }

    // The cursor line and the box follow the mouse over the kept chart; the
    // chart itself is not drawn again; leaving the box removes them.
    void readoutFollowsTheMouse() {
        Harness h;
        Remember(h, true);
        h.Show();
        Workspace& ws = h.Ws();
        SetPeriod(ws, WholeDays(kNow) - 1, WholeDays(kNow));
        ChartPage& c = h.Chart();
        c.RepaintChart();
        PaintBoxWidget& box = *h.OnChart<PaintBoxWidget>("PaintBox");
        QTRY_VERIFY(box.ChartPaints() > 0 && box.Image().size() == box.size());
        QCoreApplication::processEvents();
        const THistObj& row = ws.HistObjs[0];
        const int rowTop = ws.RowTop(0);
        QVERIFY(rowTop > 0);
        const QImage chart = box.Image();
        const int paints = box.ChartPaints();

        const QPoint at(ws.TimeAxisLeft + 200, rowTop + 2);
        for (int dx = 30; dx >= 0; --dx) QTest::mouseMove(&box, at + QPoint(dx, 0));
        QTRY_COMPARE(box.CurrentReadout().X, at.x());
        QCoreApplication::processEvents();
        QCOMPARE(box.ChartPaints(), paints);
        QCOMPARE(box.Image(), chart);
        const Readout& r = box.CurrentReadout();
        QVERIFY(r.Shown);
        QVERIFY(!r.Lines.empty());
        QCOMPARE(r.Lines[0].Label, row.Descr);
        QVERIFY(r.Lines[0].Value != text::NoValue);
        // On the screen: the line at the mouse and the box beside it.
        QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect rect = box.ReadoutBoxRect();
        QVERIFY(rect.isValid() && rect.left() > at.x());
        QCOMPARE(QColor(shown.pixel(at.x(), ws.HeaderHeight + 1)), QColor(64, 64, 64));
        QCOMPARE(QColor(shown.pixel(rect.left() + 1, rect.center().y())), QColor(255, 255, 225));

        // Over the row's label: its statistics for the shown period, without
        // a cursor line; over the header's left part nothing.
        const QPoint label(ws.TimeAxisLeft - 5, rowTop + 2);
        QTest::mouseMove(&box, label);
        QVERIFY(box.CurrentReadout().Shown);
        const std::vector<ReadoutLine>& stats = box.CurrentReadout().Lines;
        QVERIFY(stats.size() >= 2);
        QCOMPARE(stats[0].Label, std::string("Zeitraum"));
        QCOMPARE(stats[1].Label, row.Descr);
        QVERIFY(stats[1].Value.find("Mittel ") != std::string::npos);
        QCoreApplication::processEvents();
        shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.pixel(at.x(), ws.HeaderHeight + 1),
                 chart.pixel(at.x(), ws.HeaderHeight + 1));
        QVERIFY(box.ReadoutBoxRect().contains(label + QPoint(20, 20)));
        QTest::mouseMove(&box, QPoint(ws.TimeAxisLeft - 5, 5));
        QVERIFY(!box.CurrentReadout().Shown);
        // Leaving the box removes the readout.
        QTest::mouseMove(&box, at);
        QVERIFY(box.CurrentReadout().Shown);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&box, &leave);
        QVERIFY(!box.CurrentReadout().Shown);
        QCoreApplication::processEvents();
        shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.pixel(at.x(), ws.HeaderHeight + 1),
                 chart.pixel(at.x(), ws.HeaderHeight + 1));

        // A click still lists the row, as before.
        QVERIFY(WithModal<TextDialog>([&] { QTest::mouseClick(&box, Qt::LeftButton, {}, at); },
                                      [](TextDialog&) {}));
    }

    // "Vorperiode einblenden": the button beside the zoom buttons and the
    // menu entry show the remembered setting, follow each other, repaint
    // the chart with the previous period and without it, give the readout
    // its second value, and the setting is written at close.
    void prevPeriodButtonAndMenuStayInStep() {
        Harness h;
        Remember(h, true);
        h.Store.Keys[kProgramKey]["PREVPERIOD"] = 1;
        h.Show();
        Workspace& ws = h.Ws();
        auto* button = h.OnChart<QPushButton>("PrevPeriodBt");
        auto* entry = h.W->findChild<QAction*>(QStringLiteral("PrevPeriodMp"));
        QVERIFY(entry && entry->isCheckable() && button->isCheckable());
        QCOMPARE(button->text(), QStringLiteral("Vorperiode einblenden"));
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                 QStringLiteral("Vorperiode einblenden"));
        QVERIFY(ws.PrevPeriod && button->isChecked() && entry->isChecked());

        PaintBoxWidget& box = *h.OnChart<PaintBoxWidget>("PaintBox");
        // The picture of the paint that `act` brings (a null one when none
        // comes).
        auto paintAfter = [&box](const std::function<void()>& act) {
            const int paints = box.ChartPaints();
            act();
            if (!QTest::qWaitFor([&] { return box.ChartPaints() > paints; })) return QImage();
            return box.Image().copy();
        };
        const QImage on = paintAfter([&] {
            SetPeriod(ws, WholeDays(kNow) - 1, WholeDays(kNow));
            h.Chart().RepaintChart();
        });
        QVERIFY(!on.isNull());

        // The readout gives the value of the day before too.
        const QPoint at(ws.TimeAxisLeft + 200, ws.RowTop(0) + 2);
        for (int dx = 30; dx >= 0; --dx) QTest::mouseMove(&box, at + QPoint(dx, 0));
        QTRY_COMPARE(box.CurrentReadout().X, at.x());
        QVERIFY(!box.CurrentReadout().Lines.empty());
        QVERIFY(!box.CurrentReadout().Lines[0].Previous.empty());

        const QImage off = paintAfter([&] { QTest::mouseClick(button, Qt::LeftButton); });
        QVERIFY(!ws.PrevPeriod && !button->isChecked() && !entry->isChecked());
        QVERIFY(!off.isNull());
        QVERIFY(off != on);
        QTest::mouseMove(&box, at + QPoint(1, 0));
        QTRY_COMPARE(box.CurrentReadout().X, at.x() + 1);
        QVERIFY(box.CurrentReadout().Lines[0].Previous.empty());

        QCOMPARE(paintAfter([&] { entry->trigger(); }), on);
        QVERIFY(ws.PrevPeriod && button->isChecked() && entry->isChecked());
        QCOMPARE(paintAfter([&] { entry->trigger(); }), off);
        QVERIFY(!ws.PrevPeriod && !button->isChecked() && !entry->isChecked());

        QVERIFY(h.W->close());
        QCOMPARE(std::get<int>(h.Store.Keys[kProgramKey]["PREVPERIOD"]), 0);
    }

    // Row labels: the column grows with the label font and never lets a
    // label reach the time area; a very long one is shortened and its whole
    // text is the tooltip.
    void labelColumnFollowsTheFontAndIsCapped() {
        Harness h;
        Remember(h, true);
        h.Show();
        Workspace& ws = h.Ws();
        PaintBoxWidget& box = *h.OnChart<PaintBoxWidget>("PaintBox");
        auto paint = [&] {
            h.Chart().RepaintChart();
            box.repaint();
        };
        auto widest = [&] {
            QFont f(AnsiToQString(ws.DesFont.Name));
            f.setPointSize(ws.DesFont.Size);
            const QFontMetrics fm(f);
            int w = 0;
            for (int i = 0; i < ws.HistObjs.Count(); ++i)
                if (ws.HistObjs[i].MainObj.empty())
                    w = std::max(w, fm.horizontalAdvance(AnsiToQString(ws.HistObjs[i].Descr)));
            return w;
        };
        paint();
        const int at8 = ws.TimeAxisLeft;
        QVERIFY(widest() + 10 <= at8);
        for (int size : {10, 12, 14}) {
            ws.DesFont.Size = size;
            paint();
            // Wide enough for every label, or at its cap (a third of the box).
            QVERIFY2(widest() + 10 <= ws.TimeAxisLeft || ws.TimeAxisLeft == box.width() / 3,
                     qPrintable(QString::number(size)));
            QVERIFY(ws.TimeAxisLeft > at8);
        }
        ws.DesFont.Size = 8;
        // A state row: no scale labels beside its label.
        int k = 0;
        while (ws.HistObjs[k].Kind == ObjKind::Numeric || !ws.HistObjs[k].MainObj.empty()) ++k;
        THistObj& row = ws.HistObjs[k];
        const std::string text(264, 'x');
        row.Descr = text;
        paint();
        QCOMPARE(ws.TimeAxisLeft, box.width() / 3);
        const int rowY = ws.RowTop(k) + row.Height / 2;
        QCOMPARE(box.ToolTipAt(10, rowY), QString::fromStdString(text));
        QVERIFY(box.ToolTipAt(ws.TimeAxisLeft + 5, rowY).isEmpty());
        QVERIFY(box.ToolTipAt(10, 5).isEmpty());
        // Shortened, it ends where every label does, 5 pixels before the
        // time area, in the face it is drawn with (how wide that is depends
        // on the platform's font engine: hinted to whole pixels on Windows,
        // fractional here): what is drawn stays within what was measured,
        // and the ellipsis at its end is drawn.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QtCanvas measure(scratch);
        measure.Font = ws.DesFont;
        const std::string shown = FitLabel(measure, text, ws.TimeAxisLeft - 10);
        QVERIFY(shown.size() < text.size() && shown.back() == '\x85');
        const int end = 5 + measure.TextWidth(shown);
        QVERIFY(end <= ws.TimeAxisLeft - 5);
        const QImage img = box.Image();
        int lastInk = -1;
        for (int x = 0; x < ws.TimeAxisLeft - 1; ++x)
            for (int y = ws.RowTop(k) + 1; y < ws.RowTop(k) + row.Height; ++y)
                if (QColor(img.pixel(x, y)).red() <= 100) lastInk = x;
        QVERIFY2(lastInk < end && lastInk >= end - measure.TextWidth("\x85"),
                 qPrintable(QStringLiteral("label drawn to x %1, measured to %2, axis at %3")
                                .arg(lastInk)
                                .arg(end)
                                .arg(ws.TimeAxisLeft)));
    }

    // "Neue Ansicht..." empties the view: the chart shows that at once. The
    // window's picture is only brought up to date by a paint of the whole
    // box (an expose after the input box is served from the kept picture).
    void newViewRepaintsTheChart() {
        Harness h;
        Remember(h, true);
        h.Show();
        PaintBoxWidget& box = *h.OnChart<PaintBoxWidget>("PaintBox");
        QTRY_VERIFY(box.Image().size() == box.size());
        QTest::qWait(300);  // the first show's paints are done
        struct Spy : QObject {
            QRegion Painted;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) Painted |= static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } spy;
        box.installEventFilter(&spy);
        const THistObj& first = h.Ws().HistObjs[0];
        const int rowY = h.Ws().RowTop(0) + 1 + first.Height / 2;
        h.Prompter.InputAnswers = {"Neu.HSV"};
        h.W->ProjectMp().NewChartlogMpClick();
        QVERIFY(h.Ws().HistObjs.Empty());
        QTRY_COMPARE(spy.Painted, QRegion(box.rect()));
        // Below the header nothing is left but the grid.
        for (int x = 0; x < h.Ws().TimeAxisLeft - 2; ++x)
            QCOMPARE(QColor(box.Image().pixel(x, rowY)), QColor(Qt::white));
        box.removeEventFilter(&spy);
    }

    void exportMenu() {
        Harness h;
        Remember(h, true);
        h.Show();
        // The captions and their order: firstStartWithoutSettings.
        auto* exportMp = h.W->findChild<QMenu*>(QStringLiteral("ExportMp"));
        QVERIFY(exportMp);
        for (QAction* a : exportMp->actions()) QVERIFY(!a->objectName().isEmpty());
        QCOMPARE(exportMp->actions().last()->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));

        Workspace& ws = h.Ws();
        SetPeriod(ws, WholeDays(kNow) - 2, WholeDays(kNow));
        h.W->resize(900, 500);  // far fewer rows on the screen than the view has
        h.Chart().RepaintChart();
        PaintBoxWidget& box = *h.OnChart<PaintBoxWidget>("PaintBox");
        QTRY_VERIFY(box.Image().size() == box.size());
        // Every row of the view, not only those on the screen: as high as
        // all rows need, at the window's width.
        const int allRows = HeightOfAllRows(ws, 10000);
        QVERIFY(allRows > box.height() + 200);
        const THistObj& lastRow = ws.HistObjs[ws.HistObjs.Count() - 1];
        QVERIFY(lastRow.MainObj.empty());
        TempDir out;

        // PNG: the screen's picture continued below it, whatever row the
        // window was scrolled to.
        const QImage screen = box.Image().convertToFormat(QImage::Format_RGB32);
        ws.TopRow = 2;
        h.Prompter.FileAnswers = {out.File("chart.png")};
        h.W->ExportMp().ExportImageMpClick();
        const QImage png = QImage(QString::fromStdString(out.File("chart.png")))
                               .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(png.size(), QSize(box.width(), allRows));
        QCOMPARE(png.copy(0, 0, box.width(), box.height()), screen);
        QCOMPARE(ws.TopRow, 2);  // the window's scroll position stays
        ws.TopRow = 0;
        h.Chart().RepaintChart();
        // SVG and PDF at that size; PDF with one page, the header and the
        // last row's label.
        h.Prompter.FileAnswers = {out.File("chart.svg")};
        h.W->ExportMp().ExportImageMpClick();
        const std::string svg = ReadFile(out.File("chart.svg"));
        QVERIFY(svg.find(QStringLiteral("viewBox=\"0 0 %1 %2\"")
                             .arg(box.width())
                             .arg(allRows)
                             .toStdString()) != std::string::npos);
        h.Prompter.FileAnswers = {out.File("chart.pdf")};
        h.W->ExportMp().ExportImageMpClick();
        const PdfContent pdf = ReadPdf(QByteArray::fromStdString(ReadFile(out.File("chart.pdf"))));
        QCOMPARE(pdf.Pages, 1);
        QVERIFY(pdf.Texts.contains(AnsiToQString(DateToStr(ws.PeriodStart, ws.FmtSettings))));
        QVERIFY(pdf.Texts.contains(AnsiToQString(DateToStr(ws.PeriodEnd, ws.FmtSettings))));
        // The PDF reader gives words separated by tabs.
        const QString lastLabel = AnsiToQString(lastRow.Descr).replace(' ', '\t');
        const QString firstLabel = AnsiToQString(ws.HistObjs[0].Descr).replace(' ', '\t');
        QVERIFY(pdf.Texts.contains(lastLabel));
        QVERIFY(h.Texts().empty());

        // An existing file: replaced only after "Ja"; an unknown type is refused.
        h.Prompter.FileAnswers = {out.File("chart.png")};
        h.Prompter.Answers = {ModalResult::No};
        WriteFile(out.File("chart.png"), "alt");
        h.W->ExportMp().ExportImageMpClick();
        QCOMPARE(ReadFile(out.File("chart.png")), std::string("alt"));
        h.Prompter.FileAnswers = {out.File("chart.bmp")};
        h.W->ExportMp().ExportImageMpClick();
        QVERIFY(!FileExists(out.File("chart.bmp")));
        QCOMPARE(h.Texts().size(), size_t(2));

        // CSV: the visible window.
        h.Prompter.FileAnswers = {out.File("daten.csv")};
        h.W->ExportMp().ExportCsvMpClick();
        QCOMPARE(ReadFile(out.File("daten.csv")), BuildViewCsv(ws));
        QVERIFY(ReadFile(out.File("daten.csv")).size() > 1000);
        // Statistics: every row's over the shown period, the same route.
        ValueIndex values;
        ElapsedClock clock;
        values.Sync(ws);
        clock.Sync(ws);
        const std::string stats = BuildStatisticsCsv(
            ComputeViewStatistics(ws, values, clock, {ws.ViewStart, ws.ViewEnd, Now()}),
            ws.FmtSettings);
        h.Prompter.FileAnswers = {out.File("statistik.csv")};
        h.W->ExportMp().ExportStatisticsMpClick();
        QCOMPARE(ReadFile(out.File("statistik.csv")), stats);
        QVERIFY(stats.find(";Fenster Bad;") != std::string::npos);
        h.Prompter.FileAnswers = {out.File("statistik.csv")};
        h.Prompter.Answers = {ModalResult::No};
        WriteFile(out.File("statistik.csv"), "alt");
        h.W->ExportMp().ExportStatisticsMpClick();
        QCOMPARE(ReadFile(out.File("statistik.csv")), std::string("alt"));
        QCOMPARE(h.Texts().size(), size_t(3));

        // Clipboard: the same picture as the PNG.
        QGuiApplication::clipboard()->clear();
        h.W->ExportMp().CopyChartMpClick();
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32).size(),
                 png.size());

        // Printing: landscape, every row at the page's width, on as many
        // pages as they need, each headed by the period.
        QPrinter& printer = h.W->ExportMp().Printer();
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(out.File("print.pdf")));
        h.W->ExportMp().PrintChart(printer);
        const PdfContent printed =
            ReadPdf(QByteArray::fromStdString(ReadFile(out.File("print.pdf"))));
        const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
        const double pageRows = page.height() * box.width() / page.width();
        QVERIFY(printed.Pages >= 2);
        QVERIFY(printed.Pages <= int(allRows / (pageRows - ws.HeaderHeight - 1)) + 2);
        QCOMPARE(printed.Texts.count(AnsiToQString(DateToStr(ws.PeriodEnd, ws.FmtSettings))),
                 printed.Pages);
        QCOMPARE(printed.Texts.count(lastLabel), 1);
        QCOMPARE(printed.Texts.count(firstLabel), 1);
        // The menu item opens the preview.
        QVERIFY(WithModal<QPrintPreviewDialog>([&] { h.W->ExportMp().PrintMpClick(); },
                                               [](QPrintPreviewDialog&) {}));
    }

    // Every control a user can reach has a name a screen reader reads.
    void everyControlHasAnAccessibleName() {
        Harness h;
        h.Show();
        for (QWidget* w : h.W->findChildren<QWidget*>()) {
            if (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QAbstractSlider*>(w) &&
                !qobject_cast<PaintBoxWidget*>(w))
                continue;
            if (!w->isVisibleTo(h.W.get()) || w->inherits("QTabBar")) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY(a);
            QVERIFY2(
                !a->text(QAccessible::Name).isEmpty(),
                qPrintable(w->metaObject()->className() + QStringLiteral(" ") + w->objectName()));
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
