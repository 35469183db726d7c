#include "platform/qt/FastPng.h"

#include <QtEndian>
#include <algorithm>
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
    std::vector<unsigned char> Deflated;  // DeflatedBytes of it written
    size_t DeflatedBytes = 0;
    uLong Adler = 0;
    uLong RawBytes = 0;
    bool Ok = false;
};

// Filtered rows go to deflate a strip of about this many bytes at a time, so
// that they stay in the cache and no buffer of the whole picture is needed.
constexpr size_t kStripBytes = 256 << 10;
// The deflated output starts this large and doubles when full: a chart
// deflates to a small part of its raw size.
constexpr size_t kFirstOutBytes = 64 << 10;

// Deflates avail_in bytes at z.next_in with `flush`, growing `out`; false
// when zlib fails.
bool DeflateInto(z_stream& z, std::vector<unsigned char>& out, int flush) {
    for (;;) {
        if (z.avail_out == 0) {
            out.resize(std::max(kFirstOutBytes, out.size() * 2));
            z.next_out = out.data() + z.total_out;
            z.avail_out = static_cast<uInt>(out.size() - z.total_out);
        }
        const int rc = deflate(&z, flush);
        if (rc == Z_STREAM_END) return true;
        if (rc != Z_OK && rc != Z_BUF_ERROR) return false;
        // With room left over, deflate has taken all input and written all
        // this flush asks for; only the end of the stream must say so.
        if (z.avail_out > 0) return flush != Z_FINISH;
    }
}

void DeflateRows(const QImage& image, Part& part) {
    const int w = image.width();
    const size_t row = static_cast<size_t>(w) * 3;
    const int stripRows = static_cast<int>(std::max<size_t>(1, kStripBytes / (row + 1)));
    // Every byte is written before it is read: no need to clear it first.
    const auto strip =
        std::make_unique_for_overwrite<unsigned char[]>((row + 1) * static_cast<size_t>(stripRows));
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

    z_stream z{};
    // Raw deflate (negative window bits): the zlib header and check are
    // written once around all parts.
    if (deflateInit2(&z, kFastestLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    part.Adler = adler32(0, nullptr, 0);
    bool ok = true;
    for (int y = part.From; ok && y < part.To;) {
        const int rows = std::min(stripRows, part.To - y);
        unsigned char* out = strip.get();
        for (int k = 0; k < rows; ++k, ++y) {
            toRgb(y, cur);
            *out++ = kUpFilter;
            for (size_t i = 0; i < row; ++i) *out++ = static_cast<unsigned char>(cur[i] - prev[i]);
            prev.swap(cur);
        }
        const auto bytes = static_cast<uInt>(out - strip.get());
        part.Adler = adler32(part.Adler, strip.get(), bytes);
        part.RawBytes += bytes;
        z.next_in = strip.get();
        z.avail_in = bytes;
        const int flush = y < part.To ? Z_NO_FLUSH : part.Last ? Z_FINISH : Z_FULL_FLUSH;
        ok = DeflateInto(z, part.Deflated, flush) && z.avail_in == 0;
    }
    part.Ok = ok;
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
        deflated.append(reinterpret_cast<const char*>(part.Deflated.data()),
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
