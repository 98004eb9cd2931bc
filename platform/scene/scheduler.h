#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/routine.h"

namespace rt {

class Object;

// Delayed calls and timed routines on the frame clock. Work added while a pass runs waits for the
// next pass, so nothing started during a frame runs twice in it.
class Scheduler {
  public:
    // The frame clock; the runtime sets it at the start of every frame.
    void beginFrame(double now, uint64_t frame) {
        now_ = now;
        frame_ = frame;
    }
    double now() const { return now_; }

    // A routine owned by an object stops when the object is deactivated or destroyed (an
    // inactive owner never runs it); one without an owner belongs to the scene it was started
    // in and stops when that scene is unloaded.
    RoutineHandle start(Routine routine, std::weak_ptr<Object> owner);
    RoutineHandle startOwnerless(Routine routine);
    // A delayed call; with an owner it is dropped when the owner is destroyed, with an empty
    // (never set) owner it belongs to the scene it was made in and is dropped when that scene
    // is unloaded.
    void invoke(double delay, std::function<void()> fn, std::weak_ptr<Object> owner,
                const void* key, std::string name);
    // Stops the routines owned by this object (it has been deactivated).
    void stopRoutinesOf(const Object& owner);
    // Drops the delayed calls and routines that have no owner (their scene is being unloaded).
    void dropUnowned();
    void cancelInvoke(const void* key, std::string_view name);
    bool isInvoking(const void* key, std::string_view name) const;

    // Due delayed calls and routines waiting for seconds, the next frame or a condition.
    void runFrame();
    // Routines waiting for the end of the frame.
    void runEndOfFrame();
    size_t pending() const { return tasks_.size() + endOfFrame_.size(); }
    // The frame time at which the next task is due: now for one waiting for a frame or a
    // condition, +infinity when nothing waits.
    double nextDue() const;
    // Destroys every routine and delayed call (runtime shutdown).
    void clear();
    ~Scheduler() { clear(); }

    // Called by the awaitables of routine.h.
    void suspend(Routine::Handle h, Wait wait);

  private:
    struct Task {
        Routine::Handle routine;  // or, for a delayed call:
        std::function<void()> call;
        const void* key = nullptr;
        std::string name;
        Wait wait{Wait::Kind::NextFrame, 0, {}};
        double due = 0;
        uint64_t frame = 0;
        std::weak_ptr<Object> owner;
        bool ownerless = false;
        bool cancelled = false;
    };
    bool ownerGone(const Task& t) const;
    void resume(Routine::Handle h);
    static void drop(Task& t);
    static bool stopped(const Task& t) { return t.routine && t.routine.promise().state->stopped; }
    void run(std::vector<Task>& list, bool endOfFrame);

    std::vector<Routine::Handle> resuming_;  // routines running now (innermost last)
    std::vector<Task> tasks_;
    std::vector<Task>* running_ = nullptr;  // the pass in progress, for cancelInvoke
    std::vector<Task> endOfFrame_;
    double now_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace rt
