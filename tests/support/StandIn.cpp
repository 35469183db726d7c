#include "support/StandIn.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace chartlog::test {

namespace {

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

StandIn::StandIn(double stallSeconds) {
    // The process locale may write a decimal comma (a Qt application sets
    // it from the environment); the stand-in reads a point.
    char stall[32];
    const auto written = std::to_chars(stall, stall + sizeof stall, stallSeconds);
    std::filesystem::create_directory(dir_.Path() / "central");
    const char* python = std::getenv("CHARTLOG_PYTHON");
    const std::string args =
        Quote(std::string(CHARTLOG_SOURCE_DIR) + "/tools/standin/standin.py") + " --root " +
        Quote(Root()) + " --log " + Quote(dir_.File("requests.log")) + " --headers-log " +
        Quote(dir_.File("headers.log")) + " --control " + Quote(dir_.File("control")) +
        " --stall-seconds " + std::string(stall, written.ptr) + " --exit-with-parent";
#ifdef _WIN32
    // Under Wine the stand-in is a Linux program, which gets none of our
    // handles: its port comes through a file instead of a pipe.
    const std::string portFile = dir_.File("port");
    const std::string cmd =
        Quote(python ? python : "python") + " " + args + " --port-file " + Quote(portFile);
    std::wstring wide(
        static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, cmd.c_str(), -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, cmd.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &si, &pi))
        throw std::runtime_error("cannot start the stand-in central unit: " + cmd);
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (port_ <= 0 && std::chrono::steady_clock::now() < end) {
        std::ifstream in(portFile);
        if (!(in >> port_)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (port_ <= 0) throw std::runtime_error("the stand-in central unit did not start: " + cmd);
#else
    const std::string cmd = "exec " + std::string(python ? python : "python3") + " " + args;
    pipe_ = popen(cmd.c_str(), "r");
    if (!pipe_) throw std::runtime_error("cannot start the stand-in central unit");
    char line[64] = {};
    if (!std::fgets(line, sizeof line, pipe_) || (port_ = std::atoi(line)) <= 0) {
        pclose(pipe_);
        throw std::runtime_error("the stand-in central unit did not start: " + cmd);
    }
#endif
}

StandIn::~StandIn() {
    SetFaults("quit");
#ifdef _WIN32
    // A process that Wine started on Linux has no handle to wait for, but
    // it removes its port file when it ends. Its folder must stay until
    // then, or the stand-in never reads the "quit".
    const std::string portFile = dir_.File("port");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::filesystem::exists(portFile) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (process_) {
        WaitForSingleObject(process_, 5000);
        CloseHandle(process_);
    }
#else
    pclose(pipe_);
#endif
}

std::string StandIn::Root() const {
    return (dir_.Path() / "central").string();
}

bool StandIn::CentralFileExists() const {
    return std::filesystem::exists(CentralFile());
}

std::vector<std::string> StandIn::Requests() const {
    return ReadLines(dir_.File("requests.log"));
}

std::vector<std::string> StandIn::Headers() const {
    return ReadLines(dir_.File("headers.log"));
}

void StandIn::ClearLog() const {
    std::error_code ec;
    std::filesystem::remove(dir_.File("requests.log"), ec);
    std::filesystem::remove(dir_.File("headers.log"), ec);
}

void StandIn::SetFaults(const std::string& rules) const {
    // Written beside and renamed, so the server never reads half a file.
    const std::string temp = dir_.File("control.new");
    {
        std::ofstream out(temp, std::ios::trunc);
        out << rules << "\n";
    }
    std::filesystem::rename(temp, dir_.File("control"));
}

}  // namespace chartlog::test
