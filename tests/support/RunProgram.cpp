#include "support/RunProgram.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/TempDir.h"

#ifndef _WIN32
#include <sys/wait.h>
#else
#include <process.h>
#include <stdlib.h>

#include "platform/Ansi.h"
#endif

namespace chartlog::test {

#ifndef _WIN32
namespace {

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace
#endif

#ifdef _WIN32
// Windows: through cmd.exe in UTF-16, the whole line in one more pair of
// quotes (cmd takes off the outer pair); the program's conventions are the
// system's, there is no locale to set.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
    TempDir dir;
    auto quote = [](const std::string& s) {
        std::string q = "\"";
        for (char c : s) q += c == '/' ? '\\' : c;
        return q + "\"";
    };
    auto arg = [](const std::string& s) { return "\"" + s + "\""; };
    std::string cmd = "\"" + quote(program);
    for (const auto& a : args) cmd += " " + arg(a);
    cmd += " >" + quote(dir.File("out")) + " 2>" + quote(dir.File("err")) + " <NUL\"";
    const std::u16string wide = Utf8ToUtf16(cmd);
    ProgramResult r;
    r.ExitCode = _wsystem(reinterpret_cast<const wchar_t*>(wide.c_str()));
    // Text output ends its lines with CR LF on Windows; the tests compare
    // lines.
    auto lines = [](std::string text) {
        size_t at = 0;
        while ((at = text.find("\r\n", at)) != std::string::npos) text.erase(at, 1);
        return text;
    };
    r.Out = lines(ReadFile(dir.File("out")));
    r.Err = lines(ReadFile(dir.File("err")));
    return r;
}
#else
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
    TempDir dir;
    // The neutral locale, whatever the caller's: the program then speaks German.
    std::string cmd = "env LC_ALL=C.UTF-8 LANG=C.UTF-8 " + Quote(program);
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote(dir.File("out")) + " 2>" + Quote(dir.File("err")) + " </dev/null";
    int status = std::system(cmd.c_str());
    ProgramResult r;
    r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.Out = ReadFile(dir.File("out"));
    r.Err = ReadFile(dir.File("err"));
    return r;
}
#endif

}  // namespace chartlog::test
