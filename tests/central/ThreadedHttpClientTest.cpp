// The window's HTTP client: requests on a worker thread while the window's
// thread keeps its event loop, against the real stand-in central unit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <chrono>

#include "LinkFixture.h"
#include "central/CentralTypes.h"
#include "platform/NativeHttpClient.h"
#include "platform/qt/ThreadedHttpClient.h"
#include "support/StandIn.h"
#include "support/TempDir.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "test_central";
    static char* argv[] = {name, nullptr};
    static auto* app = new QCoreApplication(argc, argv);
    return *app;
}

class ThreadedHttpClientTest : public ::testing::Test {
protected:
    ThreadedHttpClientTest() {
        App();
        WriteFile(server.CentralFile(), std::string(300000, 'x'));
        http.ConnectTimeoutMs = http.ReadTimeoutMs = 2000;
    }
    std::string Url() const {
        return "http://" + server.Address() + "/addons/zentrovik/SDlogs/history.hst";
    }

    StandIn server{1.0};
    ThreadedHttpClient http{std::make_unique<NativeHttpClient>()};
};

TEST_F(ThreadedHttpClientTest, TheEventLoopRunsWhileARequestWaits) {
    server.SetFaults("stall file-get 1");
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    std::vector<bool> running;
    http.OnRunning = [&](bool r) { running.push_back(r); };
    // The stalled reply is given up by the stand-in after a second.
    EXPECT_THROW(http.Get(Url(), [](const char*, size_t) {}), HttpError);
    EXPECT_GT(ticks, 10);
    EXPECT_EQ(running, (std::vector<bool>{true, false}));
    EXPECT_FALSE(http.Running());
}

TEST_F(ThreadedHttpClientTest, BodyAndProgressReachTheCaller) {
    std::string body;
    std::int64_t last = 0;
    bool progressOnThisThread = true;
    const auto self = std::this_thread::get_id();
    http.OnProgress = [&](std::int64_t bytes) {
        last = bytes;
        progressOnThisThread = progressOnThisThread && std::this_thread::get_id() == self;
    };
    http.Head(Url());
    http.Get(Url(), [&](const char* data, size_t size) { body.append(data, size); });
    EXPECT_EQ(body.size(), 300000u);
    EXPECT_EQ(last, 300000);
    EXPECT_TRUE(progressOnThisThread);
}

TEST_F(ThreadedHttpClientTest, ARequestFromInsideTheWaitIsRefused) {
    server.SetFaults("stall file-get 1");
    bool refused = false;
    QTimer::singleShot(50, [&] {
        try {
            http.Head(Url());
        } catch (const HttpError&) {
            refused = true;
        }
    });
    EXPECT_THROW(http.Get(Url(), [](const char*, size_t) {}), HttpError);
    EXPECT_TRUE(refused);
}

// A refresh of the window, cancelled while its transfer waits: the download
// ends at once and changes nothing; cancelled during the delete, the lines
// are in the PC file once and the next refresh takes none of them again.
TEST(ThreadedRefresh, CancelLosesAndDoublesNoLine) {
    App();
    StandIn server(5.0);
    TempDir pc;
    ThreadedHttpClient http{std::make_unique<NativeHttpClient>()};
    ScriptedPrompter prompter;
    RecordingDisplay display;
    Workspace ws;
    ws.FmtSettings = FormatSettings::German();
    ws.HistObjs.Add(std::make_unique<THistObj>("A"));
    ws.IPAdrEd = server.Address();
    CentralTypeCBClick(ws, 0);
    ws.HistFile = pc.File("history.hst");
    ws.TempCentFile = pc.File("~tmpcent.$$$");
    ws.RefreshMode = 2;
    CentralLink link{ws, http, prompter, display, nullptr};
    link.Refresher().TimeoutMs = 4000;
    const std::string old = "01.03.2024 09:00:00;A;1;\r\n";
    const std::string lines = "01.03.2024 10:00:00;A;2;\r\n01.03.2024 10:01:00;A;3;\r\n";
    WriteFile(ws.HistFile, old);
    WriteFile(server.CentralFile(), lines);
    QTimer::singleShot(300, [&] { link.Cancel(); });

    server.SetFaults("stall file-get 1");
    const auto start = std::chrono::steady_clock::now();
    ReloadReport r = link.Reload(true);
#ifdef _WIN32
    // WinHTTP's blocking read cannot be ended from another thread: the
    // cancel is taken when the read returns, at the latest at its time-out.
    const auto bound = std::chrono::milliseconds(link.Refresher().TimeoutMs + 2500);
#else
    const auto bound = std::chrono::milliseconds(2500);
#endif
    EXPECT_LT(std::chrono::steady_clock::now() - start, bound);
    EXPECT_EQ(r.Refresh.Outcome, RefreshOutcome::DownloadFailed);
    EXPECT_TRUE(r.Refresh.Cancelled);
    EXPECT_EQ(ReadFile(ws.HistFile), old);
    EXPECT_EQ(display.Status.back(), "Aktualisierung abgebrochen – nichts geändert");
    EXPECT_FALSE(link.Busy());

    server.SetFaults("stall action-get 1");
    QTimer::singleShot(300, [&] { link.Cancel(); });
    r = link.Reload(true);
    EXPECT_EQ(r.Refresh.Outcome, RefreshOutcome::Merged);
    EXPECT_TRUE(r.Refresh.DeleteFailed);
    EXPECT_TRUE(r.Refresh.Cancelled);
    EXPECT_EQ(ReadFile(ws.HistFile), old + lines);
    EXPECT_NE(display.Status.back().find("abgebrochen"), std::string::npos);

    server.SetFaults("");
    r = link.Reload(true);
    EXPECT_EQ(r.Refresh.Outcome, RefreshOutcome::AlreadyMerged);
    EXPECT_EQ(ReadFile(ws.HistFile), old + lines);
    EXPECT_FALSE(server.CentralFileExists());
    EXPECT_EQ(display.Status.back(), "");
}

}  // namespace
