// A tab page of the main window: built on the shared working state, it
// mirrors the state into its widgets when asked, and hears when it becomes
// the visible page and when the user leaves it.
#pragma once

#include <QWidget>

#include "ui/WindowHost.h"

namespace chartlog {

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
    WindowContext& ctx_;
};

}  // namespace chartlog
