/*
 * Fills a FileStamp from one open handle, so size, volume, identity and write time all describe
 * the same file even if a rename replaces the path meanwhile. Any failure (empty path, no such
 * file, a directory, or a failed query) leaves the defaults, whose Size of -1 makes Exists()
 * false.
 */
#include "platform/FileStamp.h"

#include <string>

#include "platform/Files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace chartlog {

#ifdef _WIN32

FileStamp StampFile(std::string_view path) {
    FileStamp stamp;
    if (path.empty()) return stamp;
    // Shared for everything, so the control program writing it and a
    // rename over it are never in the way.
    HANDLE h = CreateFileW(ToFsPath(path).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return stamp;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(h, &info) &&
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        stamp.Size = static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) |
                                               info.nFileSizeLow);
        stamp.Volume = info.dwVolumeSerialNumber;
        stamp.Index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
        const std::uint64_t ticks = (std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                    info.ftLastWriteTime.dwLowDateTime;
        // FILETIME counts 100 ns intervals, so this gives nanoseconds; its epoch differs from the
        // POSIX branch, so stamps from the two platforms are not comparable.
        stamp.WrittenNs = static_cast<std::int64_t>(ticks * 100);
    }
    CloseHandle(h);
    return stamp;
}

#else

FileStamp StampFile(std::string_view path) {
    FileStamp stamp;
    if (path.empty()) return stamp;
    const int fd = ::open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return stamp;
    struct stat st {};
    // S_ISREG refuses directories and devices, as the Windows branch refuses folders.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        stamp.Size = static_cast<std::int64_t>(st.st_size);
        stamp.Volume = static_cast<std::uint64_t>(st.st_dev);
        stamp.Index = static_cast<std::uint64_t>(st.st_ino);
        // Seconds and nanoseconds combine into one count, so writes within the same second still
        // differ.
        stamp.WrittenNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 +
                          static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    }
    ::close(fd);
    return stamp;
}

#endif

}  // namespace chartlog
