#include "platform/qt/FastPng.h"

#include <QtEndian>
#include <array>
#include <cstdint>
#include <vector>

namespace chartlog {

namespace {

constexpr int kUpFilter = 2;
constexpr int kFastestLevel = 1;

const std::array<std::uint32_t, 256>& CrcTable() {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t Crc32(const char* p, qsizetype n) {
    const auto& table = CrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < n; ++i)
        c = table[(c ^ static_cast<unsigned char>(p[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void AppendBigEndian(QByteArray& out, std::uint32_t v) {
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

// Length, type, data and the CRC of type and data.
void AppendChunk(QByteArray& out, const char* type, const QByteArray& data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    AppendBigEndian(out, Crc32(out.constData() + start, out.size() - start));
}

}  // namespace

QByteArray FastPng(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const size_t row = static_cast<size_t>(w) * 3;
    QByteArray raw(static_cast<qsizetype>((row + 1) * static_cast<size_t>(h)), Qt::Uninitialized);
    std::vector<unsigned char> prev(row, 0), cur(row);
    auto* out = reinterpret_cast<unsigned char*>(raw.data());
    for (int y = 0; y < h; ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            cur[3 * x] = static_cast<unsigned char>(qRed(px[x]));
            cur[3 * x + 1] = static_cast<unsigned char>(qGreen(px[x]));
            cur[3 * x + 2] = static_cast<unsigned char>(qBlue(px[x]));
        }
        *out++ = kUpFilter;
        for (size_t i = 0; i < row; ++i) *out++ = static_cast<unsigned char>(cur[i] - prev[i]);
        prev.swap(cur);
    }
    // qCompress gives the uncompressed length in four bytes, then exactly
    // the zlib stream PNG wants.
    QByteArray deflated = qCompress(raw, kFastestLevel);
    deflated.remove(0, 4);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    AppendBigEndian(header, static_cast<std::uint32_t>(w));
    AppendBigEndian(header, static_cast<std::uint32_t>(h));
    header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no interlace
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", deflated);
    AppendChunk(png, "IEND", QByteArray());
    return png;
}

}  // namespace chartlog
