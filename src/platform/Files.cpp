#include "platform/Files.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/Ansi.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace fs = std::filesystem;

namespace chartlog {

namespace {

bool IsDelim(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/' || c == ':';
#else
    return c == '/';
#endif
}

size_t LastDelim(std::string_view path) {
    for (size_t i = path.size(); i > 0; --i)
        if (IsDelim(path[i - 1])) return i - 1;
    return std::string_view::npos;
}

}  // namespace

fs::path ToFsPath(std::string_view ansiPath) {
#ifdef _WIN32
    return fs::path(AnsiToUtf16(ansiPath));
#else
    std::string utf8 = AnsiToUtf8(ansiPath);
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
#endif
}

std::string FromFsPath(const fs::path& path) {
    std::u8string u = path.u8string();
    return Utf8ToAnsi(std::string(u.begin(), u.end()));
}

bool FileExists(std::string_view path) {
    if (path.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(ToFsPath(path), ec);
}

bool DeleteFile(std::string_view path) {
    if (path.empty()) return false;
    std::error_code ec;
    return fs::remove(ToFsPath(path), ec) && !ec;
}

bool RenameFile(std::string_view from, std::string_view to) {
    std::error_code ec;
    fs::rename(ToFsPath(from), ToFsPath(to), ec);
    return !ec;
}

std::int64_t FileSize(std::string_view path) {
    std::error_code ec;
    auto size = fs::file_size(ToFsPath(path), ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

std::string ExtractFilePath(std::string_view path) {
    size_t i = LastDelim(path);
    return i == std::string_view::npos ? std::string() : std::string(path.substr(0, i + 1));
}

std::string ExtractFileName(std::string_view path) {
    size_t i = LastDelim(path);
    return std::string(i == std::string_view::npos ? path : path.substr(i + 1));
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
    size_t delim = LastDelim(path);
    size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (delim != std::string_view::npos && dot < delim))
        return std::string(path) + std::string(ext);
    return std::string(path.substr(0, dot)) + std::string(ext);
}

std::string IncludeTrailingPathDelimiter(std::string_view folder) {
    std::string out(folder);
    if (out.empty() || !IsDelim(out.back())) out += kPathDelim;
    return out;
}

std::string PathJoin(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    return IncludeTrailingPathDelimiter(folder) + std::string(name);
}

namespace {

// Writes the whole content to a new file and forces it to the disk.
bool WriteDurably(const fs::path& file, std::string_view content) {
#ifdef _WIN32
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.flush();
    return static_cast<bool>(out);
#else
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    const char* p = content.data();
    size_t left = content.size();
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) p += n, left -= static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
#endif
}

}  // namespace

bool AtomicWriteFile(std::string_view path, std::string_view content) {
    fs::path target = ToFsPath(path);
    fs::path temp = target;
    temp += ".tmp" + std::to_string(std::random_device{}());
    std::error_code ec;
    if (!WriteDurably(temp, content)) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace chartlog
