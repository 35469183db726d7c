// An exclusive lock between processes on a lock file: the refreshes of one
// PC history file by the window and by a scheduled `chartlog --refresh`
// take turns. The system releases it when its holder ends, however it ends;
// the lock file itself stays (removing it would let two holders in).
#pragma once

#include <cstdint>
#include <string>

namespace chartlog {

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Result {
        Taken,
        Busy,    // another holder kept it for all of the wait
        NoFile,  // the lock file cannot be opened or created
    };
    // Takes the lock on `path` (creating the file when missing), waiting up
    // to `waitMs` for another holder.
    Result Acquire(const std::string& path, int waitMs);
    void Release();
    bool Held() const { return held_; }

private:
    bool TryOnce();

#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
    bool held_ = false;
};

}  // namespace chartlog
