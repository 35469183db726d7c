// The view and file commands of the "&Projekt" menu.
#include "app/window/MainWindow.h"
#include "central/CentralLink.h"
#include "model/ViewCommands.h"
#include "ui/pages/FilesPage.h"

namespace chartlog {

void MainWindow::NewChartlogMpClick() {
    Guarded([this] {
        chartlog::NewChartlogMpClick(ws_, *prompter_);
        RefillPages();
    });
}

void MainWindow::OpenChartlogMpClick() {
    Guarded([this] {
        if (chartlog::OpenChartlogMpClick(ws_, *prompter_, ViewHooks(),
                                          [this](bool fetch) { link_->Reload(fetch); }))
            RefillPages();
    });
}

void MainWindow::SaveMpClick() {
    Guarded([this] { ViewSaved(chartlog::SaveMpClick(ws_, *prompter_)); });
}

void MainWindow::SaveAsMpClick() {
    Guarded([this] { ViewSaved(chartlog::SaveAsMpClick(ws_, *prompter_)); });
}

void MainWindow::HistFileMpClick() {
    Guarded([this] { filesPage_->LoadHistSBClick(); });
}

void MainWindow::ProjectFileMpClick() {
    Guarded([this] { filesPage_->LoadSPGSBClick(); });
}

}  // namespace chartlog
