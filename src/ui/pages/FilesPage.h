// The "Dateien" tab page of the main window: the project and history file
// fields with their file choice, the central unit's type, address and paths,
// the last download, the refresh mode with the timer interval, and the
// button that refreshes the PC history file from the central unit.
#pragma once

#include <string>

#include "ui/pages/Page.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace chartlog {

class HistWatcher;

class FilesPage : public Page {
public:
    FilesPage(WindowContext& ctx, QWidget* parent = nullptr);

    // Mirrors files, central unit, mode and interval from the workspace.
    void Refill() override;
    // A field that still has the focus is left as if the user tabbed out.
    void PageLeft() override;

    // "Letzter Download": the size and time of the last completed download
    // of the history file (the count while one runs goes to MsgPn).
    void ShowLastDownload(long long bytes, const std::string& when);

    // Handlers; the menu items "&Projektdatei..." and "&History-Datei..."
    // call the first two. They throw what the core throws.
    void LoadSPGSBClick();
    void LoadHistSBClick();
    void SPGFileEdExit();
    void HistFileEdExit();
    void CentralTypeCBClick();
    void IPAdrEdExit();
    void HistFileModeRGClick();
    void AutoRefreshTimeSEExit();
    void RefreshFilesBtClick();
    // "Anzeige sofort nachführen" switched.
    void FollowHistCBClick(bool on);

    // The watch of the shown history file that the check box switches.
    HistWatcher& Watcher() { return *watcher_; }

private:
    void BuildFileFields();
    QWidget* BuildCentralGroup();
    QWidget* BuildModeGroup();
    void MirrorFileFields();
    // Keeps `target` (UTF-8 or Windows-1252) at the text of `edit`.
    void Follow(QLineEdit* edit, std::string& target, bool utf8 = false);

    QLineEdit* spgFileEd_ = nullptr;
    QToolButton* loadSpgSb_ = nullptr;
    QLineEdit* histFileEd_ = nullptr;
    QToolButton* loadHistSb_ = nullptr;
    QComboBox* centralTypeCb_ = nullptr;
    QLineEdit* ipAdrEd_ = nullptr;
    QLineEdit* ipPathCentEd_ = nullptr;
    QLineEdit* nativePathCentEd_ = nullptr;
    QLabel* downloadBytesLb_ = nullptr;
    QLabel* downloadTimeLb_ = nullptr;
    QButtonGroup* histFileModeRg_ = nullptr;
    QSpinBox* autoRefreshTimeSe_ = nullptr;
    QPushButton* refreshFilesBt_ = nullptr;
    QCheckBox* followHistCb_ = nullptr;
    HistWatcher* watcher_ = nullptr;
};

}  // namespace chartlog
