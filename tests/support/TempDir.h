// A temporary folder removed with its content at the end of a test, and
// small helpers to write and read whole files. Paths are UTF-8 texts, as
// the program keeps them, and reach the system as the program's do.
#pragma once

#include <filesystem>
#include <string>

namespace chartlog::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Full path of `name` inside the folder.
    std::string File(const std::string& name) const;

private:
    std::filesystem::path path_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

}  // namespace chartlog::test
