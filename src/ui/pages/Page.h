// A tab page of the main window: built on the shared working state, it
// mirrors the state into its widgets when asked.
#pragma once

#include <QWidget>

#include "ui/WindowHost.h"

namespace chartlog {

class Page : public QWidget {
public:
    Page(WindowContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {}
    // Shows the working state in the page's widgets again.
    virtual void Refill() {}

protected:
    WindowContext& ctx_;
};

}  // namespace chartlog
