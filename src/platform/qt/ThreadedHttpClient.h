// An HttpClient for the window: each request runs on a worker thread while
// the window's thread waits in a local event loop that keeps painting and
// takes the user's input (tabs, scrolling, menus, a cancel), so a transfer
// of up to the time-outs never leaves a frozen window, and the caller still
// sees one blocking call. What the user starts from inside the wait must
// expect a refresh to be running (CentralLink::Busy).
#pragma once

#include <functional>
#include <memory>

#include "platform/HttpClient.h"

namespace chartlog {

class ThreadedHttpClient : public HttpClient {
public:
    // Runs the requests of `inner` (which the worker thread uses alone
    // while a request runs).
    explicit ThreadedHttpClient(std::unique_ptr<HttpClient> inner);
    ~ThreadedHttpClient() override;

    std::int64_t Head(const std::string& url) override;
    void Get(const std::string& url, const std::function<void(const char*, size_t)>& sink) override;
    // Ends the running request (its worker's client is asked to stop).
    void Cancel() override;

    // True while a request runs (the window refuses to close then).
    bool Running() const { return running_; }
    // Called on the window's thread when a request begins and ends.
    std::function<void(bool running)> OnRunning;
    // Called on the window's thread with the bytes received so far, after
    // the caller's own progress callback.
    std::function<void(std::int64_t bytes)> OnProgressShown;

private:
    void Run(const std::function<void()>& request);

    std::unique_ptr<HttpClient> inner_;
    bool running_ = false;
};

}  // namespace chartlog
