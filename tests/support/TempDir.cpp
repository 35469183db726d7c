/*
 * Makes a uniquely named folder under the system temporary directory and removes it with all its
 * content on destruction, ignoring any error; the file helpers read and write whole files in
 * binary, with UTF-8 path texts passed through ToFsPath.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/Files.h"

namespace chartlog::test {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    // Up to 100 random names are tried; create_directory gives false for a name that already
    // exists, so a clash only draws again.
    for (int i = 0; i < 100; ++i) {
        auto p = base / ("chartlog-test-" + std::to_string(rd()));
        if (std::filesystem::create_directory(p)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::File(const std::string& name) const {
    return FromFsPath(path_ / ToFsPath(name));
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(ToFsPath(path), std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(ToFsPath(path), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace chartlog::test
