/*
 * Turns each load job into a filled or failed answer and holds it until take collects it. With
 * KOROKUJI_AD_WORKER_THREAD defined, submit only queues the job and run answers it on the thread;
 * otherwise submit answers it on the spot. The mutex guards the queues and answeredUpTo_, while
 * answer alone draws from random_ and counts served_, without the lock.
 */
#include "platform/services/ads/ad_worker.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace rt::sim_ads {

#ifdef KOROKUJI_AD_WORKER_THREAD
AdWorker::AdWorker(double fillRate, uint64_t seed)
    : fillRate_(fillRate), random_(seed), thread_([this](std::stop_token s) { run(s); }) {}

AdWorker::~AdWorker() {
    thread_.request_stop();
    thread_.join();
}

void AdWorker::submit(LoadJob job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}
#else
AdWorker::AdWorker(double fillRate, uint64_t seed) : fillRate_(fillRate), random_(seed) {}

AdWorker::~AdWorker() = default;

void AdWorker::submit(LoadJob job) {
    LoadAnswer a = answer(job);
    answeredUpTo_ = job.serial;
    answers_.push_back(std::move(a));
}
#endif

std::vector<LoadAnswer> AdWorker::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(answers_, {});
}

void AdWorker::waitFor(uint64_t serial) {
    std::unique_lock lock(mutex_);
    // One number is enough because serials increase and jobs are answered in order. A serial that
    // is never submitted would block forever.
    answered_.wait(lock, [&] { return answeredUpTo_ >= serial; });
}

bool AdWorker::isValidAdUnit(const std::string& id) {
    constexpr std::string_view prefix = "ca-app-pub-";
    if (!id.starts_with(prefix)) return false;
    const size_t slash = id.find('/');
    if (slash == std::string::npos) return false;
    auto digits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(),
                                         [](unsigned char c) { return std::isdigit(c) != 0; });
    };
    // For "ca-app-pub-12/34" the slash is at 13 and the prefix is 11 long, leaving "12" and "34".
    // A second slash fails the digit check.
    const std::string_view v(id);
    return digits(v.substr(prefix.size(), slash - prefix.size())) && digits(v.substr(slash + 1));
}

#ifdef KOROKUJI_AD_WORKER_THREAD
void AdWorker::run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [&] { return !jobs_.empty(); })) {
        LoadJob job = std::move(jobs_.front());
        jobs_.pop_front();
        // Answering unlocked lets submit and take proceed meanwhile.
        lock.unlock();
        LoadAnswer a = answer(job);
        lock.lock();
        answeredUpTo_ = job.serial;
        answers_.push_back(std::move(a));
        answered_.notify_all();
    }
}
#endif

LoadAnswer AdWorker::answer(const LoadJob& job) {
    LoadAnswer a{job.serial, job.placement, job.due, false, {}, 0};
    // An invalid unit returns before the draw, so it leaves the random sequence unchanged.
    if (!isValidAdUnit(job.adUnitId)) {
        a.error = {AdError::Code::InvalidRequest, "Invalid ad unit id \"" + job.adUnitId + "\""};
        return a;
    }
    // A uniform draw from [0, 1) out of the top 53 bits.
    const double u = static_cast<double>(random_.next() >> 11) * 0x1.0p-53;
    // As u stays below 1, a rate of 1 always fills and 0 never does.
    if (u < fillRate_) {
        a.filled = true;
        a.creative = ++served_;
    } else {
        a.error = {AdError::Code::NoFill, "No fill"};
    }
    return a;
}

}  // namespace rt::sim_ads
