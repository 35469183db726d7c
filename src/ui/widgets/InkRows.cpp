#include "ui/widgets/InkRows.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <algorithm>

namespace chartlog {

int InkOverhang(const QFont& font) {
    const QFontMetrics fm(font);
    // Capitals with marks above, letters reaching furthest below.
    const QRect ink = fm.boundingRect(QStringLiteral("ÄÖÜÅÉÈÊÑÇgjpqy|"));
    const int over = std::max(0, -ink.top() - fm.ascent());
    const int under = std::max(0, ink.bottom() + 1 - fm.descent());
    return std::max(over, under);
}

int InkRowHeight(const QFont& font) {
    // The text is centred in its row: the larger overhang counts on both
    // sides, plus a pixel of air.
    return QFontMetrics(font).height() + 2 * (InkOverhang(font) + 1);
}

QSize InkRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), InkRowHeight(option.font)));
    return size;
}

void FitRowsToInk(QAbstractItemView* view) {
    view->setItemDelegate(new InkRowDelegate(view));
}

}  // namespace chartlog
