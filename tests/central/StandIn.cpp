#include "StandIn.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#ifdef _WIN32
#define popen _popen
#define pclose _pclose
#endif

namespace chartlog::test {

namespace {

// Keeps a path containing blanks together as one shell argument.
std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// A log that does not exist yet, for example right after ClearLog, gives an empty list, because
// the loop never runs on a stream that failed to open.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

StandIn::StandIn(double stallSeconds) {
    std::filesystem::create_directory(dir_.Path() / "central");
    const char* python = std::getenv("CHARTLOG_PYTHON");
    // On POSIX, "exec" makes the shell replace itself with the interpreter, so the process behind
    // the pipe is the server itself.
    std::string cmd =
#ifndef _WIN32
        "exec "
#endif
        + std::string(python ? python : "python3") + " " +
        Quote(std::string(CHARTLOG_SOURCE_DIR) + "/tools/standin/standin.py") + " --root " +
        Quote(Root()) + " --log " + Quote(dir_.File("requests.log")) + " --headers-log " +
        Quote(dir_.File("headers.log")) + " --control " + Quote(dir_.File("control")) +
        " --stall-seconds " + std::to_string(stallSeconds) + " --exit-with-parent";
    pipe_ = popen(cmd.c_str(), "r");
    if (!pipe_) throw std::runtime_error("cannot start the stand-in central unit");
    char line[64] = {};
    // atoi gives 0 for an empty or non-numeric first line, so an early exit or a startup error
    // message fails here just as a missing line does.
    if (!std::fgets(line, sizeof line, pipe_) || (port_ = std::atoi(line)) <= 0) {
        pclose(pipe_);
        throw std::runtime_error("the stand-in central unit did not start: " + cmd);
    }
}

StandIn::~StandIn() {
    SetFaults("quit");
    pclose(pipe_);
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

// The error_code overload keeps a missing log from throwing, so clearing twice is harmless.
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
