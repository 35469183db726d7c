// Runs a program with arguments and collects its exit code, standard output
// and standard error, for the tests of the command line.
#pragma once

#include <string>
#include <vector>

namespace chartlog::test {

struct ProgramResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace chartlog::test
