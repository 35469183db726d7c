/*
 * Builds the layout page's grid of two font rows and keeps their labels in step with the
 * workspace. The row-label font shows a face name and a size, and the scale font shows a face name
 * only. The labels are refreshed from the workspace in two ways: by Refill, once FontsChanged has
 * set fontsKnown_, or straight from a click handler when the core's font choice returns true.
 */
#include "ui/pages/LayoutPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/LayoutFonts.h"
#include "model/Workspace.h"
#include "platform/qt/QtText.h"
#include "ui/ControlNames.h"
#include "ui/SpeedButtonIcons.h"

namespace chartlog {

namespace {

constexpr int kFontNameWidth = 86;
// Placeholder caption that every value label starts with.
const QString kNotYet = QStringLiteral("...");

// The label's accessible name is its own text. The grid's addWidget later gives it a parent that
// owns it.
QLabel* Heading(const char* utf8, const char* objectName) {
    auto* label = new QLabel(QString::fromUtf8(utf8));
    NameControl(label, objectName, label->text());
    return label;
}

// Every font button carries the same icon and differs only in its name and hint.
QToolButton* FontButton(const char* objectName, const char* hint) {
    auto* button = new QToolButton;
    button->setIcon(FontIcon());
    NameSpeedButton(button, objectName, QString::fromUtf8(hint));
    return button;
}

}  // namespace

LayoutPage::LayoutPage(WindowContext& ctx, QWidget* parent) : Page(ctx, parent) {
    setObjectName(QStringLiteral("LayoutPg"));
    fontDesBt_ = FontButton("FontDesBt", "Schrift Objektbezeichnung wählen");
    fontNameDesLb_ = ValueLabel("FontNameDesLb", kNotYet);
    // A fixed width as designed: a long face name is cut, not the row moved.
    fontNameDesLb_->setFixedWidth(kFontNameWidth);
    fontSizeDesLb_ = ValueLabel("FontSizeDesLb", kNotYet);
    fontSkalaBt_ = FontButton("FontSkalaBt", "Schrift Skala wählen");
    fontNameSkalaLb_ = ValueLabel("FontNameSkalaLb", kNotYet);

    auto* grid = new QGridLayout;
    // Headings sit in rows 0 and 2 and their controls in rows 1 and 3. The row-label heading spans
    // the button and name columns, so the size heading lines up over column 2.
    grid->addWidget(Heading("Schrift Objektbezeichnung", "Label15"), 0, 0, 1, 2);
    grid->addWidget(Heading("Grösse", "Schriftgrösse"), 0, 2);
    grid->addWidget(fontDesBt_, 1, 0);
    grid->addWidget(fontNameDesLb_, 1, 1);
    grid->addWidget(fontSizeDesLb_, 1, 2);
    grid->addWidget(Heading("Schrift Skala", "Label13"), 2, 0, 1, 2);
    grid->addWidget(fontSkalaBt_, 3, 0);
    // The scale row has no size label, so its name takes columns 1 and 2.
    grid->addWidget(fontNameSkalaLb_, 3, 1, 1, 2);
    // The empty column 3 takes all spare width, so the controls stay packed on the left.
    grid->setColumnStretch(3, 1);

    auto* page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addStretch(1);

    Connect(fontDesBt_, &QToolButton::clicked, [this] { FontDesBtClick(); });
    Connect(fontSkalaBt_, &QToolButton::clicked, [this] { FontSkalaBtClick(); });
}

// Before FontsChanged has run, this leaves the labels untouched.
void LayoutPage::Refill() {
    if (fontsKnown_) ShowFonts();
}

void LayoutPage::FontsChanged() {
    fontsKnown_ = true;
    ShowFonts();
}

void LayoutPage::ShowFonts() {
    const Workspace& ws = ctx_.Ws;
    SetCaption(fontNameDesLb_, AnsiToQString(ws.DesFont.Name));
    SetCaption(fontSizeDesLb_, QString::number(ws.DesFont.Size));
    SetCaption(fontNameSkalaLb_, AnsiToQString(ws.SkalaFont.Name));
}

void LayoutPage::FontDesBtClick() {
    // On a false result the workspace font is taken as unchanged and the labels stay as they are.
    // Only the two row-label captions are rewritten, and fontsKnown_ is left alone.
    if (!chartlog::FontDesBtClick(ctx_.Ws, ctx_.Prompt)) return;
    SetCaption(fontNameDesLb_, AnsiToQString(ctx_.Ws.DesFont.Name));
    SetCaption(fontSizeDesLb_, QString::number(ctx_.Ws.DesFont.Size));
}

void LayoutPage::FontSkalaBtClick() {
    if (!chartlog::FontSkalaBtClick(ctx_.Ws, ctx_.Prompt)) return;
    SetCaption(fontNameSkalaLb_, AnsiToQString(ctx_.Ws.SkalaFont.Name));
}

}  // namespace chartlog
