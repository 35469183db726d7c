// Rows of a list as high as the font's letters reach: some faces (the
// Tahoma of the window among them) draw the dots and rings of capitals such
// as Ä, Ö, Ü and Å above the height the face declares, and a row of that
// declared height cuts them off ("RÜCKLAUF" reads "RUCKLAUF").
#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;
class QFont;

namespace chartlog {

// How far the letters of `font` draw above or below its declared height
// (the larger of the two), in pixels.
int InkOverhang(const QFont& font);
// The height a row of text in `font` needs, with room above and below for
// everything its letters draw.
int InkRowHeight(const QFont& font);

class InkRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Gives `view` rows of InkRowHeight (its font at the time of the call and
// later: the height is taken at each layout).
void FitRowsToInk(QAbstractItemView* view);

}  // namespace chartlog
