/*
 * Path helpers and file operations that take and return UTF-8 strings. ToFsPath and FromFsPath
 * convert at the boundary to std::filesystem, through UTF-16 on Windows. The name functions split
 * paths at the last platform delimiter. AtomicWriteFile writes a temporary file durably and
 * renames it over the target, so a reader sees either the old or the new content. ProgramFolder
 * and ProgramArguments return the program's location and its arguments in UTF-8.
 */
#include "platform/Files.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/Ansi.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>
// windows.h names its own DeleteFile; ours is meant here.
#undef DeleteFile
#else
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace fs = std::filesystem;

namespace chartlog {

namespace {

// On Windows ':' also counts, so "C:log.txt" splits after the drive.
bool IsDelim(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/' || c == ':';
#else
    return c == '/';
#endif
}

// Scans from the end; npos when there is no delimiter.
size_t LastDelim(std::string_view path) {
    for (size_t i = path.size(); i > 0; --i)
        if (IsDelim(path[i - 1])) return i - 1;
    return std::string_view::npos;
}

}  // namespace

fs::path ToFsPath(std::string_view path) {
#ifdef _WIN32
    const std::u16string wide = Utf8ToUtf16(path);
    return fs::path(std::wstring(wide.begin(), wide.end()));
#else
    return fs::path(std::string(path));
#endif
}

std::string FromFsPath(const fs::path& path) {
#ifdef _WIN32
    const std::wstring& wide = path.native();
    return Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
#else
    return path.native();
#endif
}

bool FileExists(std::string_view path) {
    if (path.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(ToFsPath(path), ec);
}

bool DeleteFile(std::string_view path) {
    if (path.empty()) return false;
    std::error_code ec;
    // remove returns false for a missing file, so missing and failed both give false.
    return fs::remove(ToFsPath(path), ec) && !ec;
}

namespace {

// Renames `from` over `to` in one step of the file system.
bool ReplaceByRename(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
    // Never MOVEFILE_COPY_ALLOWED: a copy is not atomic.
    return MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
#else
    // On POSIX the rename replaces an existing target in one step.
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
#endif
}

}  // namespace

bool RenameFile(std::string_view from, std::string_view to) {
    return ReplaceByRename(ToFsPath(from), ToFsPath(to));
}

std::int64_t FileSize(std::string_view path) {
    std::error_code ec;
    auto size = fs::file_size(ToFsPath(path), ec);
    // -1 for a missing file, a directory or any other error.
    return ec ? -1 : static_cast<std::int64_t>(size);
}

// Example on Windows: "C:\data\log.txt" gives "C:\data\", and ExtractFileName gives "log.txt".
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
    // A dot before the last delimiter belongs to a folder name: "a.b/c" with ".txt" becomes
    // "a.b/c.txt", while "log.csv" becomes "log.txt".
    if (dot == std::string_view::npos || (delim != std::string_view::npos && dot < delim))
        return std::string(path) + std::string(ext);
    return std::string(path.substr(0, dot)) + std::string(ext);
}

std::string IncludeTrailingPathDelimiter(std::string_view folder) {
    std::string out(folder);
    // An empty folder becomes a lone delimiter, which PathJoin avoids by checking for empty
    // itself.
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
    // Share mode 0 keeps other openers out while writing; CREATE_ALWAYS truncates.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    const char* p = content.data();
    size_t left = content.size();
    while (ok && left > 0) {
        // Each call is capped at 1 GiB because WriteFile takes a DWORD length; a zero-byte write
        // counts as failure so the loop cannot spin.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(left, 1u << 30));
        DWORD n = 0;
        ok = WriteFile(h, p, chunk, &n, nullptr) && n > 0;
        if (ok) p += n, left -= n;
    }
    // The flush puts the data on disk before the rename makes it visible.
    ok = ok && FlushFileBuffers(h);
    // The handle is closed even after a failed write or flush.
    ok = CloseHandle(h) && ok;
    return ok;
#else
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    const char* p = content.data();
    size_t left = content.size();
    while (ok && left > 0) {
        // Partial writes continue from where they stopped.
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
    // The temporary file lies next to the target, so the rename stays on one volume; the random
    // suffix keeps concurrent writers apart.
    temp += ".tmp" + std::to_string(std::random_device{}());
    std::error_code ec;
    if (!WriteDurably(temp, content)) {
        fs::remove(temp, ec);
        return false;
    }
    // On failure the target is untouched and the temporary file is removed.
    if (!ReplaceByRename(temp, target)) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

void PrepareFileWrites() {
#ifndef _WIN32
    // Otherwise writing past the file size limit would end the process; ignored, the write fails
    // with EFBIG and WriteDurably returns false.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

std::string ProgramFolder() {
#ifdef _WIN32
    // The buffer grows until the whole name fits: long paths exceed MAX_PATH.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return std::string();
        // n equal to the buffer size means the name was cut off, so the buffer doubles and the
        // call is repeated.
        if (n < name.size()) {
            name.resize(n);
            break;
        }
        name.resize(name.size() * 2);
    }
    fs::path program(name);
#else
    std::error_code ec;
    // Follows the running program's link in /proc, a Linux path; any failure gives an empty
    // string.
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::string();
#endif
    return IncludeTrailingPathDelimiter(FromFsPath(program.parent_path()));
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
#ifdef _WIN32
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // If the command line cannot be split, the code falls through to argv.
    if (wide) {
        std::vector<std::string> args;
        for (int i = 0; i < count; ++i) {
            const std::wstring arg(wide[i]);
            args.push_back(Utf16ToUtf8(std::u16string(arg.begin(), arg.end())));
        }
        LocalFree(wide);
        // The runtime may have expanded wildcards into argv: then its
        // count differs, and argv is what the program was meant to see.
        if (count == argc) return args;
    }
#endif
    // Elsewhere argv is returned byte for byte.
    return std::vector<std::string>(argv, argv + argc);
}

}  // namespace chartlog
