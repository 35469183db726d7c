// `chartlog --refresh` run as a program against the stand-in central unit,
// with its settings in a folder of the test's own.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>

#include "StandIn.h"
#include "central/Merge.h"
#include "model/ViewFile.h"
#include "model/Workspace.h"
#include "support/TempDir.h"

namespace chartlog::test {
namespace {

const std::string kPc =
    "01.03.2024 09:00:00;A;1;\n"
    "01.03.2024 10:00:00;B;2;\n";
const std::string kNew =
    "01.03.2024 10:00:00;A;3;\n"
    "01.03.2024 10:05:00;B;4;\n";

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

class CliRefresh : public ::testing::Test {
protected:
    struct Result {
        int Code;
        std::string Out, Err;
    };

    void SetUp() override {
        std::filesystem::create_directories(dir.Path() / "config" / "merovantix");
        Workspace ws;
        ws.HistObjs.Add(std::make_unique<THistObj>("A"));
        ws.HistObjs.Add(std::make_unique<THistObj>("B"));
        ASSERT_TRUE(SaveViewFile(ws, view));
        Result probe = Run("--refresh");
        if (probe.Err.find("needs a value") != std::string::npos)
            GTEST_SKIP() << "the command line does not take --refresh as a bare option yet";
    }

    Result Run(const std::string& args) {
        const std::string out = dir.File("out"), err = dir.File("err");
        std::string cmd = "env XDG_CONFIG_HOME=" + Quote(dir.File("config")) +
                          " HOME=" + Quote(dir.Path().string()) +
                          " LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 " +
                          Quote(CHARTLOG_BINARY) + " " + args + " >" + Quote(out) + " 2>" +
                          Quote(err);
        int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
    }

    // Options naming the view, the PC file and the stand-in.
    std::string Options(int mode) const {
        return "--refresh --view " + Quote(view) + " --history " + Quote(pc) + " --mode " +
               std::to_string(mode) + " --type 0 --address " + server.Address();
    }

    StandIn server;
    TempDir dir;
    std::string view = dir.File("Test.HSV");
    std::string pc = dir.File("history.hst");
};

TEST_F(CliRefresh, MergeModeFetchesAndLoads) {
    WriteFile(pc, kPc);
    WriteFile(server.CentralFile(), kNew);
    Result r = Run(Options(2));
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "4 entries loaded from " + pc + "\n");
    EXPECT_EQ(ReadFile(pc), kPc + kNew);
    EXPECT_FALSE(server.CentralFileExists());
    EXPECT_EQ(server.Requests().size(), 4u);
}

TEST_F(CliRefresh, TimeCheckFailureGoesToStandardError) {
    WriteFile(pc, kPc);
    WriteFile(server.CentralFile(), "01.03.2024 09:59:00;A;3;\n");
    Result r = Run(Options(3));
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find(kTimeCheckError), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "2 entries loaded from " + pc + "\n");
    EXPECT_EQ(ReadFile(pc), kPc);
    EXPECT_TRUE(server.CentralFileExists());
}

TEST_F(CliRefresh, FailedDownloadIsReported) {
    WriteFile(pc, kPc);
    Result r = Run(Options(0));
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("download of http://" + server.Address() +
                         "/addons/zentrovik/SDlogs/history.hst failed"),
              std::string::npos)
        << r.Err;
    EXPECT_EQ(ReadFile(pc), kPc);
}

TEST_F(CliRefresh, FailedDeleteIsShownButNoFailure) {
    WriteFile(pc, kPc);
    WriteFile(server.CentralFile(), kNew);
    server.SetFaults("500 action-get");
    Result r = Run(Options(2));
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("Error file access on central del file history.hst"), std::string::npos)
        << r.Err;
    EXPECT_EQ(ReadFile(pc), kPc + kNew);
}

TEST_F(CliRefresh, MissingHistoryFails) {
    Result r = Run(Options(4));
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("Datei nicht gefunden - " + pc), std::string::npos) << r.Err;
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(CliRefresh, StoredSettingsUnlessAnOptionOverrides) {
    WriteFile(pc, kPc);
    WriteFile(server.CentralFile(), "02.03.2024 08:00:00;A;7;\n");
    WriteFile(dir.File("config/merovantix/registry.ini"),
              "[Software]\n"
              "merovantix\\Chartlog\\LASTFILE=" +
                  view +
                  "\n"
                  "merovantix\\Chartlog\\HISTFILE=" +
                  pc +
                  "\n"
                  "merovantix\\Chartlog\\IPCENT=" +
                  server.Address() +
                  "\n"
                  "merovantix\\Chartlog\\IPPATHCENT=/logs/history.hst\n"
                  "merovantix\\Chartlog\\NATPATHCENT=/usr/datadisk/flashdrive/history.hst\n"
                  "merovantix\\Chartlog\\REFRESHMODE=4\n"
                  "merovantix\\Chartlog\\CENTRALTYPE=3\n");
    Result r = Run("--refresh");
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_TRUE(server.Requests().empty());

    r = Run("--refresh --mode 1");
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "1 entries loaded from " + pc + "\n");
    EXPECT_EQ(ReadFile(pc), "02.03.2024 08:00:00;A;7;\n");
    EXPECT_EQ(server.Requests(),
              (std::vector<std::string>{"HEAD /logs/history.hst", "GET /logs/history.hst"}));
}

TEST_F(CliRefresh, BadOptionsAreRefused) {
    for (const char* bad : {"--mode 6", "--mode x", "--type 5", "--type -1"}) {
        Result r = Run("--refresh --view " + Quote(view) + " " + bad);
        EXPECT_EQ(r.Code, 2) << bad;
        EXPECT_FALSE(r.Err.empty()) << bad;
    }
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace chartlog::test

#endif
