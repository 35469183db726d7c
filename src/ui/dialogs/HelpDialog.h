// The program's own help: an HTML page shown in a window of its own beside
// the main window, with its links followed inside it (web addresses go to
// the system's browser).
#pragma once

#include <QDialog>
#include <string>

class QTextBrowser;
class QPushButton;

namespace chartlog {

class HelpDialog : public QDialog {
    Q_OBJECT

public:
    explicit HelpDialog(QWidget* parent = nullptr);

    // Shows the page `file` (UTF-8 path) from its start; false when it
    // cannot be read.
    bool ShowFile(const std::string& file);

    QTextBrowser* Browser = nullptr;
    QPushButton* CloseBt = nullptr;
};

}  // namespace chartlog
