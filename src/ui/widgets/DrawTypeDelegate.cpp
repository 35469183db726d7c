/*
 * Paints each list item as the draw-type picture of its row over the selection or base colour,
 * with the item's display text to its right. Every item is sized to the picture's height.
 */
#include "ui/widgets/DrawTypeDelegate.h"

#include <QPainter>

#include "ui/widgets/Pictures.h"

namespace chartlog {

void DrawTypeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    painter->save();
    painter->fillRect(r, selected ? pal.highlight() : pal.base());
    // The row number is the draw type; rows past 3 get a blank picture.
    painter->drawPixmap(r.topLeft(), DrawTypePicture(index.row()));
    // The text's cell begins halfway down the item.
    painter->setPen(selected ? pal.highlightedText().color() : pal.text().color());
    painter->setFont(option.font);
    const int x = r.left() + kDrawTypePictureSize + 2;
    // Example: a 32-pixel item with top 0 has bottom 31, so y is 15 and the text cell spans 17
    // pixel rows; x leaves the 32-pixel picture plus 2 pixels of gap.
    const int y = r.top() + (r.bottom() - r.top()) / 2;
    painter->drawText(QRect(x, y, r.right() - x, r.bottom() - y + 1), Qt::AlignLeft | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize DrawTypeDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // The height is the picture's alone, whatever the font asks for; the width adds the picture
    // and the gap to the text's own width.
    return {s.width() + kDrawTypePictureSize + 2, kDrawTypePictureSize};
}

}  // namespace chartlog
