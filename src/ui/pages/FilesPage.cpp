#include "ui/pages/FilesPage.h"

namespace chartlog {

FilesPage::FilesPage(WindowContext& ctx, QWidget* parent) : Page(ctx, parent) {}

void FilesPage::ShowLastDownload(long long, const std::string&) {}
void FilesPage::ShowProgress(long long) {}

}  // namespace chartlog
