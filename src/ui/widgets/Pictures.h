// The pictures of the "Objekte" page, drawn in code: one 32 x 32 picture per
// draw type of the "grafische Darstellung" list, and the speed buttons'.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace chartlog {

constexpr int kDrawTypePictureSize = 32;

// 0 a line, 1 a step line, 2 value blocks from below, 3 value blocks from
// above; anything else an empty picture.
QPixmap DrawTypePicture(int index);

QIcon AddToViewIcon();  // an arrow into the view list
QIcon MoveUpIcon();
QIcon MoveDownIcon();
QIcon DeleteIcon();

}  // namespace chartlog
