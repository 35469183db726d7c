// Draws packaging/chartlog.svg into the Windows icon packaging/chartlog.ico:
// 16 to 48 pixels as 32-bit bitmaps (every Windows and NSIS read those), 256
// as PNG. Built and run by tools/windows/make-icon.sh.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>
#include <vector>

namespace {

// Put16 and Put32 append the value as little-endian bytes whatever the host byte order is.
void Put16(QByteArray& b, quint16 v) {
    v = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&v), 2);
}

void Put32(QByteArray& b, quint32 v) {
    v = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&v), 4);
}

// Builds one bitmap icon entry: a 40-byte header, bottom-up 32-bit pixel rows, then a 1-bit AND
// mask. Only the width is read, so the image must be square.
QByteArray Bitmap(const QImage& img) {
    const int n = img.width();
    QByteArray b;
    Put32(b, 40);  // BITMAPINFOHEADER; the height counts the mask too
    Put32(b, n);
    // The doubled height covers pixel and mask rows, so 16 pixels writes 32.
    Put32(b, 2 * n);
    Put16(b, 1);
    Put16(b, 32);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x) Put32(b, img.pixel(x, y));  // BGRA in memory
    // Mask rows are padded to 4 bytes: n=24 gives ((24+31)/32)*4 = 4 bytes, and n=48 gives 8.
    const int maskRow = ((n + 31) / 32) * 4;
    for (int y = n - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < n; ++x)
            if (qAlpha(img.pixel(x, y)) == 0) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        b.append(row);
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-icon IN.svg OUT.ico\n");
        // Exit code 2 means bad usage; 1 means an invalid SVG or a failed write.
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) return 1;
    const int sizes[] = {16, 24, 32, 48, 256};
    std::vector<QByteArray> images;
    for (int n : sizes) {
        QImage img(n, n, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The whole SVG is scaled to the n-by-n image.
        svg.render(&p);
        p.end();
        if (n < 256) {
            images.push_back(Bitmap(img));
        } else {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            img.save(&buffer, "PNG");
            images.push_back(png);
        }
    }
    QByteArray ico;
    Put16(ico, 0);
    Put16(ico, 1);
    Put16(ico, quint16(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image: five images give
    // 86.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int n = sizes[i];
        // A width or height byte of 0 stands for 256.
        ico.append(char(n >= 256 ? 0 : n));
        ico.append(char(n >= 256 ? 0 : n));
        ico.append('\0');
        ico.append('\0');
        Put16(ico, 1);
        Put16(ico, 32);
        Put32(ico, quint32(images[i].size()));
        Put32(ico, offset);
        offset += quint32(images[i].size());
    }
    // Images are appended in directory order, so each stored offset matches.
    for (const QByteArray& image : images) ico.append(image);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(ico) != ico.size()) return 1;
    return 0;
}
