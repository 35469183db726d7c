// The view and file commands of the "&Projekt" menu. The window owns it and
// adds its own items ("Upd&ate...", "&Beenden") after these.
#pragma once

#include <functional>

class QMenu;

namespace chartlog {

class MainWindow;

class ProjectMenu {
public:
    // Adds the items to `menu`, the window's "&Projekt".
    ProjectMenu(MainWindow& window, QMenu& menu);

    void NewChartlogMpClick();
    void OpenChartlogMpClick();
    void SaveMpClick();
    void SaveAsMpClick();
    void HistFileMpClick();
    void ProjectFileMpClick();

private:
    void Guarded(const std::function<void()>& handler);

    MainWindow& window_;
};

}  // namespace chartlog
