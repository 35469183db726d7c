// The "Darstellung" tab page of the main window.
#pragma once

#include "ui/pages/Page.h"

namespace chartlog {

class LayoutPage : public Page {
public:
    LayoutPage(WindowContext& ctx, QWidget* parent = nullptr);
};

}  // namespace chartlog
