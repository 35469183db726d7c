#include <gtest/gtest.h>

#include <random>

#include "platform/qt/FastPng.h"

using namespace chartlog;

// What the fast writer produces reads back as the same pixels, whatever the
// size and however rows repeat or change; the larger ones are written in two
// parts on two threads, joined into one stream, and the largest goes to
// deflate in several strips per part with its output grown several times.
TEST(FastPngTest, ReadsBackAsTheSamePixels) {
    std::mt19937 rng(5);
    for (QSize size :
         {QSize(1, 1), QSize(3, 2), QSize(257, 13), QSize(300, 251), QSize(2000, 400)}) {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(
                    x, y, y % 3 == 1 ? image.pixel(x, y - 1) : 0xFF000000u | (rng() & 0xFFFFFF));
        const QImage back = QImage::fromData(FastPng(image), "PNG");
        ASSERT_FALSE(back.isNull()) << size.width();
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image) << size.width();
    }
}
