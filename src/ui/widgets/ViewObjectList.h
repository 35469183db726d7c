// The list of view objects: its items can be dragged within it, and a drop
// hands its point to the page, which decides where the item goes (Qt's own
// move is not used).
#pragma once

#include <QListWidget>
#include <functional>

namespace chartlog {

class ViewObjectList : public QListWidget {
public:
    explicit ViewObjectList(QWidget* parent = nullptr);

    // Whether a drag from `source` may be dropped here.
    std::function<bool(const QObject* source)> AcceptsDragFrom;
    // A drop at `y` in the list's coordinates.
    std::function<void(int y)> Dropped;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}  // namespace chartlog
