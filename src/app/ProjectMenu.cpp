// The view and file commands of the "&Projekt" menu.
#include "app/MainWindow.h"
#include "model/ViewCommands.h"
#include "ui/pages/FilesPage.h"

namespace chartlog {

void MainWindow::NewChartlogMpClick() {}

void MainWindow::OpenChartlogMpClick() {}

void MainWindow::SaveMpClick() {
    Guarded([this] { chartlog::SaveMpClick(ws_, *prompter_); });
}

void MainWindow::SaveAsMpClick() {
    Guarded([this] { chartlog::SaveAsMpClick(ws_, *prompter_); });
}

void MainWindow::HistFileMpClick() {}

void MainWindow::ProjectFileMpClick() {}

}  // namespace chartlog
