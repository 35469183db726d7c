#include "ui/pages/LayoutPage.h"

namespace chartlog {

LayoutPage::LayoutPage(WindowContext& ctx, QWidget* parent) : Page(ctx, parent) {}

}  // namespace chartlog
