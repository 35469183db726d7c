/*
 * Shows a Listing as lines in a monospaced list inside a resizable window. SetListing replaces the
 * caption, lines and selection, then lets FitWidth widen the window for the longest line. Execute
 * fills the list and runs the dialog modally. Because the same dialog object is reused, its size
 * and place carry over between showings.
 */
#include "ui/dialogs/TextDialog.h"

#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/QtText.h"
#include "ui/ControlNames.h"

namespace chartlog {

TextDialog::TextDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ShowTextF"));
    setWindowTitle(QStringLiteral("Textanzeige"));
    setSizeGripEnabled(true);
    ListBox = new QListWidget(this);
    NameControl(ListBox, "ListBox", QStringLiteral("ListBox"));
    QFont mono(QStringLiteral("Courier New"));
    // The TypeWriter hint makes a monospaced fallback be chosen if the named face is missing.
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(13);
    ListBox->setFont(mono);
    // Every line shares one font, so uniform item sizes let the list skip measuring each item.
    ListBox->setUniformItemSizes(true);
    OKBt = new QPushButton(QStringLiteral("OK"), this);
    NameControl(OKBt, "OKBt", OKBt->text());
    connect(OKBt, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox);
    layout->addWidget(OKBt, 0, Qt::AlignHCenter);
    resize(344, 442);
}

void TextDialog::SetListing(const Listing& listing) {
    setWindowTitle(AnsiToQString(listing.Caption));
    ListBox->clear();
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(listing.Lines.size()));
    for (const std::string& l : listing.Lines) lines.append(AnsiToQString(l));
    ListBox->addItems(lines);
    FitWidth(lines);
    // A Selected of -1, or one past the lines, clears the current row and the selection so that
    // nothing is left over from the previous listing. A valid row is scrolled to the top.
    if (listing.Selected >= 0 && listing.Selected < ListBox->count()) {
        ListBox->setCurrentRow(listing.Selected);
        ListBox->scrollToItem(ListBox->item(listing.Selected), QAbstractItemView::PositionAtTop);
    } else {
        ListBox->setCurrentRow(-1);
        ListBox->clearSelection();
    }
}

void TextDialog::FitWidth(const QStringList& lines) {
    const QFontMetrics fm(ListBox->font());
    int widest = 0;
    for (const QString& l : lines) widest = std::max(widest, fm.horizontalAdvance(l));
    // The list's frame, its scroll bar and the item's margins beside the text.
    const QMargins outer = layout()->contentsMargins();
    // Example: a 400 px widest line, outer margins 9+9, a 1 px frame and a 16 px scroll bar give
    // 400+18+2+16+12 = 448.
    const int margins = outer.left() + outer.right() + 2 * ListBox->frameWidth() +
                        ListBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12;
    int wanted = widest + margins;
    // The width is capped at nine tenths of the screen's available width, for example 1728 on a
    // 1920 px screen. The window only ever grows here and is never shrunk.
    if (const QScreen* screen = this->screen())
        wanted = std::min(wanted, screen->availableGeometry().width() * 9 / 10);
    // Wider when the lines need it; a size the user chose stays otherwise.
    if (wanted > width()) resize(wanted, height());
}

void TextDialog::Execute(const Listing& listing) {
    SetListing(listing);
    exec();
}

}  // namespace chartlog
