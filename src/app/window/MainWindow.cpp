/*
 * Builds the main window and runs its lifetime. The constructor fills each service left empty with
 * a real one, creates the central link and the context the pages share, then builds the menus, the
 * pages and the transfer cancel controls. It reads the stored settings and fills the pages. The
 * first show measures chart text and sets the period; once the window is on the screen, it loads
 * the view or project and starts a reload, which the timer then repeats. Closing waits for a
 * running transfer to end, commits the field being edited, writes the settings and asks before
 * releasing everything. An application-wide event filter turns wheel turns anywhere over the
 * window into chart row scrolling.
 */
#include "app/window/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <cstdio>
#include <cstdlib>

#include "app/window/ExportMenu.h"
#include "app/window/HelpCommand.h"
#include "app/window/MenuItem.h"
#include "app/window/ProjectMenu.h"
#include "app/window/UpdateCommand.h"
#include "central/CentralLink.h"
#include "chart/Repaint.h"
#include "chart/ScrollRange.h"
#include "chart/TimeWindow.h"
#include "model/Closing.h"
#include "model/ProjectReader.h"
#include "model/Texts.h"
#include "model/Version.h"
#include "model/ViewCommands.h"
#include "model/ViewFile.h"
#include "platform/Files.h"
#include "platform/NativeHttpClient.h"
#include "platform/TopWindow.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QSettingsStore.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtFormatSettings.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ThreadedHttpClient.h"
#include "ui/Guard.h"
#include "ui/HistWatcher.h"
#include "ui/QtPrompter.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/HelpDialog.h"
#include "ui/pages/ChartPage.h"
#include "ui/pages/FilesPage.h"
#include "ui/pages/LayoutPage.h"
#include "ui/pages/ObjectsPage.h"

