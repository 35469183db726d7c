// File steps of the refresh that must never leave the PC history file half
// written: replacing it by the downloaded copy, and appending to it.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace chartlog {

// The line break the merge writes after each line: the history format's
// carriage return and line feed, on every system.
inline constexpr std::string_view kLineBreak = "\r\n";

// Moves `from` over `to` in one step, so `to` is either the old or the new
// file. Where the two lie on different drives the copy goes to a temporary
// file beside `to` first. False (and `to` untouched) when it fails.
bool ReplaceFileWith(const std::string& from, const std::string& to);

// Copies `from` over `to` so that `to` is either its old self or the whole
// copy: written beside it, flushed, then renamed into place. False (and
// `to` untouched) when it fails.
bool CopyFileOver(const std::string& from, const std::string& to);

// Appends to an existing file so that it ends up either with everything
// appended or as it was: any failed write, flush or close truncates it back
// to its old length.
class AppendTransaction {
public:
    explicit AppendTransaction(const std::string& path);
    ~AppendTransaction();
    AppendTransaction(const AppendTransaction&) = delete;
    AppendTransaction& operator=(const AppendTransaction&) = delete;

    // False when the file could not be opened for appending.
    bool Opened() const { return opened_; }
    // Whether the file ends with a line feed (or is empty).
    bool EndsWithLineFeed() const { return endsWithLf_; }
    // Its length when it was opened.
    std::int64_t OldSize() const { return oldSize_; }
    bool Write(std::string_view bytes);
    // Flushes and closes; on failure the appended bytes are removed again.
    bool Commit();
    void Rollback();

private:
    std::string path_;
    std::ofstream out_;
    std::int64_t oldSize_ = -1;
    bool opened_ = false;
    bool endsWithLf_ = true;
    bool done_ = false;
    bool written_ = false;
};

// Cuts a file to its first `bytes` bytes; false when it cannot.
bool TruncateFile(const std::string& path, std::int64_t bytes);

// FNV-1a (64 bit): its start value and prime.
inline constexpr std::uint64_t kFnvOffset = 1469598103934665603ULL;
inline constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

// FNV-1a hash of the first `bytes` bytes of a file; false when the file is
// shorter or cannot be read.
bool HashFilePrefix(const std::string& path, std::int64_t bytes, std::uint64_t& hash);

}  // namespace chartlog
