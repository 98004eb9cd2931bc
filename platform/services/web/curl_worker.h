#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/web/web_request.h"

namespace rt::curl {

struct Api;
struct Transfer;

// libcurl's side of the web requests: one thread drives every transfer at once, so a server
// that never answers holds up nothing but its own request. Finished transfers wait in a list
// for the main loop to take them. The thread loads libcurl (`library`) before anything else,
// so the main loop never waits for it; without it every request fails with the reason.
class Worker {
  public:
    // `userAgent` is sent with every request (empty: none).
    Worker(const WebLimits& limits, std::string userAgent, std::string library);
    ~Worker();  // aborts every transfer still running
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void submit(std::shared_ptr<web_detail::Call> call);
    struct Finished {
        std::shared_ptr<web_detail::Call> call;
        WebResult result;
    };
    std::vector<Finished> take();
    // Blocks until every transfer submitted so far has ended (each within its time limit).
    void waitIdle();
    // Transfers submitted and not yet ended or dropped.
    size_t busy() const;
    // Why libcurl could not be loaded; empty while it loads or once it has.
    std::string loadError() const;

  private:
    void run(std::stop_token stop);
    bool load();  // on the worker thread: libcurl and a multi handle, or loadError_ says why
    void runWithout(std::stop_token stop, const std::string& why);
    void wake();
    void start(std::unique_ptr<Transfer> t);
    void end(Transfer& t, WebResult result);

    const WebLimits limits_;
    const std::string userAgent_;
    const std::string library_;
    // Set by the worker thread once libcurl runs, the library before the handle: whoever reads
    // the handle may use the library.
    const Api* api_ = nullptr;
    std::atomic<void*> multi_{nullptr};               // CURLM*
    std::vector<std::unique_ptr<Transfer>> running_;  // worker thread only

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::condition_variable_any loaded_;  // a request or the stop, for a worker without libcurl
    std::deque<std::shared_ptr<web_detail::Call>> queued_;
    std::vector<Finished> finished_;
    size_t busy_ = 0;
    std::string loadError_;
    std::jthread thread_;  // last: starts once everything it uses exists
};

}  // namespace rt::curl
