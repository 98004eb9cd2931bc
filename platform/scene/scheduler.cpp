/*
 * Keeps waiting routines and delayed calls as tasks in two lists and runs those that are due. A
 * routine is resumed at once on start; each co_await then comes back through suspend(), which
 * queues the handle again until a pass finds it due. Stopping or cancelling only sets flags,
 * because the request may come from inside the very task being run; the next pass over the list
 * destroys the marked routines. Due times and frame numbers come from beginFrame(), so it has to
 * precede the passes of a frame.
 */
#include "platform/scene/scheduler.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/scene/object.h"

namespace rt {

namespace {
constexpr double kTimeEpsilon = 1e-9;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    assert(h.promise().scheduler && "a routine must be started through a scheduler");
    h.promise().scheduler->suspend(h, std::move(wait));
}

RoutineHandle Scheduler::start(Routine routine, std::weak_ptr<Object> owner) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    RoutineHandle handle(h.promise().state);
    const auto self = owner.lock();
    if (!self || self->destroyed() || !self->activeInHierarchy()) {
        // An inactive or vanished object runs no routines.
        h.promise().state->stopped = true;
        // The routine starts suspended, so none of its body has run when it is destroyed here.
        h.destroy();
        return handle;
    }
    // The promise must be filled in before the first resume, since a co_await in the body reads
    // the scheduler and owner from it.
    h.promise().scheduler = this;
    h.promise().owner = std::move(owner);
    h.promise().ownerIdentity = self.get();
    h.promise().ownerless = false;
    resume(h);
    return handle;
}

RoutineHandle Scheduler::startOwnerless(Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    RoutineHandle handle(h.promise().state);
    h.promise().scheduler = this;
    h.promise().ownerless = true;
    resume(h);
    return handle;
}

// While it runs, a routine is in no task list; resuming_ is how the stop functions reach it.
// Routines can start others, hence a stack. The final suspend leaves the finished frame alive, so
// it is destroyed here.
void Scheduler::resume(Routine::Handle h) {
    resuming_.push_back(h);
    h.resume();
    resuming_.pop_back();
    if (h.done()) {
        h.promise().state->finished = true;
        h.destroy();
    }
}

void Scheduler::stopRoutinesOf(const Object& owner) {
    auto stop = [&](Routine::Handle h) {
        if (h && !h.promise().ownerless && h.promise().ownerIdentity == &owner)
            h.promise().state->stopped = true;
    };
    for (auto& t : tasks_) stop(t.routine);
    for (auto& t : endOfFrame_) stop(t.routine);
    if (running_)
        for (auto& t : *running_) stop(t.routine);
    // A running routine cannot be destroyed under itself: it goes on to its next wait, and the
    // pass that meets that task drops it.
    for (Routine::Handle h : resuming_) stop(h);
}

void Scheduler::dropUnowned() {
    auto drop = [](std::vector<Task>& list) {
        for (auto& t : list)
            if (t.ownerless) {
                t.cancelled = true;
                if (t.routine) t.routine.promise().state->stopped = true;
            }
    };
    drop(tasks_);
    drop(endOfFrame_);
    if (running_) drop(*running_);
    for (Routine::Handle h : resuming_)
        if (h.promise().ownerless) h.promise().state->stopped = true;
}

void Scheduler::suspend(Routine::Handle h, Wait wait) {
    Task t;
    t.routine = h;
    t.owner = h.promise().owner;
    t.ownerless = h.promise().ownerless;
    // With now_ at 10, a wait of 0.5 is due at 10.5; other kinds of wait ignore this value.
    t.due = now_ + wait.seconds;
    t.frame = frame_;
    const bool atEnd = wait.kind == Wait::Kind::EndOfFrame;
    t.wait = std::move(wait);
    (atEnd ? endOfFrame_ : tasks_).push_back(std::move(t));
}

void Scheduler::invoke(double delay, std::function<void()> fn, std::weak_ptr<Object> owner,
                       const void* key, std::string name) {
    Task t;
    t.call = std::move(fn);
    t.key = key;
    t.name = std::move(name);
    t.wait.kind = delay > 0 ? Wait::Kind::Seconds : Wait::Kind::NextFrame;
    t.due = now_ + delay;
    t.frame = frame_;
    // A call given no owner at all (not an expired one) runs whatever is destroyed.
    const std::weak_ptr<Object> none;
    // Two weak_ptrs that order equally share a control block or are both empty. An expired owner
    // still has its block, so its call counts as owned and is dropped. Must be tested before the
    // move below.
    t.ownerless = !owner.owner_before(none) && !none.owner_before(owner);
    t.owner = std::move(owner);
    tasks_.push_back(std::move(t));
}