namespace chartlog {

namespace {

// The client area as designed; the window never gets smaller.
constexpr int kClientWidth = 799;
constexpr int kClientHeight = 402;
// One notch of a mouse wheel in Qt's eighths of a degree.
constexpr int kWheelNotch = 120;

// The parameter string is split into arguments as a command line would be. The program runs apart
// from this process; the return value only says whether it started.
bool StartDetached(const std::string& program, const std::string& params,
                   const std::string& workDir) {
    return QProcess::startDetached(Utf8ToQString(program),
                                   QProcess::splitCommand(Utf8ToQString(params)),
                                   Utf8ToQString(workDir));
}

// The control program's help file (Windows' help viewer).
bool OpenHelpFile(const std::string& helpFile) {
#ifdef _WIN32
    constexpr const char* kHelpTopic = "history_qz";
    return QProcess::startDetached(QStringLiteral("hh.exe"),
                                   {Utf8ToQString(helpFile) + QStringLiteral("::/") +
                                    QString::fromLatin1(kHelpTopic) + QStringLiteral(".htm")});
#else
    // Elsewhere the system's handler for the file opens it at its start.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(Utf8ToQString(helpFile)));
#endif
}

}  // namespace

// The order matters: the link needs the HTTP client and prompter, the context needs the link, and
// the pages built in BuildPages need the context.
MainWindow::MainWindow(MainWindowServices services) : services_(std::move(services)) {
    setObjectName(QStringLiteral("ChartlogF"));
    setWindowTitle(QString::fromUtf8(kProgramName));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    // A service handed in stays owned by the caller. A missing one is created here and kept in an
    // own* member, so it lives exactly as long as the window.
    if (!services_.Store) ownStore_ = std::make_unique<QSettingsStore>();
    store_ = services_.Store ? services_.Store : ownStore_.get();
    if (!services_.Prompt) ownPrompter_ = std::make_unique<QtPrompter>(this);
    prompter_ = services_.Prompt ? services_.Prompt : ownPrompter_.get();
    if (!services_.Http) {
        auto threaded = std::make_unique<ThreadedHttpClient>(std::make_unique<NativeHttpClient>());
        threaded->OnRunning = [this](bool running) { TransferRunning(running); };
        threaded->OnProgressShown = [this](std::int64_t bytes) {
            // chartPage_ is still null at this point; this callback only fires during a transfer,
            // after BuildPages has run.
            chartPage_->SetMsgPn(Utf8ToQString(text::TransferRunning(bytes)));
        };
        ownHttp_ = std::move(threaded);
    }
    http_ = services_.Http ? services_.Http : ownHttp_.get();
    if (services_.AppDir.empty()) services_.AppDir = ProgramFolder();
    if (!services_.StartProgram) services_.StartProgram = StartDetached;
    // By default a file ending in .chm (in any letter case) goes to the system's help viewer, and
    // any other file is shown in the program's own help dialog.
    if (!services_.OpenHelp)
        services_.OpenHelp = [this](const std::string& file) {
            if (QFileInfo(Utf8ToQString(file))
                    .suffix()
                    .compare(QStringLiteral("chm"), Qt::CaseInsensitive) == 0)
                return OpenHelpFile(file);
            // The dialog is created on first use and reused afterwards. If ShowFile fails, the
            // dialog stays hidden and false is returned.
            if (!helpF_) helpF_ = new HelpDialog(this);
            if (!helpF_->ShowFile(file)) return false;
            helpF_->show();
            helpF_->raise();
            helpF_->activateWindow();
            return true;
        };
    // Only filled when the caller left it unset, so a test can force either answer. UpdateMpClick
    // later reads the value without checking it.
    if (!services_.UpdatesFromSystem) {
#ifdef _WIN32
        services_.UpdatesFromSystem = false;
#else
        services_.UpdatesFromSystem = true;
#endif
    }
    if (!services_.BringToFront) services_.BringToFront = BringTopWindowToFront;

    link_ =
        std::make_unique<CentralLink>(ws_, *http_, *prompter_, *this, [this] { RepaintChart(); });
    ctx_ = std::make_unique<WindowContext>(WindowContext{ws_, *prompter_, *link_, *this});

    // The 3000 ms interval is only a starting value; FormCreate applies the interval and on/off
    // state worked out from the settings.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(3000);
    connect(timer_, &QTimer::timeout, this, [this] { TimerTimer(); });

    // BuildMenu has to run before BuildPages, whose PrevPeriodChanged handler uses prevPeriodMp_.
    // BuildTransferCancel needs the chart page. FormCreate reads the settings that RefillPages
    // then shows.
    BuildMenu();
    BuildPages();
    BuildTransferCancel();
    infoF_ = new AboutDialog(*prompter_, this);
    FormCreate();
    RefillPages();
    // The filter sees wheel events for all widgets; eventFilter keeps only those over this window.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    // Removed here so that the application stops calling into a window that is being destroyed.
    qApp->removeEventFilter(this);
}

// Menus appear in the order they are added: Projekt, Export, the display menu, then Hilfe.
// ProjectMenu fills its entries before Update and Beenden are appended below them.
void MainWindow::BuildMenu() {
    QMenu* project = menuBar()->addMenu(QStringLiteral("&Projekt"));
    project->setObjectName(QStringLiteral("ProjectMp"));
    projectMenu_ = std::make_unique<ProjectMenu>(*this, *project);
    AddMenuItem(*project, "UpdateMp", "Upd&ate...", [this] { UpdateMpClick(); });
    AddMenuItem(*project, "EndPgmMp", "&Beenden", [this] { EndPgmMpClick(); });
    exportMenu_ = std::make_unique<ExportMenu>(*this);
    QMenu* display = menuBar()->addMenu(QString::fromUtf8(text::DisplayMenu));
    display->setObjectName(QStringLiteral("DisplayMp"));
    prevPeriodMp_ =
        AddMenuItem(*display, "PrevPeriodMp", (std::string("&") + text::PrevPeriodShow).c_str(),
                    [this](bool on) { Guarded([&] { chartPage_->SetPrevPeriod(on); }); });
    prevPeriodMp_->setCheckable(true);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    help->setObjectName(QStringLiteral("HelpMp"));
    AddMenuItem(*help, "HelpfileMp", "&Hilfe...", [this] { HelpfileMpClick(); });
    AddMenuItem(*help, "InfoMp", "&Info...", [this] { InfoMpClick(); });
}

void MainWindow::BuildPages() {
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl"));
    chartPage_ = new ChartPage(*ctx_, pageControl_);
    objectsPage_ = new ObjectsPage(*ctx_, pageControl_);
    filesPage_ = new FilesPage(*ctx_, pageControl_);
    layoutPage_ = new LayoutPage(*ctx_, pageControl_);
    auto addPage = [this](QWidget* page, const QString& caption) {
        page->setAccessibleName(caption);
        pageControl_->addTab(page, caption);
    };
    // The menu entry follows the page's button and the setting.
    chartPage_->PrevPeriodChanged = [this](bool on) {
        // Signals are blocked so that updating the check mark does not trigger the entry's
        // handler, which would call SetPrevPeriod back on the page.
        const QSignalBlocker quiet(prevPeriodMp_);
        prevPeriodMp_->setChecked(on);
    };
    addPage(chartPage_, QStringLiteral("Historyansicht"));
    addPage(objectsPage_, QStringLiteral("Objekte"));
    addPage(filesPage_, QStringLiteral("Dateien"));
    addPage(layoutPage_, QStringLiteral("Darstellung"));
    pageControl_->setCurrentIndex(0);
    connect(pageControl_, &QTabWidget::currentChanged, this, [this](int i) { PageChanged(i); });
    // Ctrl+Tab and Ctrl+Shift+Tab change pages wherever the focus is (also
    // when no control has it, as after the start).
    const std::pair<QKeyCombination, int> pageKeys[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
        {Qt::CTRL | Qt::Key_Backtab, -1},
        {Qt::CTRL | Qt::Key_PageUp, -1},
    };
    // The index wraps around. With 4 pages on the first page (0), step -1 gives (0-1+4)%4 = 3, the
    // last page; on page 3, step +1 gives 0.
    for (const auto& [key, step] : pageKeys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this, step] {
            const int n = pageControl_->count();
            pageControl_->setCurrentIndex((pageControl_->currentIndex() + step + n) % n);
        });
    }
    pageControl_->setAccessibleName(QStringLiteral("Seiten"));
    setCentralWidget(pageControl_);
    // The designed client height plus the menu bar's height is both the starting size and the
    // smallest size the window may take.
    const QSize designed(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    setMinimumSize(designed);
    resize(designed);
}

