// A history file's length, the hash of a byte range, its byte-order mark.
#include "model/history/HistFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/Files.h"

namespace chartlog {

std::int64_t HistFileSize(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p = ToFsPath(path);
    // An empty path or a directory gives -1. The probe stream also gives -1 for a file that cannot
    // be opened, even when its size is known.
    if (path.empty() || std::filesystem::is_directory(p, ec)) return -1;
    std::ifstream probe(p, std::ios::binary);
    const auto size = std::filesystem::file_size(p, ec);
    return !probe || ec ? -1 : static_cast<std::int64_t>(size);
}

bool HashFileRange(const std::string& path, std::int64_t from, std::int64_t to,
                   std::uint64_t& hash) {
    std::ifstream in(ToFsPath(path), std::ios::binary);
    if (!in || from > to) return false;
    // When from equals to, the buffer is empty and the result is the FNV offset basis, the hash of
    // no bytes.
    std::vector<char> buf(static_cast<size_t>(to - from));
    in.seekg(from);
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    // A range that runs past the end reads short and fails, so a file shorter than `to` never
    // yields a hash.
    if (in.gcount() != static_cast<std::streamsize>(buf.size())) return false;
    hash = 14695981039346656037ull;  // FNV-1a
    for (char c : buf) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return true;
}

std::int64_t BomLength(std::istream& in) {
    char head[3] = {};
    in.read(head, sizeof head);
    const bool bom = in.gcount() == sizeof head && std::string_view(head, sizeof head) == kUtf8Bom;
    // A file under three bytes sets the stream's end and fail flags; without clearing them the
    // seek back to the start would fail.
    in.clear();
    in.seekg(0);
    return bom ? static_cast<std::int64_t>(kUtf8Bom.size()) : 0;
}

}  // namespace chartlog
