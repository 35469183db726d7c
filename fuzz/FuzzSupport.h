// What the reader fuzz targets share: a prompter that answers every box and
// dialog without a window, and a scratch file that holds the input, since
// the readers read files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/Prompter.h"

namespace chartlog::fuzz {

class NullPrompter : public Prompter {
public:
    ModalResult MessageBox(MsgType, const std::string&, int) override { return ModalResult::OK; }
};

// A file of this process in the temporary folder, rewritten for each input.
inline std::string ScratchFile(const char* name) {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("chartlog-fuzz-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return (dir / name).string();
}

inline std::string WriteScratch(const char* name, const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchFile(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// Stops the run with a message; libFuzzer saves the input as a finding.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace chartlog::fuzz
