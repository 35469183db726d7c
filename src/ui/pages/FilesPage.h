// The "Dateien" tab page of the main window.
#pragma once

#include "ui/pages/Page.h"

namespace chartlog {

class FilesPage : public Page {
public:
    FilesPage(WindowContext& ctx, QWidget* parent = nullptr);
    // "Letzter Download" after a transfer, and the count while it runs.
    void ShowLastDownload(long long bytes, const std::string& when);
    void ShowProgress(long long bytes);
};

}  // namespace chartlog
