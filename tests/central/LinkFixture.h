// A central unit link wired to a real stand-in central unit: a workspace
// whose view holds the objects "A" and "B", its PC history file in a
// temporary folder, the system's HTTP client with short time-outs, a scripted
// prompter and a display that records what it was shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "central/CentralDisplay.h"
#include "central/CentralLink.h"
#include "model/Workspace.h"
#include "platform/NativeHttpClient.h"
#include "support/RefreshRequests.h"
#include "support/ScriptedPrompter.h"
#include "support/StandIn.h"
#include "support/TempDir.h"

namespace chartlog::test {

class RecordingDisplay : public CentralDisplay {
public:
    struct Download {
        long long Bytes;
        std::string When;
    };
    std::vector<Download> Downloads;
    std::vector<std::string> MsgPn;
    std::vector<std::string> Status;

    void ShowLastDownload(long long bytes, const std::string& when) override {
        Downloads.push_back({bytes, when});
    }
    void ShowMsgPn(const std::string& text) override { MsgPn.push_back(text); }
    void ShowStatus(const std::string& text) override { Status.push_back(text); }
};

// Short time-outs keep the stalled replies quick.
constexpr int kTestTimeoutMs = 500;

class LinkFixture : public ::testing::Test {
protected:
    LinkFixture();

    void WriteCentral(const std::string& text) const;
    std::string Central() const;
    void WritePc(const std::string& text) const;
    std::string Pc() const;
    // Loads the PC file as the window holds it before a refresh.
    void LoadPc();
    // The requests that reached the stand-in, without the log being cleared.
    std::vector<std::string> Requests() const { return server.Requests(); }

    StandIn server;
    TempDir pc;
    Workspace ws;
    NativeHttpClient http{kTestTimeoutMs, kTestTimeoutMs};
    ScriptedPrompter prompter;
    RecordingDisplay display;
    int repaints = 0;
    CentralLink link{ws, http, prompter, display, [this] { ++repaints; }};
};

}  // namespace chartlog::test