// An empty name matches every delayed call made with this key.
void Scheduler::cancelInvoke(const void* key, std::string_view name) {
    auto cancel = [&](std::vector<Task>& list) {
        for (auto& t : list)
            if (!t.routine && t.key == key && (name.empty() || t.name == name)) t.cancelled = true;
    };
    cancel(tasks_);
    if (running_) cancel(*running_);
}

bool Scheduler::isInvoking(const void* key, std::string_view name) const {
    auto any = [&](const std::vector<Task>& list) {
        for (const auto& t : list)
            if (!t.routine && !t.cancelled && t.call && t.key == key &&
                (name.empty() || t.name == name))
                return true;
        return false;
    };
    return any(tasks_) || (running_ && any(*running_));
}

bool Scheduler::ownerGone(const Task& t) const {
    return !t.ownerless && t.owner.expired();
}

void Scheduler::drop(Task& t) {
    if (t.routine) t.routine.destroy();
    t.routine = {};
}

void Scheduler::run(std::vector<Task>& list, bool endOfFrame) {
    if (list.empty()) return;
    // Take the list as it stands: whatever is added while it runs waits for the next pass.
    std::vector<Task> current;
    // Swapping also keeps `current` from reallocating under `t` when a task queues more work.
    current.swap(list);
    if (!endOfFrame) running_ = &current;
    for (size_t i = 0; i < current.size(); ++i) {
        Task& t = current[i];
        if (t.cancelled || ownerGone(t) || stopped(t)) {
            drop(t);
            t.cancelled = true;
            continue;
        }
        bool due = endOfFrame;
        if (!endOfFrame) switch (t.wait.kind) {
                case Wait::Kind::Seconds:
                    due = now_ + kTimeEpsilon >= t.due;
                    break;
                case Wait::Kind::NextFrame:
                    // A task queued in frame 7 runs in frame 8 at the earliest, even if a pass of
                    // frame 7 is still to come.
                    due = frame_ > t.frame;
                    break;
                case Wait::Kind::Until:
                    due = frame_ > t.frame && t.wait.until();
                    break;
                case Wait::Kind::EndOfFrame:
                    due = true;
                    break;
            }
        if (!due) continue;
        // Set before the call, so isInvoking() no longer reports it from inside its own function.
        t.cancelled = true;  // done: not kept
        if (t.routine) {
            // The handle leaves the task first: the routine may finish and be destroyed in
            // resume(), or be queued again as a new task, and the clean-up below must not destroy
            // it too.
            resume(std::exchange(t.routine, {}));
        } else {
            auto fn = std::move(t.call);
            t.call = nullptr;
            fn();
        }
        // fn or the routine may have added tasks to `list`, never to `current`: `t` stays valid.
    }
    if (!endOfFrame) running_ = nullptr;
    std::vector<Task> keep;
    for (auto& t : current)
        if (!t.cancelled)
            keep.push_back(std::move(t));
        else
            drop(t);
    // Tasks still waiting stay ahead of those added during the pass, which keeps the order of
    // queuing.
    keep.insert(keep.end(), std::make_move_iterator(list.begin()),
                std::make_move_iterator(list.end()));
    list.swap(keep);
}

double Scheduler::nextDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Task& t : tasks_) {
        if (t.cancelled || ownerGone(t)) continue;
        if (t.wait.kind != Wait::Kind::Seconds) return now_;
        next = std::min(next, t.due);
    }
    if (!endOfFrame_.empty()) return now_;
    return next;
}

void Scheduler::runFrame() {
    run(tasks_, false);
}
void Scheduler::runEndOfFrame() {
    run(endOfFrame_, true);
}

void Scheduler::clear() {
    for (auto& t : tasks_) drop(t);
    for (auto& t : endOfFrame_) drop(t);
    tasks_.clear();
    endOfFrame_.clear();
}

}  // namespace rt
