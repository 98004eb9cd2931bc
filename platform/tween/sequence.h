#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/tween_core.h"

namespace rt::detail {

// A timeline of tweens and callbacks. Each tween starts (and captures its start value) when the
// playhead first reaches it; callbacks fire once per loop when the playhead passes them. Tweens
// whose target has gone are skipped; the rest of the timeline plays on.
struct Sequence final : TweenCore {
    enum class Kind { Append, Join, Insert, Interval, AppendCallback, InsertCallback };

    // False (and nothing changes) once the sequence has started, or for a tween that is not
    // alive, already in a sequence, or this sequence or one holding it.
    bool add(Kind kind, double at, std::shared_ptr<TweenCore> tween);
    void addCallback(Kind kind, double at, std::function<void()> fn);
    void addInterval(double seconds);

    double loopLength() const override;
    void render(double pos) override;
    void complete() override;
    void die() override;
    // Kills the tweens inside (at any depth) bound to `target`.
    void killTweensOf(const Object& target, bool withComplete);

  private:
    struct Item {
        Kind kind;
        double arg = 0;  // Insert and InsertCallback: the time; Interval: its length
        std::shared_ptr<TweenCore> tween;
        std::function<void()> call;
        // Laid out:
        double at = 0;
        double length = 0;
        // Played:
        double shown = -1;  // the tween's position last shown; < 0 never
        bool fired = false;
    };

    bool contains(const TweenCore* core) const;
    void layout() const;
    int playedLoops() const;
    // Moves the playhead to `local` in loop `loop`, crossing loop boundaries on the way. False
    // when a callback ended the sequence.
    bool seek(long long loop, double local);
    bool sweepLocal(double local);
    bool sweepTimeline(double to, bool callbacks);
    bool enterLoop(bool forward);
    void playedOut();
    bool fire(Item& it, bool callbacks);
    bool show(Item& it, double timeline);
    // Whether to go on after user code ran; a sequence whose owner went dies here.
    bool carryOn();

    // Layout is worked out when first needed, so tweens configured after being added count.
    mutable std::vector<Item> items_;
    mutable std::vector<size_t> order_;  // item indices by start time
    mutable double length_ = 0;
    mutable bool dirty_ = true;

    bool started_ = false;
    long long loop_ = 0;
    double local_ = 0;     // playhead within the loop
    double timeline_ = 0;  // the timeline position shown (local_, reversed in a yoyo's way back)
};

}  // namespace rt::detail
