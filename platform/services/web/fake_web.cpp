/*
 * Decides each request's outcome at once in get and holds it back until its latency has passed.
 * get looks the address up in routes_, builds the result and queues it in pending_ with a due
 * time; update drops cancelled entries and delivers the due ones. Changing a route or the limits
 * therefore does not affect requests already made.
 */
#include "platform/services/web/fake_web.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/scene/object.h"

namespace rt {

std::unique_ptr<Component> FakeWebService::clone() const {
    // Copies the table and the caps but neither requested_ nor pending_, so a clone starts without
    // requests.
    auto copy = std::make_unique<FakeWebService>();
    copy->routes_ = routes_;
    copy->limits = limits;
    return copy;
}

WebRequest FakeWebService::get(std::string url, WebBody kind) {
    requested_.push_back(url);
    auto call = std::make_shared<web_detail::Call>(url, kind);
    // Without a '?' find gives npos, and substr then keeps the whole address.
    const auto found = routes_.find(url.substr(0, url.find('?')));
    WebResult r;
    double latency = 0;
    if (found == routes_.end()) {
        r.status = 404;
        r.error = "HTTP 404";
    } else {
        const Answer& a = found->second;
        latency = a.latency;
        // A route with an error reports status 0, as when no answer arrives, whatever its status
        // field says.
        r.status = a.error.empty() ? a.status : 0;
        if (!a.error.empty()) {
            r.error = a.error;
        } else if (a.status < 200 || a.status > 299) {
            r.error = "HTTP " + std::to_string(a.status);
        } else if (a.body.size() > limits.capFor(kind)) {
            r.error = "body larger than " + std::to_string(limits.capFor(kind)) + " bytes";
        } else {
            r.ok = true;
            r.body = a.body;
        }
    }
    pending_.push_back({call, std::move(r), runtime().time().time + latency});
    return WebRequest(std::move(call));
}

void FakeWebService::update() {
    const double now = runtime().time().time;
    std::vector<Pending> due;
    // The due entries keep the order in which they were asked for, even if a later one fell due
    // first.
    std::erase_if(pending_, [&](Pending& p) {
        if (p.call->cancelled) return true;
        // The small allowance absorbs rounding: an entry due at 1.0000000001 is delivered at 1.0.
        if (p.due > now + 1e-9) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) web_detail::deliver(*p.call, std::move(p.result));
}

size_t FakeWebService::pending() const {
    // Cancelled entries stay in pending_ until the next update, so they are left out here.
    return static_cast<size_t>(std::count_if(pending_.begin(), pending_.end(),
                                             [](const Pending& p) { return !p.call->cancelled; }));
}

FakeWebService& installFakeWeb(Runtime& runtime) {
    Object& o = runtime.create("WebService");
    runtime.dontDestroyOnLoad(o);
    return o.add<FakeWebService>();
}

}  // namespace rt
