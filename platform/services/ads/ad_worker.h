#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define KOROKUJI_AD_WORKER_THREAD 1
#include <stop_token>
#include <thread>
#endif

#include "platform/base/random.h"
#include "platform/services/ads/ads_sdk.h"

namespace rt::sim_ads {

struct LoadJob {
    uint64_t serial = 0;  // increasing with every job
    uint64_t placement = 0;
    std::string adUnitId;
    double due = 0;  // game time at which the answer may reach the app
};

struct LoadAnswer {
    uint64_t serial = 0;
    uint64_t placement = 0;
    double due = 0;
    bool filled = false;
    AdError error;     // when not filled
    int creative = 0;  // when filled: which advert was served, counting from 1
};

// The network's side of a load, on its own thread: it checks the ad unit and decides from the
// fill rate whether an advert is served. Jobs are answered one by one in the order they came,
// drawing from a seeded source, so the same requests always get the same answers. Where there
// are no threads (a web page served without cross-origin isolation) a job is answered as it is
// submitted; the answer still waits for its due time before it reaches the game.
class AdWorker {
  public:
    AdWorker(double fillRate, uint64_t seed);
    ~AdWorker();  // stops the thread; unanswered jobs are dropped
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    void submit(LoadJob job);
    // The answers that arrived since the last call, in job order.
    std::vector<LoadAnswer> take();
    // Blocks until every job up to and including `serial` has been answered.
    void waitFor(uint64_t serial);

    // Ad units look like "ca-app-pub-<publisher digits>/<unit digits>".
    static bool isValidAdUnit(const std::string& id);

  private:
#ifdef KOROKUJI_AD_WORKER_THREAD
    void run(std::stop_token stop);
#endif
    LoadAnswer answer(const LoadJob& job);

    const double fillRate_;
    Random random_;  // the worker thread's alone
    int served_ = 0;

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable answered_;
    std::deque<LoadJob> jobs_;
    std::vector<LoadAnswer> answers_;
    uint64_t answeredUpTo_ = 0;
#ifdef KOROKUJI_AD_WORKER_THREAD
    std::jthread thread_;  // last: starts once everything it uses exists
#endif
};

}  // namespace rt::sim_ads
