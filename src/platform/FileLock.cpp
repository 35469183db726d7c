/*
 * Takes an exclusive lock between processes. Acquire opens or creates the lock file, then retries
 * TryOnce every 20 ms until it succeeds or waitMs has passed. Release unlocks and closes. Windows
 * locks the file's first byte with LockFileEx; elsewhere flock locks the whole descriptor.
 */
#include "platform/FileLock.h"

#include <chrono>
#include <thread>

#include "platform/Files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace chartlog {

FileLock::~FileLock() {
    Release();
}

FileLock::Result FileLock::Acquire(const std::string& path, int waitMs) {
    // A second Acquire first drops the handle and the lock of the first.
    Release();
    const auto file = ToFsPath(path);
#ifdef _WIN32
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return Result::NoFile;
    handle_ = h;
#else
    // O_CLOEXEC keeps child processes from inheriting the descriptor and so holding the flock.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return Result::NoFile;
#endif
    // With waitMs 0 or below, TryOnce runs exactly once.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!TryOnce()) {
        if (std::chrono::steady_clock::now() >= end) {
            Release();
            return Result::Busy;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    held_ = true;
    return Result::Taken;
}

bool FileLock::TryOnce() {
#ifdef _WIN32
    OVERLAPPED at{};
    return LockFileEx(static_cast<HANDLE>(handle_),
                      LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
#else
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
        // An interrupted call is retried; a lock held elsewhere returns false.
        if (errno != EINTR) return false;
    }
#endif
}

void FileLock::Release() {
#ifdef _WIN32
    if (handle_) {
        if (held_) {
            OVERLAPPED at{};
            UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &at);
        }
        CloseHandle(static_cast<HANDLE>(handle_));
        handle_ = nullptr;
    }
#else
    if (fd_ >= 0) {
        ::close(fd_);  // releases the flock
        fd_ = -1;
    }
#endif
    held_ = false;
}

}  // namespace chartlog
