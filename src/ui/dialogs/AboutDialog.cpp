/*
 * Builds the about box in code: the program name in a large font, the version on one line, and a
 * link label, stacked vertically in a fixed-size window. The link label does not open its link
 * itself. Its activation goes through ConnectGuarded to the click handler, which passes the fixed
 * web address to the replaceable `BrowseURL1`.
 */
#include "ui/dialogs/AboutDialog.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "model/Version.h"
#include "ui/ControlNames.h"
#include "ui/Guard.h"

namespace chartlog {

// Defined outside the anonymous namespace because the header declares it extern. It serves both as
// the label's link target and as the address the click handler opens.
const char* const kMakerUrl = "https://www.merovantix.example/";

namespace {

// Names the label for lookup with its own text, then makes it blue and bold.
QLabel* MakeLabel(const QString& text, const char* name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    NameControl(l, name, text);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

AboutDialog::AboutDialog(Prompter& prompter, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InfoF"));
    setWindowTitle(QStringLiteral("Info"));
    // The handler reads `BrowseURL1` at each click, so a replacement assigned after construction
    // takes effect.
    BrowseURL1 = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };

    Label1 = MakeLabel(QString::fromUtf8(kProgramName), "Label1", this);
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(16);
    big.setBold(true);
    // Replaces the font MakeLabel set, making the program name 16 px bold.
    Label1->setFont(big);
    Label3 = MakeLabel(QStringLiteral("Version "), "Label3", this);
    CurVersionLb = MakeLabel(QString::fromLatin1(kProgramVersion), "CurVersionLb", this);

    // Rich text with one anchor: the visible text and the link target differ.
    merovantixLb =
        new QLabel(QStringLiteral("<a href=\"%1\">merovantix \u2013 www.merovantix.example</a>")
                       .arg(QString::fromLatin1(kMakerUrl)),
                   this);
    NameControl(merovantixLb, "merovantixLb",
                QStringLiteral("merovantix \u2013 www.merovantix.example"));
    merovantixLb->setCursor(Qt::PointingHandCursor);
    merovantixLb->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                          Qt::LinksAccessibleByKeyboard);
    // Qt does not open the link itself, so the address is opened only through `BrowseURL1`, where
    // tests can intercept it.
    merovantixLb->setOpenExternalLinks(false);
    ConnectGuarded(prompter, merovantixLb, &QLabel::linkActivated, this,
                   [this] { merovantixLbClick(); });

    OKBt = new QPushButton(QStringLiteral("OK"), this);
    NameControl(OKBt, "OKBt", OKBt->text());
    OKBt->setDefault(true);
    connect(OKBt, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    auto* version = new QHBoxLayout;
    version->addStretch();
    version->addWidget(Label3);
    version->addWidget(CurVersionLb);
    version->addStretch();
    // With no spacing, the trailing space in "Version " is the only gap before the number.
    version->setSpacing(0);
    layout->addLayout(version);
    layout->addWidget(merovantixLb, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(OKBt, 0, Qt::AlignHCenter);
    setFixedSize(212, 170);
}

void AboutDialog::merovantixLbClick() {
    // A null `BrowseURL1` makes the click do nothing. The address passed is always `kMakerUrl`,
    // whatever link was activated.
    if (BrowseURL1) BrowseURL1(QString::fromLatin1(kMakerUrl));
}

}  // namespace chartlog
