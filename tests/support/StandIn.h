// Starts the stand-in central unit (tools/standin) on a free port of
// 127.0.0.1 for one test and stops it again. Its folder, request log and
// control file live in a temporary folder of their own.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace chartlog::test {

class StandIn {
public:
    // `stallSeconds`: how long a stalled reply waits before giving up.
    explicit StandIn(double stallSeconds = 5.0);
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    int Port() const { return port_; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    // The central unit's history folder and its history file.
    std::string Root() const;
    std::string CentralFile() const { return Root() + "/history.hst"; }
    bool CentralFileExists() const;

    // "METHOD path?query" of each request, in order.
    std::vector<std::string> Requests() const;
    // The Accept, User-Agent and Content-Type lines of each request.
    std::vector<std::string> Headers() const;
    void ClearLog() const;
    // Replaces the fault rules, e.g. "drop file-get 1"; "" for none.
    void SetFaults(const std::string& rules) const;

private:
    TempDir dir_;
    FILE* pipe_ = nullptr;
    void* process_ = nullptr;  // Windows: the stand-in's process handle
    int port_ = 0;
};

}  // namespace chartlog::test
