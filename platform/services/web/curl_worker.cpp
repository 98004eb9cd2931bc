/*
 * Runs all downloads on one libcurl multi handle in one thread and keeps the results until they
 * are taken. submit queues a call and wakes the thread; run turns queued calls into transfers,
 * drops cancelled ones, advances the rest and passes each outcome to end, which lists the result
 * and lowers busy_. If load fails, runWithout answers the queue instead. mutex_ guards the queue,
 * the finished list, busy_ and loadError_, while running_ belongs to the thread until the
 * destructor has joined it.
 */
#include "platform/services/web/curl_worker.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <utility>

#include "platform/services/web/curl_library.h"

namespace rt::curl {

// libcurl keeps raw pointers into this object: it is the user data of both callbacks and holds the
// error buffer. It therefore lives behind a unique_ptr, which keeps its address fixed while
// running_ grows and shrinks.
struct Transfer {
    const Api* api = nullptr;
    std::shared_ptr<web_detail::Call> call;
    CURL* easy = nullptr;
    size_t cap = 0;
    bool overCap = false;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};
    ~Transfer() {
        // easy stays null for a call dropped before start or answered without libcurl; api is then
        // not touched.
        if (easy) api->easy_cleanup(easy);
    }
};

namespace {

CURLM* multiOf(void* m) {
    return static_cast<CURLM*>(m);
}

// A body larger than its cap ends the transfer: returning less than was given is an error.
size_t onData(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t.call->cancelled) return 0;
    // The subtraction cannot wrap, as body never grows past cap. With a cap of 1048576 and 1048000
    // bytes held, 576 more fit and 577 end the transfer.
    if (n > t.cap - t.body.size()) {
        // Lets run report the cap instead of libcurl's general write error.
        t.overCap = true;
        return 0;
    }
    t.body.append(data, n);
    return n;
}

// A nonzero return makes libcurl abort, so a cancelled transfer can end even while no data comes
// in.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->call->cancelled ? 1 : 0;
}

// Rounds to the nearest millisecond: 0.25 becomes 250.
long millis(double seconds) {
    return static_cast<long>(std::lround(seconds * 1000));
}

}  // namespace

Worker::Worker(const WebLimits& limits, std::string userAgent, std::string library)
    : limits_(limits),
      userAgent_(std::move(userAgent)),
      library_(std::move(library)),
      thread_([this](std::stop_token s) { run(s); }) {}

Worker::~Worker() {
    thread_.request_stop();
    wake();
    // Until the thread has ended, running_ and the libcurl handles are its own; only after the
    // join may they be touched here.
    thread_.join();
    if (void* multi = multi_.load()) {
        // Each easy handle is detached before clear() frees it, and the multi handle goes last.
        for (auto& t : running_) api_->multi_remove_handle(multiOf(multi), t->easy);
        running_.clear();
        api_->multi_cleanup(multiOf(multi));
    }
}

void Worker::wake() {
    if (void* multi = multi_.load())
        api_->multi_wakeup(multiOf(multi));
    else
        loaded_.notify_all();  // still loading libcurl, or waiting without it
}

void Worker::submit(std::shared_ptr<web_detail::Call> call) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(call));
        // Counted from here rather than from the transfer's start, so waitIdle also covers calls
        // still in the queue.
        ++busy_;
    }
    // Comes after the push and outside the lock, so the woken thread finds the call and can take
    // mutex_ at once.
    wake();
}

std::string Worker::loadError() const {
    std::lock_guard lock(mutex_);
    return loadError_;
}

std::vector<Worker::Finished> Worker::take() {
    std::lock_guard lock(mutex_);
    // Leaves an empty list behind, so a result is handed out only once.
    return std::exchange(finished_, {});
}

void Worker::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return busy_ == 0; });
}

size_t Worker::busy() const {
    std::lock_guard lock(mutex_);
    return busy_;
}

// Must run exactly once for each submitted call, cancelled or not: a missed call would leave
// waitIdle blocked, and a second one would lower busy_ too far. The result is listed and the count
// lowered under one lock, so whoever sees busy_ reach 0 finds the results already in finished_.
void Worker::end(Transfer& t, WebResult result) {
    std::lock_guard lock(mutex_);
    if (!t.call->cancelled) finished_.push_back({t.call, std::move(result)});
    --busy_;
    idle_.notify_all();
}

