// The about box ("Info"): program name, version and the maker's web site.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace chartlog {

class Prompter;

extern const char* const kMakerUrl;

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    // What a handler throws is shown by `prompter`.
    explicit AboutDialog(Prompter& prompter, QWidget* parent = nullptr);

    // Opens a web address with the system's handler; tests replace it.
    std::function<void(const QString& url)> BrowseURL1;

    void merovantixLbClick();

    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* CurVersionLb = nullptr;
    QLabel* merovantixLb = nullptr;
    QPushButton* OKBt = nullptr;
};

}  // namespace chartlog
