// The "Objekte" tab page of the main window.
#pragma once

#include "ui/pages/Page.h"

namespace chartlog {

class ObjectsPage : public Page {
public:
    ObjectsPage(WindowContext& ctx, QWidget* parent = nullptr);
};

}  // namespace chartlog
