// The main window: owns the working state and the services, holds the menu,
// the page control, the refresh timer, and the start-up and closing. Pages
// and dialogs get the working state through a WindowContext; every rule
// they apply lives in the core.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "central/CentralDisplay.h"
#include "model/Settings.h"
#include "model/Workspace.h"
#include "ui/WindowHost.h"

class QTabWidget;
class QTimer;
class QAction;
class QPushButton;
class QShortcut;

namespace chartlog {

class SettingsStore;
class Prompter;
class HttpClient;
class CentralLink;
class ChartPage;
class ObjectsPage;
class FilesPage;
class LayoutPage;
class AboutDialog;
class HelpDialog;
class ProjectMenu;
class ExportMenu;

// What the window works with; each left empty gets the real one (tests
// hand in doubles).
struct MainWindowServices {
    SettingsStore* Store = nullptr;  // default: the user's settings
    Prompter* Prompt = nullptr;      // default: Qt's dialogs
    HttpClient* Http = nullptr;      // default: libcurl on a worker thread
    std::string AppDir;              // default: the program's folder
    // The user's conventions; default: the system locale.
    std::function<FormatSettings()> Formats;
    // Runs the updater; default: starts it detached. Tests record it.
    std::function<bool(const std::string& program, const std::string& params,
                       const std::string& workDir)>
        StartProgram;
    // Opens the help file at the program's topic; default: the control
    // program's help with the system's viewer, the program's own HTML help
    // in a window of its own.
    std::function<bool(const std::string& helpFile)> OpenHelp;
    // Whether the system's package manager updates the program instead of
    // the maker's updater; default: everywhere but on Windows.
    std::optional<bool> UpdatesFromSystem;
    // Finds a running program's window by title and brings it to the
    // front; default: the system's window list (Windows only).
    std::function<bool(const std::string& title)> BringToFront;
    // A view to open at start instead of the remembered one (UTF-8),
    // with the history file to show it on (empty: the view's own).
    std::string StartView;
    std::string StartHistory;
};

class MainWindow : public QMainWindow, public WindowHost, public CentralDisplay {
    Q_OBJECT

public:
    explicit MainWindow(MainWindowServices services = {});
    ~MainWindow() override;

    Workspace& Ws() { return ws_; }
    Prompter& Prompt() { return *prompter_; }
    CentralLink& Link() { return *link_; }
    QTimer& Timer() { return *timer_; }
    QTabWidget& PageControl() { return *pageControl_; }
    ChartPage& ViewPg() { return *chartPage_; }
    ObjectsPage& ObjectsPg() { return *objectsPage_; }
    FilesPage& FilesPg() { return *filesPage_; }
    LayoutPage& LayoutPg() { return *layoutPage_; }
    AboutDialog& InfoF() { return *infoF_; }

    // The loading of the first show (also run by showEvent once the window
    // is on the screen); public so tests can run it without waiting.
    void FirstShowLoad();

    // WindowHost
    void RepaintChart() override;
    void ApplyRefreshTimer(const RefreshTimerState& state) override;
    void SetRefreshInterval(int intervalMs) override;
    int TextWidth(const TFont& font, const std::string& text) override;
    ViewFileHooks ViewHooks() override;
    void RefillPages() override;

    // CentralDisplay
    void ShowLastDownload(long long bytes, const std::string& when) override;
    void ShowMsgPn(const std::string& text) override;
    void ShowStatus(const std::string& text) override;

    // "&Projekt" menu: its view and file commands, then the window's own.
    ProjectMenu& ProjectMp() { return *projectMenu_; }
    void UpdateMpClick();
    void EndPgmMpClick();
    // "E&xport" menu.
    ExportMenu& ExportMp() { return *exportMenu_; }
    // "&Hilfe" menu.
    void HelpfileMpClick();
    void InfoMpClick();
    // A save went through: the status panel says so, the title names it.
    void ViewSaved(bool saved);

    void TimerTimer();
    // Escape or "Abbrechen" while a transfer runs.
    void CancelTransfer();
    // The button under the chart that cancels a running transfer.
    QPushButton& TransferCancelBt() { return *cancelBt_; }

    // The window's placement as the settings store it.
    WindowBounds Bounds() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void BuildMenu();
    void BuildPages();
    void RestoreBounds();
    void ExitAfterNextPaint();
    void PageChanged(int index);
    // The title names the open view: "Demo.HSV – Dudaziz AR".
    void ShowViewTitle();
    // Runs a handler; an exception that escapes it is shown in an error box
    // and the program goes on.
    void Guarded(const std::function<void()>& handler);
    void BuildTransferCancel();
    // Reads a project file a view or the settings name; a missing one is
    // named in an error box.
    void ReadProject(const std::string& spg);
    void TransferRunning(bool running);

    MainWindowServices services_;
    std::unique_ptr<SettingsStore> ownStore_;
    std::unique_ptr<Prompter> ownPrompter_;
    std::unique_ptr<HttpClient> ownHttp_;
    SettingsStore* store_ = nullptr;
    Prompter* prompter_ = nullptr;
    HttpClient* http_ = nullptr;

    Workspace ws_;
    std::unique_ptr<CentralLink> link_;
    std::unique_ptr<WindowContext> ctx_;

    QTabWidget* pageControl_ = nullptr;
    ChartPage* chartPage_ = nullptr;
    ObjectsPage* objectsPage_ = nullptr;
    FilesPage* filesPage_ = nullptr;
    LayoutPage* layoutPage_ = nullptr;
    AboutDialog* infoF_ = nullptr;
    HelpDialog* helpF_ = nullptr;
    std::unique_ptr<ProjectMenu> projectMenu_;
    std::unique_ptr<ExportMenu> exportMenu_;
    QAction* prevPeriodMp_ = nullptr;  // "Vorperiode einblenden"
    QTimer* timer_ = nullptr;
    int wheelRest_ = 0;  // wheel units short of a whole notch
    int currentPage_ = 0;
    WindowBounds storedBounds_;
    bool transferRunning_ = false;
    QPushButton* cancelBt_ = nullptr;
    QShortcut* cancelKey_ = nullptr;
    // The window was closed during a transfer: it closes once that ended.
    bool closePending_ = false;
};

}  // namespace chartlog
