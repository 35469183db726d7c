// A control found under `parent` by its object name, as a tool finds it;
// the test stops when it is not there.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace chartlog::test {

template <class T>
T* FindControl(const QObject& parent, const char* name) {
    T* w = parent.findChild<T*>(QString::fromLatin1(name));
    if (!w) qFatal("no control %s", name);
    return w;
}

}  // namespace chartlog::test
