/*
 * Plays tweens and callbacks along one timeline. Items are collected until the first render past
 * the delay; layout() then gives them start times, and render() turns a position into a loop
 * number and a place in that loop. seek() walks there loop by loop, and sweepTimeline() shows the
 * tweens and fires the callbacks on the way. User code may end the sequence at those points, so
 * false travels back up the calls and stops the pass.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <cmath>

namespace rt::detail {

bool Sequence::add(Kind kind, double at, std::shared_ptr<TweenCore> tween) {
    if (started_ || !alive() || !tween || !tween->alive() || tween->nested || tween.get() == this)
        return false;
    // A sequence that ended up inside itself would make layout() and die() recurse without end.
    if (auto* inner = dynamic_cast<Sequence*>(tween.get()); inner && inner->contains(this))
        return false;
    // From here TweenManager::update() no longer advances the tween and drops it from its list;
    // the item's shared pointer keeps it alive.
    tween->nested = true;
    Item item{kind, std::max(at, 0.0), std::move(tween), {}};
    items_.push_back(std::move(item));
    dirty_ = true;
    return true;
}

void Sequence::addCallback(Kind kind, double at, std::function<void()> fn) {
    if (started_ || !alive() || !fn) return;
    items_.push_back(Item{kind, std::max(at, 0.0), nullptr, std::move(fn)});
    dirty_ = true;
}

void Sequence::addInterval(double seconds) {
    if (started_ || !alive() || seconds <= 0) return;
    items_.push_back(Item{Kind::Interval, seconds, nullptr, {}});
    dirty_ = true;
}

bool Sequence::contains(const TweenCore* core) const {
    for (const Item& it : items_) {
        if (!it.tween) continue;
        if (it.tween.get() == core) return true;
        if (auto* inner = dynamic_cast<const Sequence*>(it.tween.get());
            inner && inner->contains(core))
            return true;
    }
    return false;
}

// Walks the items in the order they were added, with `end` the latest finish so far. Append 1 s,
// Join 2 s, Append 0.5 s gives starts 0, 0 and 2, and a length of 2.5. Only Append moves
// lastAppended, so a Join after an interval still starts with the tween before that interval.
void Sequence::layout() const {
    double end = 0;
    double lastAppended = 0;
    for (Item& it : items_) {
        it.length = 0;
        if (it.tween) {
            TweenCore& t = *it.tween;
            if (t.loops < 0) t.loops = 1;  // an endless tween would never let the timeline end
            // The tween's own delay and repeats are part of its room; for an inner sequence
            // loopLength() lays that one out first.
            it.length = std::max(t.delay + t.loopLength() * std::max(t.loops, 1), 0.0);
        }
        switch (it.kind) {
            case Kind::Append:
                it.at = end;
                lastAppended = end;
                break;
            case Kind::Join:
                it.at = lastAppended;
                break;
            case Kind::Insert:
            case Kind::InsertCallback:
                it.at = it.arg;
                break;
            case Kind::AppendCallback:
                it.at = end;
                break;
            case Kind::Interval:
                it.at = end;
                it.length = it.arg;
                break;
        }
        // A short Join or an early Insert must not pull the end back.
        end = std::max(end, it.at + it.length);
    }
    length_ = end;
    order_.clear();
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].kind != Kind::Interval) order_.push_back(i);
    // Stable, so items with the same start play in the order they were added. The early break in
    // sweepTimeline() relies on this sorting.
    std::stable_sort(order_.begin(), order_.end(),
                     [this](size_t a, size_t b) { return items_[a].at < items_[b].at; });
    dirty_ = false;
}

double Sequence::loopLength() const {
    if (dirty_) layout();
    return length_;
}

int Sequence::playedLoops() const {
    if (loops < 0 && length_ <= kTimeEpsilon) return 1;  // endless and empty: play it once
    return loops < 0 ? -1 : std::max(loops, 1);
}

// `pos` counts the delay too. With delay 0.5, length 2 and three loops, position 3 is 2.5 played:
// loop 1, 0.5 into it. Nothing is captured before the delay has passed.
void Sequence::render(double pos) {
    position = pos;
    if (dirty_) layout();
    const double played = pos - delay;
    if (!started_) {
        if (played + kTimeEpsilon < 0) return;
        started_ = true;
    }
    const double p = std::max(played, 0.0);
    const int plays = playedLoops();
    if (plays >= 0 && p + kTimeEpsilon >= length_ * plays) {
        // False means a callback already ended the sequence, so it must not finish a second time.
        if (!seek(plays - 1, length_)) return;
        playedOut();
        return;
    }
    // length_ is not 0 here: a finite sequence that is empty has taken the branch above, and
    // playedLoops() makes an endless empty one finite.
    const double loop = std::floor(p / length_);
    seek(static_cast<long long>(loop), p - loop * length_);
}

void Sequence::complete() {
    if (dirty_) layout();
    started_ = true;
    const int plays = playedLoops();
    // Finite: play out every loop left, so the tweens still to come capture their starts.
    if (plays >= 0) {
        render(delay + length_ * plays);
        return;
    }
    // Endless: there is no last loop, so the present one is run to its end.
    if (seek(loop_, length_)) playedOut();
}

void Sequence::playedOut() {
    // A sequence on its own is over now; one inside another may be played again.
    if (!nested)
        for (Item& it : items_)
            if (it.tween) it.tween->die();
    finish();
}

void Sequence::die() {
    killed = true;
    for (Item& it : items_)
        if (it.tween) it.tween->die();
}

// Killed tweens stay in items_, so the start times and the indices in order_ still hold; show()
// passes over them.
void Sequence::killTweensOf(const Object& target, bool withComplete) {
    for (Item& it : items_) {
        if (!it.tween) continue;
        if (it.tween->boundTo(target))
            it.tween->kill(withComplete);
        else if (auto* inner = dynamic_cast<Sequence*>(it.tween.get()))
            inner->killTweensOf(target, withComplete);
    }
}

bool Sequence::carryOn() {
    if (!alive()) return false;
    if (!targetAlive()) {  // the owner went in a callback: die silently
        die();
        return false;
    }
    return true;
}

// Loops are crossed one at a time so that callbacks near a loop's end are not jumped over. From
// loop 0 to 0.5 in loop 2, with length 1, it sweeps to 1, enters loop 1, sweeps to 1, enters loop
// 2 and sweeps to 0.5.
bool Sequence::seek(long long loop, double local) {
    while (loop_ < loop) {
        if (!sweepLocal(length_)) return false;
        ++loop_;
        if (!enterLoop(true)) return false;
    }
    while (loop_ > loop) {
        if (!sweepLocal(0)) return false;
        --loop_;
        if (!enterLoop(false)) return false;
    }
    return sweepLocal(local);
}

bool Sequence::sweepLocal(double local) {
    local_ = local;
    // On a yoyo's way back the timeline is mirrored: 0.5 into a loop of length 2 shows 1.5.
    return sweepTimeline(yoyoBackward(loop_) ? length_ - local : local, true);
}

bool Sequence::enterLoop(bool forward) {
    for (Item& it : items_) it.fired = false;
    local_ = forward ? 0 : length_;
    if (loopType == LoopType::Yoyo) return true;  // the timeline turns where it stands
    // Restart: the tweens go back to where this loop starts, without firing callbacks.
    return sweepTimeline(forward ? 0 : length_, false);
}

bool Sequence::sweepTimeline(double to, bool callbacks) {
    const double from = timeline_;
    timeline_ = to;
    // An unmoved playhead counts as forward, so the first render at 0 starts the items that lie at
    // 0.
    if (to >= from) {
        // Forward, in start order: a tween starting later captures what earlier ones left.
        for (size_t idx : order_) {
            Item& it = items_[idx];
            if (it.at > to + kTimeEpsilon) break;
            // Tweens already passed are shown too: a long step over a whole tween must still leave
            // it at its end value.
            if (!(it.call ? fire(it, callbacks) : show(it, to))) return false;
        }
    } else {
        // Backward, latest first, so the earliest tween's start value is the one left showing.
        for (auto r = order_.rbegin(); r != order_.rend(); ++r) {
            Item& it = items_[*r];
            // Callbacks fire only when they lie in the stretch crossed. A tween not yet shown is
            // left alone, since showing it now would capture a start it never played from.
            if (it.call) {
                if (it.at >= to - kTimeEpsilon && it.at <= from + kTimeEpsilon &&
                    !fire(it, callbacks))
                    return false;
            } else if (it.shown >= 0 && !show(it, to)) {
                return false;
            }
        }
    }
    return true;
}

bool Sequence::fire(Item& it, bool callbacks) {
    // A silent sweep leaves `fired` unset, so the callback can still run later in the loop.
    if (!callbacks || it.fired) return true;
    // Set before the call, so a callback that completes this sequence does not run itself again in
    // the same loop.
    it.fired = true;
    it.call();
    return carryOn();
}

bool Sequence::show(Item& it, double timeline) {
    // For a tween at 1 with length 0.5, timeline 1.2 gives 0.2, 3 gives 0.5 and 0 gives 0. `shown`
    // begins at -1, so even a first position of 0 counts as a change and is rendered.
    const double local = std::clamp(timeline - it.at, 0.0, it.length);
    if (it.shown == local) return true;
    it.shown = local;
    TweenCore& t = *it.tween;
    if (t.killed || !t.targetAlive()) return true;  // skipped; the timeline plays on
    t.render(local);
    return carryOn();
}

}  // namespace rt::detail
