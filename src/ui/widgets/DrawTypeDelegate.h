// Draws the items of the "grafische Darstellung" list: the draw type's
// picture at the item's top left, the text beside it; 32 pixels an item.
#pragma once

#include <QStyledItemDelegate>

namespace chartlog {

class DrawTypeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace chartlog
