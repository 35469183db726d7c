/*
 * A single-selection list that accepts drags only from sources its AcceptsDragFrom callback
 * approves. It reports a drop's y to Dropped instead of inserting anything itself.
 */
#include "ui/widgets/ViewObjectList.h"

#include <QDragEnterEvent>
#include <QDropEvent>

namespace chartlog {

ViewObjectList::ViewObjectList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // A copy action: a move would make the view remove the dragged item
    // itself after the drop.
    setDefaultDropAction(Qt::CopyAction);
    setDropIndicatorShown(true);
}

void ViewObjectList::dragEnterEvent(QDragEnterEvent* event) {
    // Without the callback set, no drag is ever accepted; the action is forced to copy at every
    // check.
    if (AcceptsDragFrom && AcceptsDragFrom(event->source())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ViewObjectList::dragMoveEvent(QDragMoveEvent* event) {
    if (AcceptsDragFrom && AcceptsDragFrom(event->source())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ViewObjectList::dropEvent(QDropEvent* event) {
    if (!AcceptsDragFrom || !AcceptsDragFrom(event->source())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The base dropEvent is not called, so the list changes only if Dropped changes it.
    if (Dropped) Dropped(event->position().toPoint().y());
}

}  // namespace chartlog