// Owns the transfer: on failure it is freed on return, after end has recorded the reason; on
// success it moves into running_.
void Worker::start(std::unique_ptr<Transfer> t) {
    const auto fail = [&](std::string why) {
        WebResult r;
        r.error = std::move(why);
        end(*t, std::move(r));
    };
    const Api& a = *api_;
    t->api = api_;
    t->easy = a.easy_init();
    if (!t->easy) return fail("the web service could not start a transfer");
    t->cap = limits_.capFor(t->call->kind);
    CURL* e = t->easy;
    a.easy_setopt(e, CURLOPT_URL, t->call->url.c_str());
    a.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    a.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    a.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    a.easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(limits_.maxRedirects));
    a.easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(limits_.totalSeconds));
    a.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(limits_.connectSeconds));
    a.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    a.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    a.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals: we have threads
    if (!userAgent_.empty()) a.easy_setopt(e, CURLOPT_USERAGENT, userAgent_.c_str());
    a.easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
    a.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // libcurl calls onProgress only when this option is 0.
    a.easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    a.easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
    a.easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    // libcurl writes its detailed message here, and run appends it to the general error text.
    a.easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    a.easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (a.multi_add_handle(multiOf(multi_.load()), e) != CURLM_OK)
        return fail("the web service could not start a transfer");
    // Added only once the multi handle has accepted it, so every entry of running_ is attached and
    // can be removed again.
    running_.push_back(std::move(t));
}

// Without libcurl every request fails with the reason it could not be loaded, as it comes.
void Worker::runWithout(std::stop_token stop, const std::string& why) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        while (!queued_.empty()) {
            Transfer t;
            t.call = std::move(queued_.front());
            queued_.pop_front();
            // end takes mutex_ itself, so holding it here would deadlock.
            lock.unlock();
            WebResult r;
            if (!t.call->cancelled) r.error = "web requests are off: " + why;
            end(t, std::move(r));
            lock.lock();
        }
        loaded_.wait(lock, stop, [&] { return !queued_.empty(); });
    }
}

bool Worker::load() {
    std::string why;
    api_ = loadApi(library_, &why);
    // Without a multi handle the load counts as failed even though api_ is set; multi_ then stays
    // null and wake keeps signalling loaded_.
    CURLM* multi = api_ ? api_->multi_init() : nullptr;
    if (api_ && !multi) why = library_ + ": no transfers can start";
    if (!multi) {
        std::lock_guard lock(mutex_);
        loadError_ = why;
        return false;
    }
    multi_.store(multi);
    return true;
}

void Worker::run(std::stop_token stop) {
    if (!load()) return runWithout(stop, loadError());
    const Api& a = *api_;
    CURLM* multi = multiOf(multi_.load());
    while (!stop.stop_requested()) {
        std::deque<std::shared_ptr<web_detail::Call>> incoming;
        {
            std::lock_guard lock(mutex_);
            // Empties the queue in one step, so transfers start without mutex_ held; start may
            // call end, which locks it.
            incoming.swap(queued_);
        }
        for (auto& call : incoming) {
            auto t = std::make_unique<Transfer>();
            t->call = std::move(call);
            // Cancelled while still queued: it needs no easy handle, but busy_ must still drop.
            if (t->call->cancelled)
                end(*t, {});
            else
                start(std::move(t));
        }
        // A cancelled request stops at once, not at its next byte.
        std::erase_if(running_, [&](std::unique_ptr<Transfer>& t) {
            if (!t->call->cancelled) return false;
            a.multi_remove_handle(multi, t->easy);
            end(*t, {});
            return true;
        });

        int active = 0;
        a.multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* m = a.multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            // Read now, because the message does not outlive the removal of its handle.
            CURL* easy = m->easy_handle;
            const CURLcode code = m->data.result;
            auto it = std::find_if(running_.begin(), running_.end(),
                                   [&](const auto& t) { return t->easy == easy; });
            if (it == running_.end()) continue;
            Transfer& t = **it;
            WebResult r;
            a.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
            // An HTTP error is a completed transfer to libcurl, so the status decides as well: 204
            // is ok with an empty body, 404 becomes an error below.
            if (code == CURLE_OK && r.status >= 200 && r.status <= 299) {
                r.ok = true;
                r.body = std::move(t.body);
            } else if (code == CURLE_OK) {
                r.error = "HTTP " + std::to_string(r.status);
            } else if (t.overCap) {
                r.error = "body larger than " + std::to_string(t.cap) + " bytes";
            } else {
                r.error = a.easy_strerror(code);
                if (t.error[0]) r.error += std::string(": ") + t.error;
            }
            // Detach, report, erase, in this order: end still reads t, and the erase frees both t
            // and its easy handle.
            a.multi_remove_handle(multi, easy);
            end(t, std::move(r));
            running_.erase(it);
        }
        // Sleeps until a socket is ready, a request arrives, or a tenth of a second passes
        // (cancellations are noticed then).
        a.multi_poll(multi, nullptr, 0, 100, nullptr);
    }
}

}  // namespace rt::curl
