// A tab page of the main window: built on the shared working state, it
// mirrors the state into its widgets when asked, and hears when it becomes
// the visible page and when the user leaves it.
//
// Every page is built the same way: its controls are private, named through
// ui/ControlNames, and their handlers are connected with Connect (signals),
// Guard (callbacks of the page's own widgets) or OnExit (a field left), so
// an exception of a handler is shown by the Prompter and the program goes
// on. What another page or the window needs goes through the Workspace or a
// method of the page.
#pragma once

#include <QWidget>
#include <functional>
#include <utility>

#include "ui/Guard.h"
#include "ui/WindowHost.h"

namespace chartlog {

class FocusExits;

class Page : public QWidget {
public:
    Page(WindowContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {}
    // Shows the working state in the page's widgets again.
    virtual void Refill() {}
    // The page became the visible one.
    virtual void PageShown() {}
    // Another page is about to become visible. An exception thrown here is
    // shown in an error box by the window; the switch goes ahead.
    virtual void PageLeft() {}
    // The window closes: a value typed into the focused field counts, as it
    // would when the focus moved on; the page stays as it is otherwise.
    virtual void CommitEdit() {}

protected:
    // Connects `signal` of `sender` (one of the page's controls, or the
    // application) to `handler`, run guarded.
    template <class Sender, class Signal, class Handler>
    void Connect(Sender* sender, Signal signal, Handler handler) {
        ConnectGuarded(ctx_.Prompt, sender, signal, this, std::move(handler));
    }
    // `handler` run guarded, for the callbacks of the page's own widgets
    // that are no signals.
    template <class Handler>
    auto Guard(Handler handler) {
        return GuardedHandler(ctx_.Prompt, std::move(handler));
    }
    // Runs `handler`, guarded, when `field` (or its own editor) loses the
    // focus to another control.
    void OnExit(QWidget* field, std::function<void()> handler);
    // Runs the exit handler of the page's field that holds the focus, if
    // any, as if the focus moved on. Not guarded: PageLeft and CommitEdit
    // call it, and the window shows what they throw.
    void RunFocusedExit();

    WindowContext& ctx_;

private:
    FocusExits* exits_ = nullptr;
};

}  // namespace chartlog
