#include "ui/pages/ObjectsPage.h"

namespace chartlog {

ObjectsPage::ObjectsPage(WindowContext& ctx, QWidget* parent) : Page(ctx, parent) {}

}  // namespace chartlog
