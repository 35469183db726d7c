#include "ui/HistWatcher.h"

#include <QFileSystemWatcher>
#include <QTimer>

#include "model/Workspace.h"
#include "platform/Files.h"
#include "platform/qt/QtText.h"
#include "ui/Guard.h"

namespace chartlog {

namespace {

// Notices that come in a burst (a writer's several writes) make one look.
constexpr int kNoticeMs = 5;

}  // namespace

HistWatcher::HistWatcher(Workspace& ws, CentralLink& link, Prompter& prompter, QObject* parent)
    : QObject(parent), ws_(ws), prompter_(prompter), follow_(ws, link) {
    setObjectName(QStringLiteral("HistWatcher"));
    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, [this] { LookNow(); });
    soon_ = new QTimer(this);
    soon_->setSingleShot(true);
    soon_->setInterval(kNoticeMs);
    connect(soon_, &QTimer::timeout, this, [this] { LookNow(); });
}

void HistWatcher::SetOn(bool on) {
    if (on == on_) return;
    on_ = on;
    if (!on) {
        poll_->stop();
        soon_->stop();
        delete watcher_;
        watcher_ = nullptr;
        watched_.clear();
        return;
    }
    follow_.Forget();
    Watch();
    poll_->start();
    Soon();
}

void HistWatcher::Soon() {
    if (on_ && !soon_->isActive()) soon_->start();
}

void HistWatcher::Watch() {
    if (!watcher_ || ws_.HistFile != watched_) {
        delete watcher_;
        watcher_ = new QFileSystemWatcher(this);
        connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Soon(); });
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Soon(); });
        watched_ = ws_.HistFile;
        // The folder tells of a file renamed over the shown one, or made anew.
        std::string folder = ExtractFilePath(watched_);
        if (folder.size() > 1 && folder.back() != ':' && folder[folder.size() - 2] != ':')
            folder.pop_back();
        if (!folder.empty()) watcher_->addPath(Utf8ToQString(folder));
    }
    // A file renamed over the watched one, or deleted, drops out of the
    // watch: it is watched anew once it is there.
    if (!watched_.empty() && watcher_->files().isEmpty() && FileExists(watched_))
        watcher_->addPath(Utf8ToQString(watched_));
}

FollowStep HistWatcher::LookNow() {
    FollowStep step = FollowStep::Waiting;
    // An error box of a read keeps the timers running: no look inside one.
    if (!on_ || looking_) return step;
    looking_ = true;
    Guarded(prompter_, [&] {
        Watch();
        step = follow_.Look();
    });
    looking_ = false;
    return step;
}

}  // namespace chartlog
