// An item of one of the window's menus: a caption, the name tests and the
// accessibility tree find it by, and what a click runs.
#pragma once

#include <QAction>
#include <QMenu>
#include <QString>
#include <utility>

namespace chartlog {

template <class OnClick>
QAction* AddMenuItem(QMenu& menu, const char* name, const char* caption, OnClick&& onClick) {
    QAction* a = menu.addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    QObject::connect(a, &QAction::triggered, &menu, std::forward<OnClick>(onClick));
    return a;
}

}  // namespace chartlog
