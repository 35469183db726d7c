/*
 * Implements the file steps that keep the PC history file whole. Replacing and copying over go
 * through a temporary ".part" file beside the target and then a rename. AppendTransaction
 * remembers the old length, so a failed append can be cut back with resize_file. HashFilePrefix
 * folds a file's first bytes through FNV-1a.
 */
#include "central/CentralFiles.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "platform/Files.h"

namespace fs = std::filesystem;

namespace chartlog {

namespace {

// Copies in 64 KiB blocks, and a short last read still writes its gcount bytes. Only the bad bit,
// not end of file, counts as a read failure. The result rests on the close, so a failed final
// flush returns false.
bool CopyFileTo(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!in || !out) return false;
    std::vector<char> buf(1 << 16);
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        std::streamsize got = in.gcount();
        if (got > 0 && !out.write(buf.data(), got)) return false;
    }
    if (in.bad()) return false;
    out.flush();
    out.close();
    return !out.fail();
}

}  // namespace

bool ReplaceFileWith(const std::string& from, const std::string& to) {
    const fs::path src = ToFsPath(from);
    const fs::path dst = ToFsPath(to);
    std::error_code ec;
    fs::rename(src, dst, ec);
    if (!ec) return true;
    // A rename cannot cross drives: copy beside the target, then rename.
    if (!fs::is_regular_file(src, ec)) return false;
    fs::path temp = dst;
    // A random suffix keeps two copies into the same folder from sharing a temp name; the temp
    // file lies beside dst so that the final rename stays on one drive.
    temp += ".part" + std::to_string(std::random_device{}());
    if (!CopyFileTo(src, temp)) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, dst, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    // The source goes only after the new file is in place; a failed remove still returns true,
    // since the target already holds the data.
    fs::remove(src, ec);
    return true;
}

bool CopyFileOver(const std::string& from, const std::string& to) {
    fs::path temp = ToFsPath(to);
    temp += ".part" + std::to_string(std::random_device{}());
    std::error_code ec;
    if (!CopyFileTo(ToFsPath(from), temp)) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, ToFsPath(to), ec);
    if (!ec) return true;
    fs::remove(temp, ec);
    return false;
}

AppendTransaction::AppendTransaction(const std::string& path) : path_(path) {
    const fs::path p = ToFsPath(path);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return;
    auto size = fs::file_size(p, ec);
    if (ec) return;
    oldSize_ = static_cast<std::int64_t>(size);
    // The last byte tells whether appended lines need a break first; if it cannot be read, the
    // file is never opened and opened_ stays false.
    if (oldSize_ > 0) {
        std::ifstream in(p, std::ios::binary);
        in.seekg(oldSize_ - 1);
        char last = 0;
        if (!in.get(last)) return;
        endsWithLf_ = last == '\n';
    }
    out_.open(p, std::ios::binary | std::ios::app);
    opened_ = static_cast<bool>(out_);
}

AppendTransaction::~AppendTransaction() {
    if (opened_ && !done_) Rollback();
}

bool AppendTransaction::Write(std::string_view bytes) {
    if (!opened_ || done_) return false;
    // written_ records whether any byte was handed to the stream, so a rollback with nothing
    // written leaves the file's length alone.
    written_ = written_ || !bytes.empty();
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out_);
}

bool AppendTransaction::Commit() {
    if (!opened_ || done_) return false;
    out_.flush();
    bool ok = static_cast<bool>(out_);
    out_.close();
    ok = ok && !out_.fail();
    if (!ok) {
        Rollback();
        return false;
    }
    done_ = true;
    return true;
}

void AppendTransaction::Rollback() {
    if (!opened_ || done_) return;
    done_ = true;
    if (out_.is_open()) {
        // Whatever is still buffered must not reach the file after the cut.
        out_.clear();
        out_.close();
    }
    // Cutting to oldSize_ removes exactly what was appended: for example, a 1000-byte file with
    // 120 bytes appended goes back to 1000 bytes.
    if (!written_) return;
    std::error_code ec;
    fs::resize_file(ToFsPath(path_), static_cast<std::uintmax_t>(oldSize_), ec);
}

bool TruncateFile(const std::string& path, std::int64_t bytes) {
    std::error_code ec;
    fs::resize_file(ToFsPath(path), static_cast<std::uintmax_t>(bytes), ec);
    return !ec;
}

bool HashFilePrefix(const std::string& path, std::int64_t bytes, std::uint64_t& hash) {
    std::ifstream in(ToFsPath(path), std::ios::binary);
    if (!in || bytes < 0) return false;
    std::uint64_t h = kFnvOffset;
    std::vector<char> buf(1 << 16);
    std::int64_t left = bytes;
    while (left > 0) {
        auto want = static_cast<std::streamsize>(
            std::min<std::int64_t>(left, static_cast<std::int64_t>(buf.size())));
        in.read(buf.data(), want);
        if (in.gcount() != want) return false;
        for (std::streamsize i = 0; i < want; ++i) {
            h ^= static_cast<unsigned char>(buf[static_cast<size_t>(i)]);
            h *= kFnvPrime;
        }
        left -= want;
    }
    hash = h;
    return true;
}

}  // namespace chartlog
