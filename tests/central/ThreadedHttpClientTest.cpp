// The window's HTTP client: requests on a worker thread while the window's
// thread keeps its event loop, against the real stand-in central unit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "StandIn.h"
#include "platform/NativeHttpClient.h"
#include "platform/qt/ThreadedHttpClient.h"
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

}  // namespace
