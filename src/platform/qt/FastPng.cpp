#include "platform/qt/FastPng.h"

#include <QtEndian>
#include <cstdint>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include <zlib.h>

namespace chartlog {

namespace {

constexpr int kUpFilter = 2;
constexpr int kFastestLevel = 1;
constexpr qint64 kSplitPixels = 1 << 16;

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
    const auto* bytes = reinterpret_cast<const Bytef*>(out.constData() + start);
    AppendBigEndian(out, static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), bytes,
                                                          static_cast<uInt>(out.size() - start))));
}

// The rows [from, to) of the image, each as the filter byte and the
// differences to the row above, deflated on their own: a part that is not
// the last ends on a full flush, so the parts join into one stream.
struct Part {
    Part(int from, int to, bool last) : From(from), To(to), Last(last) {}
    int From, To;
    bool Last;
    std::unique_ptr<unsigned char[]> Deflated;  // DeflatedBytes of it written
    size_t DeflatedBytes = 0;
    uLong Adler = 0;
    uLong RawBytes = 0;
    bool Ok = false;
};

void DeflateRows(const QImage& image, Part& part) {
    const int w = image.width();
    const size_t row = static_cast<size_t>(w) * 3;
    const size_t rawBytes = (row + 1) * static_cast<size_t>(part.To - part.From);
    // Every byte is written below: no need to clear it first.
    const auto raw = std::make_unique_for_overwrite<unsigned char[]>(rawBytes);
    std::vector<unsigned char> prev(row, 0), cur(row);
    auto toRgb = [&](int y, std::vector<unsigned char>& out) {
        const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out[3 * x] = static_cast<unsigned char>(qRed(px[x]));
            out[3 * x + 1] = static_cast<unsigned char>(qGreen(px[x]));
            out[3 * x + 2] = static_cast<unsigned char>(qBlue(px[x]));
        }
    };
    if (part.From > 0) toRgb(part.From - 1, prev);
    unsigned char* out = raw.get();
    for (int y = part.From; y < part.To; ++y) {
        toRgb(y, cur);
        *out++ = kUpFilter;
        for (size_t i = 0; i < row; ++i) *out++ = static_cast<unsigned char>(cur[i] - prev[i]);
        prev.swap(cur);
    }
    part.RawBytes = static_cast<uLong>(rawBytes);
    part.Adler = adler32(adler32(0, nullptr, 0), raw.get(), static_cast<uInt>(rawBytes));

    z_stream z{};
    // Raw deflate (negative window bits): the zlib header and check are
    // written once around all parts.
    if (deflateInit2(&z, kFastestLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    const size_t room = deflateBound(&z, static_cast<uLong>(rawBytes)) + 16;
    part.Deflated = std::make_unique_for_overwrite<unsigned char[]>(room);
    z.next_in = raw.get();
    z.avail_in = static_cast<uInt>(rawBytes);
    z.next_out = part.Deflated.get();
    z.avail_out = static_cast<uInt>(room);
    const int rc = deflate(&z, part.Last ? Z_FINISH : Z_FULL_FLUSH);
    part.Ok = (part.Last ? rc == Z_STREAM_END : rc == Z_OK) && z.avail_in == 0;
    part.DeflatedBytes = z.total_out;
    deflateEnd(&z);
}

}  // namespace

QByteArray FastPng(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    // A picture of a window's size in two halves, one on another thread.
    const bool split = h >= 2 && static_cast<qint64>(w) * h >= kSplitPixels &&
                       std::thread::hardware_concurrency() > 1;
    std::vector<Part> parts;
    parts.reserve(2);
    if (split) {
        parts.emplace_back(0, h / 2, false);
        parts.emplace_back(h / 2, h, true);
        // A part whose memory ran out stays not Ok; jthread joins however
        // this thread's part ends.
        std::jthread other([&] {
            try {
                DeflateRows(image, parts[1]);
            } catch (const std::bad_alloc&) {
            }
        });
        DeflateRows(image, parts[0]);
    } else {
        parts.emplace_back(0, h, true);
        DeflateRows(image, parts[0]);
    }
    QByteArray deflated("\x78\x01", 2);  // deflate, 32 KiB window, fastest
    uLong adler = adler32(0, nullptr, 0);
    for (const Part& part : parts) {
        if (!part.Ok) throw std::bad_alloc();  // zlib fails for want of memory only
        deflated.append(reinterpret_cast<const char*>(part.Deflated.get()),
                        static_cast<qsizetype>(part.DeflatedBytes));
        adler = adler32_combine(adler, part.Adler, static_cast<z_off_t>(part.RawBytes));
    }
    AppendBigEndian(deflated, static_cast<std::uint32_t>(adler));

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