// "Abbrechen" beside the message panel and Escape, both only while a
// transfer runs.
void MainWindow::BuildTransferCancel() {
    // The button is a child of the chart page and stays hidden until TransferRunning(true).
    cancelBt_ = new QPushButton(QStringLiteral("Abbrechen"), chartPage_);
    cancelBt_->setObjectName(QStringLiteral("TransferCancelBt"));
    cancelBt_->setAccessibleName(QStringLiteral("Übertragung abbrechen"));
    cancelBt_->setToolTip(QStringLiteral("Übertragung von der Zentrale abbrechen (Esc)"));
    cancelBt_->hide();
    chartPage_->AddBesideMsgPn(cancelBt_);
    connect(cancelBt_, &QPushButton::clicked, this, [this] { CancelTransfer(); });
    // Escape stays disabled while no transfer runs, so at other times it keeps its normal meaning
    // for the focused control.
    cancelKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancelKey_->setEnabled(false);
    connect(cancelKey_, &QShortcut::activated, this, [this] { CancelTransfer(); });
}

// Qt's override cursors stack, so each call with true has to be followed by one with false, or the
// busy cursor remains.
void MainWindow::TransferRunning(bool running) {
    transferRunning_ = running;
    cancelBt_->setVisible(running);
    cancelKey_->setEnabled(running);
    if (running) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        chartPage_->SetMsgPn(Utf8ToQString(text::TransferRunning(-1)));
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void MainWindow::CancelTransfer() {
    link_->Cancel();
}

// currentPage_ still holds the index of the page being left. Leaving is handled before showing,
// and not at all when the two are the same page.
void MainWindow::PageChanged(int index) {
    auto* left = dynamic_cast<Page*>(pageControl_->widget(currentPage_));
    auto* shown = dynamic_cast<Page*>(pageControl_->widget(index));
    currentPage_ = index;
    if (left && left != shown) Guarded([left] { left->PageLeft(); });
    if (shown) Guarded([shown] { shown->PageShown(); });
}

void MainWindow::FormCreate() {
    // The history table, the flags and the counters start as the Workspace
    // declares them.
    ReadSettings(ws_, *store_, storedBounds_);
    // Before the window is shown, the frame size is zero, so this is repeated after the first
    // show, once the frame is known.
    RestoreBounds();
    ws_.TempCentFile = ws_.DataDir + kTempCentName;
    // A view named at start replaces the remembered one; the history from the command line is
    // applied later, in FirstShowLoad.
    if (!services_.StartView.empty()) ws_.ViewFile = services_.StartView;
    ws_.HistFile = ws_.HistFileEd;
    ws_.SPGFile = ws_.SPGFileEd;
    ws_.TopRow = 0;
    ws_.BottomRow = 0;
    ws_.ChartFont = TFont{};
    ws_.DesFont = TFont{};
    ws_.SkalaFont = TFont{};
    ws_.SkalaFont.Name = "Arial";
    ws_.AllvUnitSecs = 10;
    // Nothing loaded yet is nothing changed (the first show takes it anew).
    MarkViewSaved(ws_);
    // Starts or stops the refresh timer as the loaded settings require.
    ApplyRefreshTimer(RefreshTimerFor(ws_));
}

void MainWindow::RestoreBounds() {
    // Without stored bounds, the window keeps the designed size set in BuildPages.
    if (!storedBounds_.FromSettings) return;
    move(storedBounds_.Left, storedBounds_.Top);
    // The stored size includes the frame, which is known once the window is
    // on the screen; until then the client takes the whole size.
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(QSize(storedBounds_.Width, storedBounds_.Height) - frame);
}

WindowBounds MainWindow::Bounds() const {
    const QRect r = frameGeometry();
    WindowBounds b;
    b.Top = r.y();
    b.Left = r.x();
    b.Width = r.width();
    b.Height = r.height();
    b.FromSettings = true;
    return b;
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Restoring from the task bar is no new show.
    if (event->spontaneous()) return;
    Guarded([this] { FormShow(); });
}

void MainWindow::FormShow() {
    // A 1x1 image is enough to give the canvas font metrics for measuring. The canvas is destroyed
    // at the end of the block, before the image goes out of scope.
    QImage probe(1, 1, QImage::Format_RGB32);
    {
        QtCanvas canvas(probe);
        MeasureChartText(ws_, canvas);
    }
    ws_.AppDir = services_.AppDir;
    ws_.FmtSettings =
        services_.Formats ? services_.Formats() : FormatSettingsFromLocale(QLocale::system());
    // The period is set again on every non-spontaneous show, not only the first one.
    SetInitialPeriod(ws_, Now());
    if (ws_.FirstShow) {
        // Once the window is on the screen: the frame is known, and the
        // window paints before the history is read.
        QTimer::singleShot(0, this, [this] {
            RestoreBounds();
            // The check is repeated because FirstShowLoad is public and may already have run in
            // between.
            if (ws_.FirstShow) FirstShowLoad();
        });
    }
    RepaintChart();
}

void MainWindow::FirstShowLoad() {
    Guarded([this] {
        if (!ws_.ViewFile.empty()) {
            LoadViewFile(ws_, ws_.ViewFile, ViewHooks());
            // The view is shown on its own history (or, from the command
            // line, the one named with it), and the refresh writes that file.
            if (!services_.StartHistory.empty()) ws_.HistFileEd = services_.StartHistory;
            UseViewHistory(ws_);
            filesPage_->Refill();
        } else if (!ws_.SPGFileEd.empty()) {
            // With no view, the project file from the settings is read instead. With neither,
            // nothing is loaded.
            ReadProject(ws_.SPGFileEd);
        }
        RefillPages();
        // What the start loaded (with a history named on the command line)
        // is the view as saved: closing right away asks nothing.
        MarkViewSaved(ws_);
        // Starts the first reload right after loading, without waiting for the timer.
        link_->Reload(true);
        // If an exception escapes earlier in the handler, FirstShow stays true, and the next show
        // schedules the load again.
        ws_.FirstShow = false;
    });
    if (qEnvironmentVariableIsSet("CHARTLOG_EXIT_AFTER_FIRST_PAINT")) ExitAfterNextPaint();
}

// For the start-up benchmark: the program ends right after the first paint
// that shows the loaded history, without the teardown a user never waits for.
void MainWindow::ExitAfterNextPaint() {
    // std::_Exit skips all destructors and does not flush C streams, so stdout is flushed first to
    // keep the benchmark's output.
    chartPage_->AfterPaint = [] {
        std::fflush(stdout);
        std::_Exit(0);
    };
    chartPage_->UpdateChart();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A refresh waits for its transfer in a local loop that the close would
    // pull the window from under: it is cancelled, and the window closes as
    // soon as it has ended.
    if (transferRunning_ || link_->Busy()) {
        link_->Cancel();
        event->ignore();
        if (!closePending_) {
            closePending_ = true;
            // The timer checks every 50 ms and calls close() again once the transfer has ended.
            // closePending_ makes sure repeated close attempts start only one such timer.
            auto* retry = new QTimer(this);
            retry->setInterval(50);
            connect(retry, &QTimer::timeout, this, [this, retry] {
                if (transferRunning_ || link_->Busy()) return;
                retry->deleteLater();
                closePending_ = false;
                close();
            });
            retry->start();
        }
        return;
    }
    bool close = false;
    // A value typed into a field counts, as when the focus moves on.
    if (auto* page = dynamic_cast<Page*>(pageControl_->currentWidget()))
        Guarded([page] { page->CommitEdit(); });
    Guarded([&] {
        // The settings are written before the question is asked, so they are stored even when the
        // user then cancels the close.
        WriteSettings(ws_, *store_, Bounds());
        close = FormCloseQuery(ws_, *prompter_);
    });
    if (!close) {
        event->ignore();
        return;
    }
    // The timer and the file watcher are stopped before the workspace is released, so neither
    // fires into a released state.
    timer_->stop();
    filesPage_->Watcher().SetOn(false);
    ReleaseOnClose(ws_);
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only wheel events over widgets of this window are taken; other windows, such as dialogs,
    // keep their own scrolling.
    if (event->type() != QEvent::Wheel) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    // The wheel scrolls the chart's rows from wherever it is turned over
    // the window, one row a notch.
    wheelRest_ += static_cast<QWheelEvent*>(event)->angleDelta().y();
    while (wheelRest_ >= kWheelNotch || wheelRest_ <= -kWheelNotch) {
        const bool down = wheelRest_ < 0;
        wheelRest_ += down ? kWheelNotch : -kWheelNotch;
        Guarded([this, down] { chartPage_->MouseWheel(down); });
    }
    // Returning true consumes the event, so the widget under the cursor never scrolls on its own.
    return true;
}

void MainWindow::Guarded(const std::function<void()>& handler) {
    chartlog::Guarded(*prompter_, handler);
}

void MainWindow::RepaintChart() {
    chartPage_->RepaintChart();
}

void MainWindow::ApplyRefreshTimer(const RefreshTimerState& state) {
    timer_->setInterval(state.IntervalMs);
    if (state.Enabled)
        timer_->start();
    else
        timer_->stop();
}

// Only the interval changes; whether the timer runs stays as it was.
void MainWindow::SetRefreshInterval(int intervalMs) {
    timer_->setInterval(intervalMs);
}

// The text is converted from ANSI, not UTF-8, before it is measured in the given font.
int MainWindow::TextWidth(const TFont& font, const std::string& text) {
    return QFontMetrics(ToQFont(font)).horizontalAdvance(AnsiToQString(text));
}

ViewFileHooks MainWindow::ViewHooks() {
    ViewFileHooks hooks;
    hooks.TextWidth = [this](const TFont& f, const std::string& t) { return TextWidth(f, t); };
    hooks.ReadProject = [this](const std::string& spg) { ReadProject(spg); };
    hooks.FontsChanged = [this] { layoutPage_->FontsChanged(); };
    hooks.ViewLoaded = [this] {
        // After a view is read, the vertical scroll range is recomputed before the pages are
        // refilled.
        ws_.VScrollMax = VScrollMaxAfter(ws_, RowsChange::ViewRead);
        RefillPages();
    };
    return hooks;
}

void MainWindow::ReadProject(const std::string& spg) {
    ws_.SPGFile = spg;
    // SPGFile is set even when the file cannot be opened. Only kCannotOpen is reported; any other
    // result passes silently here.
    if (ReadProjectFile(ws_, spg, *prompter_) == kCannotOpen)
        prompter_->ShowError(text::ProjectFileNotFound(spg));
}

void MainWindow::RefillPages() {
    // The chart page is refilled last, after the pages whose settings it shows.
    for (Page* p : {static_cast<Page*>(objectsPage_), static_cast<Page*>(filesPage_),
                    static_cast<Page*>(layoutPage_), static_cast<Page*>(chartPage_)})
        p->Refill();
    ShowViewTitle();
}

void MainWindow::ShowViewTitle() {
    // Without a view file, the view's name is used; the title is then "<view> – <program name>",
    // or the program name alone if both are empty.
    const std::string view = ws_.ViewFile.empty() ? ws_.ViewName : ExtractFileName(ws_.ViewFile);
    QString title = QString::fromUtf8(kProgramName);
    if (!view.empty()) title = Utf8ToQString(view) + QStringLiteral(" – ") + title;
    setWindowTitle(title);
}

void MainWindow::ViewSaved(bool saved) {
    if (!saved) return;
    ShowMsgPn(text::ViewSaved(ws_.ViewFile));
    ShowViewTitle();
}

void MainWindow::ShowLastDownload(long long bytes, const std::string& when) {
    filesPage_->ShowLastDownload(bytes, when);
}

void MainWindow::ShowMsgPn(const std::string& text) {
    chartPage_->SetMsgPn(Utf8ToQString(text));
}

void MainWindow::ShowStatus(const std::string& text) {
    chartPage_->SetStatus(Utf8ToQString(text));
}

// Each tick starts a reload through the link; a failure is shown in an error box and the timer
// keeps running.
void MainWindow::TimerTimer() {
    Guarded([this] { link_->Reload(true); });
}

void MainWindow::EndPgmMpClick() {
    close();
}

void MainWindow::UpdateMpClick() {
    Guarded([this] {
        UpdaterHooks hooks;
        hooks.SystemPackages = *services_.UpdatesFromSystem;
        hooks.BringToFront = services_.BringToFront;
        hooks.Exists = [](const std::string& path) { return FileExists(path); };
        hooks.Start = services_.StartProgram;
        // The window closes only when the updater has actually been started.
        if (chartlog::UpdateMpClick(ws_.AppDir, *prompter_, hooks) == UpdateResult::Started)
            close();
    });
}

void MainWindow::HelpfileMpClick() {
    Guarded([this] {
        const std::string file =
            HelpFileFor(ws_.AppDir, [](const std::string& f) { return FileExists(f); });
        if (file.empty()) {
            // The error names the control program's help file in the program folder, even though
            // the other candidates were tried too.
            prompter_->ShowError(text::HelpFileNotFound(PathJoin(ws_.AppDir, kHelpFile)));
            return;
        }
        services_.OpenHelp(file);
    });
}

void MainWindow::InfoMpClick() {
    // The about dialog is shown modally and reused on every call.
    infoF_->exec();
}

}  // namespace chartlog
