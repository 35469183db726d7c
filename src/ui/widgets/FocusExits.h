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

class Prompter;

class FocusExits : public QObject {
public:
    // An exception of a handler run by a focus change is shown by
    // `prompter`; the program goes on.
    explicit FocusExits(Prompter& prompter, QObject* parent = nullptr)
        : QObject(parent), prompter_(prompter) {}

    void Add(QWidget* control, std::function<void()> handler);
    // Runs the handler of the control that holds `focused`, if any; true
    // when there was one. What the handler throws goes to the caller.
    bool RunFor(QWidget* focused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Prompter& prompter_;
    std::map<QObject*, std::function<void()>> handlers_;
};

}  // namespace chartlog
