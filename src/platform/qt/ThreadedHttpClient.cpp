#include "platform/qt/ThreadedHttpClient.h"

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <exception>
#include <thread>

namespace chartlog {

namespace {

// How often the waiting thread hands the received byte count on.
constexpr int kProgressPollMs = 50;

}  // namespace

ThreadedHttpClient::ThreadedHttpClient(std::unique_ptr<HttpClient> inner)
    : inner_(std::move(inner)) {}

ThreadedHttpClient::~ThreadedHttpClient() = default;

std::int64_t ThreadedHttpClient::Head(const std::string& url) {
    std::int64_t length = -1;
    Run([this, &url, &length] { length = inner_->Head(url); });
    return length;
}

void ThreadedHttpClient::Get(const std::string& url,
                             const std::function<void(const char*, size_t)>& sink) {
    Run([this, &url, &sink] { inner_->Get(url, sink); });
}

void ThreadedHttpClient::Cancel() {
    if (running_) inner_->Cancel();
}

void ThreadedHttpClient::Run(const std::function<void()>& request) {
    // The inner client serves one request at a time; something started from
    // the waiting loop is refused rather than run beside the first.
    if (running_) throw HttpError("a transfer is already running");
    inner_->ClearCancel();
    inner_->ConnectTimeoutMs = ConnectTimeoutMs;
    inner_->ReadTimeoutMs = ReadTimeoutMs;
    // The caller's progress callback belongs to this thread: the worker
    // only stores the count, and the wait below hands it on.
    std::atomic<std::int64_t> received{-1};
    const auto onProgress = OnProgress;
    inner_->OnProgress = [&received](std::int64_t bytes) { received.store(bytes); };

    std::atomic<bool> done{false};
    std::exception_ptr error;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            request();
        } catch (...) {
            error = std::current_exception();
        }
        done.store(true);
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });

    std::int64_t shown = -1;
    auto handOn = [&] {
        const std::int64_t now = received.load();
        if (now != shown && now >= 0) {
            if (onProgress) onProgress(now);
            if (OnProgressShown) OnProgressShown(now);
        }
        shown = now;
    };
    QTimer poll;
    poll.setInterval(kProgressPollMs);
    QObject::connect(&poll, &QTimer::timeout, handOn);
    poll.start();

    running_ = true;
    if (OnRunning) OnRunning(true);
    // A quit posted before exec() is still delivered; a finished worker
    // needs no loop at all.
    if (!done.load()) loop.exec();
    worker.join();
    poll.stop();
    handOn();
    inner_->OnProgress = nullptr;
    running_ = false;
    if (OnRunning) OnRunning(false);
    if (error) std::rethrow_exception(error);
}

}  // namespace chartlog
