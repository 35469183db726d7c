// Answers a modal dialog that an action opens, for the window tests.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace chartlog::test {

// Runs `act` (which opens a modal dialog) and hands the dialog to `answer`;
// a dialog still open afterwards is rejected. False when no such dialog came.
template <class Dialog>
bool WithModal(const std::function<void()>& act, const std::function<void(Dialog&)>& answer) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (d && d->isVisible()) {
            seen = true;
            answer(*d);
            if (d->isVisible()) d->reject();
        }
    });
    act();
    QCoreApplication::processEvents();
    return seen;
}

}  // namespace chartlog::test
