// A PNG of a painted image, written for speed rather than size: 8-bit RGB,
// every row with the "Up" filter (a chart repeats most rows from the one
// above) and zlib's fastest level, a large picture in two halves deflated
// on two threads. Several times faster than Qt's writer, whose adaptive
// filtering tries every filter on every row.
#pragma once

#include <QByteArray>
#include <QImage>

namespace chartlog {

QByteArray FastPng(const QImage& image);

}  // namespace chartlog
