/*
 * A resizable help window holding a QTextBrowser and a close button. ShowFile checks that the file
 * can be read, loads it as a local file URL so that relative links resolve against its folder, and
 * takes the page's title as the window title when it has one.
 */
#include "ui/dialogs/HelpDialog.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"
#include "ui/ControlNames.h"

namespace chartlog {

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpF"));
    setWindowTitle(QStringLiteral("Hilfe"));
    setSizeGripEnabled(true);
    Browser = new QTextBrowser(this);
    NameControl(Browser, "HelpBrowser", QStringLiteral("Hilfe"));
    Browser->setOpenExternalLinks(true);
    CloseBt = new QPushButton(QStringLiteral("Schliessen"), this);
    NameControl(CloseBt, "CloseBt", CloseBt->text());
    // `close` hides the window without setting a dialog result.
    connect(CloseBt, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Browser, 1);
    layout->addWidget(CloseBt, 0, Qt::AlignRight);
    resize(640, 560);
}

bool HelpDialog::ShowFile(const std::string& file) {
    const QFileInfo info(Utf8ToQString(file));
    // A missing or unreadable file returns false without touching the browser, so the previous
    // page stays shown.
    if (!info.isReadable()) return false;
    Browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    // A page without a title keeps the current window title, which may be that of an earlier page.
    if (!Browser->documentTitle().isEmpty()) setWindowTitle(Browser->documentTitle());
    return true;
}

}  // namespace chartlog
