/*
 * Formats history lines into an in-memory buffer and writes them to a ".part" file beside the
 * target in blocks of about 1 MiB. Commit flushes, closes and renames that file over the target.
 * Numeric and State both start with Begin, which writes the date, time and name fields and reuses
 * the date text within a day. A writer destroyed without Commit closes and deletes its partial
 * file.
 */
#include "demogen/HistoryWriter.h"

#include <cmath>
#include <stdexcept>

#include "platform/Convert.h"
#include "platform/Files.h"

namespace chartlog::gen {

namespace {

constexpr size_t kBufferSize = 1 << 20;

// Collects digits in reverse, then emits them backwards; minDigits pads with leading zeros, so 7
// with 2 gives "07". Twenty-four places hold any 64-bit value.
void AppendUnsigned(std::string& out, unsigned long long v, int minDigits = 1) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0 || n < minDigits);
    while (n > 0) out.push_back(digits[--n]);
}

std::FILE* OpenForWriting(const std::string& path) {
#ifdef _WIN32
    return _wfopen(ToFsPath(path).c_str(), L"wb");
#else
    return std::fopen(ToFsPath(path).c_str(), "wb");
#endif
}

}  // namespace

void AppendFixed(std::string& out, double value, int decimals) {
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // The value is rounded once after scaling: 3.05 with 2 decimals gives 305, written "3" "."
    // "05". A small negative such as -0.04 with 1 decimal rounds to 0 and is written "0.0", with
    // no sign.
    const long long scaled = std::llround(value * scale);
    if (scaled < 0) out.push_back('-');
    const unsigned long long magnitude =
        scaled < 0 ? 0ull - static_cast<unsigned long long>(scaled) : scaled;
    const auto unit = static_cast<unsigned long long>(scale);
    AppendUnsigned(out, magnitude / unit);
    if (decimals > 0) {
        out.push_back('.');
        AppendUnsigned(out, magnitude % unit, decimals);
    }
}

HistoryFileWriter::HistoryFileWriter(std::string path, const FormatSettings& fs)
    : fs_(fs), path_(std::move(path)), temp_(path_ + ".part") {
    file_ = OpenForWriting(temp_);
    if (file_ == nullptr) throw std::runtime_error("cannot write " + temp_);
    // The spare room beyond kBufferSize lets the line that crosses the threshold be appended
    // before Flush without a reallocation.
    buf_.reserve(kBufferSize + 256);
}

HistoryFileWriter::~HistoryFileWriter() {
    if (file_ != nullptr) {
        std::fclose(file_);
        DeleteFile(temp_);
    }
}

void HistoryFileWriter::Begin(Seconds wall, std::string_view name) {
    const Seconds day = wall / 86400;
    // day_ starts at -1, so the first line always formats its date; later lines on the same day
    // reuse dayText_.
    if (day != day_) {
        day_ = day;
        dayText_ = DateToStr(WallToDateTime(day * 86400), fs_);
        dayText_.push_back(' ');
    }
    buf_ += dayText_;
    // Seconds into the day: 45296 becomes 12, 34 and 56, written with the separator of the chosen
    // conventions.
    const auto secs = static_cast<unsigned>(wall - day * 86400);
    AppendUnsigned(buf_, secs / 3600, 2);
    buf_.push_back(fs_.TimeSeparator);
    AppendUnsigned(buf_, secs / 60 % 60, 2);
    buf_.push_back(fs_.TimeSeparator);
    AppendUnsigned(buf_, secs % 60, 2);
    buf_.push_back(';');
    buf_ += name;
    buf_.push_back(';');
}

void HistoryFileWriter::Numeric(Seconds wall, std::string_view name, double value, int decimals) {
    Begin(wall, name);
    AppendFixed(buf_, value, decimals);
    buf_ += ";\r\n";
    ++lines_;
    if (buf_.size() >= kBufferSize) Flush();
}

void HistoryFileWriter::State(Seconds wall, std::string_view name, int state) {
    Begin(wall, name);
    // The state is written twice, as the value and again inside "(n)".
    AppendUnsigned(buf_, static_cast<unsigned>(state));
    buf_ += ";(";
    AppendUnsigned(buf_, static_cast<unsigned>(state));
    buf_ += ")\r\n";
    ++lines_;
    if (buf_.size() >= kBufferSize) Flush();
}

void HistoryFileWriter::Flush() {
    // A short write throws while file_ is still open, so the destructor can still close and remove
    // the partial file.
    if (!buf_.empty() && std::fwrite(buf_.data(), 1, buf_.size(), file_) != buf_.size())
        throw std::runtime_error("cannot write " + temp_);
    buf_.clear();
}

void HistoryFileWriter::Commit() {
    Flush();
    // The close result is checked because buffered data can still fail to write at close. file_ is
    // cleared at once so the destructor does not close it again. On any failure, the temporary
    // file is removed before the throw.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed || !RenameFile(temp_, path_)) {
        DeleteFile(temp_);
        throw std::runtime_error("cannot write " + path_);
    }
}

}  // namespace chartlog::gen
