#include "support/RunProgram.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/TempDir.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace chartlog::test {

namespace {

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
    TempDir dir;
    // The neutral locale, whatever the caller's: the program then speaks German.
    std::string cmd = "env LC_ALL=C.UTF-8 LANG=C.UTF-8 " + Quote(program);
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote(dir.File("out")) + " 2>" + Quote(dir.File("err")) + " </dev/null";
    int status = std::system(cmd.c_str());
    ProgramResult r;
#ifndef _WIN32
    r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
    r.ExitCode = status;
#endif
    r.Out = ReadFile(dir.File("out"));
    r.Err = ReadFile(dir.File("err"));
    return r;
}

}  // namespace chartlog::test
