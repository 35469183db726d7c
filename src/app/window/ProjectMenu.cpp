/*
 * Builds the view and file items of the project menu and sends every click through the window's
 * guard, which gets the window's prompter. Each handler calls the free command of the same name
 * with the window's workspace and prompter, then updates the window: it refills the pages after a
 * new or opened view, hands a save's result to ViewSaved, or passes the two file items to the
 * files page.
 */
#include "app/window/ProjectMenu.h"

#include "app/window/MainWindow.h"
#include "app/window/MenuItem.h"
#include "central/CentralLink.h"
#include "model/ViewCommands.h"
#include "ui/Guard.h"
#include "ui/pages/FilesPage.h"

namespace chartlog {

// The lambdas capture this, so the ProjectMenu must live as long as the menu's actions can still
// fire.
ProjectMenu::ProjectMenu(MainWindow& window, QMenu& menu) : window_(window) {
    AddMenuItem(menu, "NewChartlogMp", "&Neue Ansicht...", [this] { NewChartlogMpClick(); });
    AddMenuItem(menu, "OpenChartlogMp", "Ansicht &öffnen...", [this] { OpenChartlogMpClick(); });
    AddMenuItem(menu, "SaveMp", "&Speichern", [this] { SaveMpClick(); });
    AddMenuItem(menu, "SaveAsMp", "Speichern &unter...", [this] { SaveAsMpClick(); });
    AddMenuItem(menu, "HistFileMp", "&History-Datei...", [this] { HistFileMpClick(); });
    AddMenuItem(menu, "ProjectFileMp", "&Projektdatei...", [this] { ProjectFileMpClick(); });
}

void ProjectMenu::Guarded(const std::function<void()>& handler) {
    chartlog::Guarded(window_.Prompt(), handler);
}

void ProjectMenu::NewChartlogMpClick() {
    Guarded([this] {
        chartlog::NewChartlogMpClick(window_.Ws(), window_.Prompt());
        window_.RefillPages();
    });
}

void ProjectMenu::OpenChartlogMpClick() {
    Guarded([this] {
        // The pages are refilled only when the open reports true; the callback lets the open ask
        // the central link to reload, with or without a fetch.
        if (chartlog::OpenChartlogMpClick(window_.Ws(), window_.Prompt(), window_.ViewHooks(),
                                          [this](bool fetch) { window_.Link().Reload(fetch); }))
            window_.RefillPages();
    });
}

void ProjectMenu::SaveMpClick() {
    Guarded([this] { window_.ViewSaved(chartlog::SaveMpClick(window_.Ws(), window_.Prompt())); });
}

void ProjectMenu::SaveAsMpClick() {
    Guarded([this] { window_.ViewSaved(chartlog::SaveAsMpClick(window_.Ws(), window_.Prompt())); });
}

void ProjectMenu::HistFileMpClick() {
    Guarded([this] { window_.FilesPg().LoadHistSBClick(); });
}

void ProjectMenu::ProjectFileMpClick() {
    Guarded([this] { window_.FilesPg().LoadSPGSBClick(); });
}

}  // namespace chartlog
