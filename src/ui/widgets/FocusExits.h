// Runs a control's exit handler when the control (or a part of it, like a
// spin box's text field) loses the focus to another control, the way edits
// are committed on this program's pages. Opening a drop-down or switching
// to another window is not leaving.
#pragma once

#include <QObject>
#include <functional>
#include <map>

class QWidget;

namespace chartlog {

class FocusExits : public QObject {
public:
    explicit FocusExits(QObject* parent = nullptr) : QObject(parent) {}

    void Add(QWidget* control, std::function<void()> handler);
    // Runs the handler of the control that holds `focused`, if any; true
    // when there was one.
    bool RunFor(QWidget* focused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<QObject*, std::function<void()>> handlers_;
};

}  // namespace chartlog
