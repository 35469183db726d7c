// Watches the shown history file while "Anzeige sofort nachführen" is on:
// the system's notice of a change to the file or its folder has the follow
// (central/HistFollow) look at once, and a short poll looks besides, for
// the changes a notice misses (network drives, a file renamed over the
// watched one).
#pragma once

#include <QObject>
#include <string>

#include "central/HistFollow.h"

class QFileSystemWatcher;
class QTimer;

namespace chartlog {

struct Workspace;
class CentralLink;
class Prompter;

class HistWatcher : public QObject {
public:
    // The time between two looks without a notice.
    static constexpr int kPollMs = 250;

    HistWatcher(Workspace& ws, CentralLink& link, Prompter& prompter, QObject* parent = nullptr);

    void SetOn(bool on);
    bool On() const { return on_; }
    // One look now (the timers call it); what it found.
    FollowStep LookNow();

private:
    // Watches the file the workspace shows and its folder.
    void Watch();
    void Soon();

    Workspace& ws_;
    Prompter& prompter_;
    HistFollow follow_;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* poll_ = nullptr;
    QTimer* soon_ = nullptr;
    std::string watched_;
    bool on_ = false;
    bool looking_ = false;
};

}  // namespace chartlog
