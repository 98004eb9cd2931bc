#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/services/web/web_request.h"

namespace rt::curl {

struct Transfer;

// libcurl's side of the web requests: one thread drives every transfer at once, so a server
// that never answers holds up nothing but its own request. Finished transfers wait in a list
// for the main loop to take them.
class Worker {
  public:
    // `userAgent` is sent with every request (empty: none).
    Worker(const WebLimits& limits, std::string userAgent);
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

  private:
    void run(std::stop_token stop);
    void start(std::unique_ptr<Transfer> t);
    void end(Transfer& t, WebResult result);

    const WebLimits limits_;
    const std::string userAgent_;
    void* multi_ = nullptr;  // CURLM*, the worker thread's alone once it runs
    std::vector<std::unique_ptr<Transfer>> running_;  // worker thread only

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<web_detail::Call>> queued_;
    std::vector<Finished> finished_;
    size_t busy_ = 0;
    std::jthread thread_;  // last: starts once everything it uses exists
};

}  // namespace rt::curl
