/*
 * Makes tweens, advances them once per update and lets callers steer them through handles. A
 * factory method wraps a target in a getter and a setter, and Impl::add() ties the result to its
 * owner and puts it in the list. The list owns the tweens, while a handle holds only a weak
 * pointer, so calls on a handle whose tween has ended do nothing. A tween put into a sequence
 * leaves the list and is played by that sequence instead.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <utility>

#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "platform/tween/property_tweens.h"
#include "platform/tween/sequence.h"
#include "platform/ui/ui.h"

namespace rt {

using detail::PropertyTween;
using detail::Sequence;
using detail::TweenCore;

namespace {

// The core behind a handle while it can still be configured or controlled.
std::shared_ptr<TweenCore> live(const std::weak_ptr<TweenCore>& weak) {
    // The caller gets a shared pointer, which keeps the core alive for the length of the call even
    // if user code drops it from the list.
    auto core = weak.lock();
    return core && core->alive() ? core : nullptr;
}

Sequence* asSequence(const std::shared_ptr<TweenCore>& core) {
    // Casting null gives null, so a dead handle and a handle to a plain tween both end up as "not
    // a sequence", and the building calls below pass over them.
    return dynamic_cast<Sequence*>(core.get());
}

}  // namespace

// --- handle ----------------------------------------------------------------------------------

TweenHandle& TweenHandle::setEase(Ease e) {
    if (auto c = live(core_)) c->ease = e;
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    if (auto c = live(core_)) c->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
    if (auto c = live(core_)) {
        // A negative count means endless and is stored as -1; 0 becomes 1. Inside a sequence,
        // layout() cuts endless down to one loop.
        c->loops = loops < 0 ? -1 : std::max(loops, 1);
        c->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::setRelative(bool relative) {
    // The flag is read when a tween captures its start, so a change after that leaves the end
    // worked out there as it is.
    if (auto c = live(core_)) c->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (auto c = live(core_)) c->onComplete = std::move(fn);
    return *this;
}

void TweenHandle::kill(bool complete) {
    // Held for the call: the completion may kill everything else.
    if (auto c = live(core_)) c->kill(complete);
}

bool TweenHandle::active() const {
    auto c = live(core_);
    // A tween whose target has gone stays alive until the next update notices, so the target is
    // asked as well.
    return c && c->targetAlive();
}

float TweenHandle::duration() const {
    // Locks directly instead of through live(), so an ended tween still tells its length while
    // something holds it. The result is one pass, without delay or repeats.
    auto c = core_.lock();
    return c ? static_cast<float>(c->loopLength()) : 0;
}

TweenHandle& TweenHandle::append(TweenHandle tween) {
    // `c` holds the sequence while `s` is in use. What add() returns is dropped: a tween it
    // refuses is not taken over, and one that was playing on its own goes on doing so.
    if (auto c = live(core_); Sequence* s = asSequence(c))
        s->add(Sequence::Kind::Append, 0, tween.core_.lock());
    return *this;
}

TweenHandle& TweenHandle::join(TweenHandle tween) {
    // Starts together with the tween last appended, not with one last joined or inserted.
    if (auto c = live(core_); Sequence* s = asSequence(c))
        s->add(Sequence::Kind::Join, 0, tween.core_.lock());
    return *this;
}

TweenHandle& TweenHandle::insert(float at, TweenHandle tween) {
    // The time counts from the start of the sequence, and a negative one becomes 0. Inserting past
    // the end lengthens the sequence, so a later append starts after it.
    if (auto c = live(core_); Sequence* s = asSequence(c))
        s->add(Sequence::Kind::Insert, at, tween.core_.lock());
    return *this;
}

TweenHandle& TweenHandle::appendInterval(float seconds) {
    if (auto c = live(core_); Sequence* s = asSequence(c)) s->addInterval(seconds);
    return *this;
}

TweenHandle& TweenHandle::appendCallback(std::function<void()> fn) {
    if (auto c = live(core_); Sequence* s = asSequence(c))
        s->addCallback(Sequence::Kind::AppendCallback, 0, std::move(fn));
    return *this;
}

TweenHandle& TweenHandle::insertCallback(float at, std::function<void()> fn) {
    if (auto c = live(core_); Sequence* s = asSequence(c))
        s->addCallback(Sequence::Kind::InsertCallback, at, std::move(fn));
    return *this;
}

// --- manager ---------------------------------------------------------------------------------

struct TweenManager::Impl {
    std::vector<std::shared_ptr<TweenCore>> tweens;  // creation order
    // Set during update(); it turns away nested updates and keeps killAll() from emptying the list
    // under the loop.
    bool updating = false;

    TweenHandle add(std::shared_ptr<TweenCore> core, Object* owner, float duration) {
        core->bindTo(core, owner);
        // The component overload has set its own target by now; this fills in the owner for the
        // others.
        if (!core->target) core->target = owner;
        core->duration = std::max(duration, 0.0f);
        // Made before `core` is moved into the list, which leaves it null.
        TweenHandle handle(core);
        tweens.push_back(std::move(core));
        return handle;
    }
    TweenHandle add(std::shared_ptr<PropertyTween> core, Component& target, float duration) {
        core->component = &target;
        core->target = &target;
        // A component goes with its object, and may also be removed from it before.
        target.watchLife(core->lifeFlag(core));
        return add(std::move(core), &target.object(), duration);
    }
};

TweenManager::TweenManager() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
TweenManager::~TweenManager() = default;

void TweenManager::update(double dt) {
    if (impl_->updating) return;  // a callback cannot run a nested update
    impl_->updating = true;
    // Tweens made by callbacks during this pass are past `n` and start next time. Those that
    // ended are swapped behind the ones kept as the pass goes (one walk over the tweens, not
    // two), and dropped after it.
    auto& tweens = impl_->tweens;
    const size_t n = tweens.size();
    // Tweens before `kept` are those going on, still in creation order. With A, B, C and B ended,
    // C swaps with B to give A, C, B; kept is 2 and B is erased.
    size_t kept = 0;
    constexpr size_t kAhead = 4;  // the tween's core fetched 2 × kAhead ahead, its target kAhead
    // Two cache lines of each: neither a tween nor its target's fields a frame reads fit in one.
    auto fetch = [](const void* p) {
        // A prefetch is only a hint and does not fault on a bad address, so a null target needs no
        // check.
        __builtin_prefetch(p);
        __builtin_prefetch(static_cast<const char*>(p) + 64);
    };
    for (size_t i = 0; i < n; ++i) {
        if (i + 2 * kAhead < n) fetch(tweens[i + 2 * kAhead].get());
        if (i + kAhead < n) fetch(tweens[i + kAhead]->target);
        TweenCore& t = *tweens[i];  // stays put while the vector grows
        if (t.alive() && !t.nested) {
            // Asked before advancing, because the setters write through raw pointers to the
            // target.
            if (t.targetAlive())
                t.advance(dt);
            else
                t.die();
        }
        // Asked again after advance(): the tween may have finished, or a callback may have killed
        // it or put it into a sequence.
        if (t.alive() && !t.nested && kept != i) std::swap(tweens[kept], tweens[i]);
        if (t.alive() && !t.nested) ++kept;
    }
    impl_->updating = false;
    // Only the ended stretch up to `n` goes; tweens added during the pass slide down behind the
    // kept ones.
    tweens.erase(tweens.begin() + static_cast<std::ptrdiff_t>(kept),
                 tweens.begin() + static_cast<std::ptrdiff_t>(n));
    // If nothing ended in the pass, this waits: the next update does not advance a dead tween and
    // sorts it out then.
    if (kept < n)  // a callback may have ended one of those kept meanwhile
        std::erase_if(tweens, [](const auto& t) { return !t->alive() || t->nested; });
}

size_t TweenManager::activeCount() const {
    // Ended tweens can stay in the list until an update drops them, so its size would count too
    // many.
    return static_cast<size_t>(
        std::count_if(impl_->tweens.begin(), impl_->tweens.end(),
                      [](const auto& t) { return t->alive() && !t->nested && t->targetAlive(); }));
}

void TweenManager::killAll() {
    for (const auto& t : impl_->tweens) t->die();
    // During an update the loop still indexes the list and uses a tween from it, so the dead ones
    // are left for update() to drop.
    if (!impl_->updating) impl_->tweens.clear();
}

void TweenManager::killUnbound() {
    // A tween inside a sequence is not judged on its own; it dies with the sequence that holds it.
    for (const auto& t : impl_->tweens)
        if (t->alive() && !t->nested && !t->bound) t->die();
}

void TweenManager::kill(const Object& target, bool complete) {
    // By index: a completion callback may start new tweens.
    for (size_t i = 0; i < impl_->tweens.size(); ++i) {
        // A copy, not a reference: a callback that starts a tween can make the list reallocate.
        // The size is read anew on each turn, so tweens started that way are visited too.
        const auto t = impl_->tweens[i];
        if (!t->alive() || t->nested) continue;
        if (t->boundTo(target))
            t->kill(complete);
        else if (auto* s = dynamic_cast<Sequence*>(t.get()))
            s->killTweensOf(target, complete);
    }
}

TweenHandle TweenManager::move(Object& target, Vec3 to, float duration) {
    Object* o = &target;
    // The getter runs when the tween captures its start, so a delayed or appended move begins from
    // where the object is then, not from where it was when this was called.
    return impl_->add(detail::makeLerp(
                          to, [o] { return o->position(); }, [o](Vec3 v) { o->setPosition(v); }),
                      o, duration);
}

TweenHandle TweenManager::localMove(Object& target, Vec3 to, float duration) {
    Object* o = &target;
    return impl_->add(
        detail::makeLerp(
            to, [o] { return o->localPosition(); }, [o](Vec3 v) { o->setLocalPosition(v); }),
        o, duration);
}

namespace {
// One axis of the local position; the other two are left to whatever else moves them.
template <float Vec3::*Axis>
std::shared_ptr<PropertyTween> localAxis(Object* o, float to) {
    return detail::makeLerp(
        to, [o] { return o->localPosition().*Axis; },
        [o](float v) {
            // Read anew for each write; with a copy kept from the start, tweens on x and y running
            // together would undo each other.
            Vec3 p = o->localPosition();
            p.*Axis = v;
            o->setLocalPosition(p);
        });
}
}  // namespace

TweenHandle TweenManager::localMoveX(Object& target, float to, float duration) {
    return impl_->add(localAxis<&Vec3::x>(&target, to), &target, duration);
}
TweenHandle TweenManager::localMoveY(Object& target, float to, float duration) {
    return impl_->add(localAxis<&Vec3::y>(&target, to), &target, duration);
}
TweenHandle TweenManager::localMoveZ(Object& target, float to, float duration) {
    return impl_->add(localAxis<&Vec3::z>(&target, to), &target, duration);
}

TweenHandle TweenManager::scale(Object& target, Vec3 to, float duration) {
    Object* o = &target;
    return impl_->add(
        detail::makeLerp(
            to, [o] { return o->localScale(); }, [o](Vec3 v) { o->setLocalScale(v); }),
        o, duration);
}

TweenHandle TweenManager::scale(Object& target, float uniform, float duration) {
    return scale(target, Vec3{uniform, uniform, uniform}, duration);
}

TweenHandle TweenManager::rotate(Object& target, Vec3 to, float duration) {
    return impl_->add(std::make_shared<detail::RotateTween>(target, to), &target, duration);
}

namespace {
template <class T>
std::shared_ptr<PropertyTween> colorOf(T* c, Color to) {
    // Writes the whole colour, alpha included. When a fade runs on the same target, the tween
    // created later writes last and its alpha shows.
    return detail::makeLerp(
        to, [c] { return c->color; }, [c](Color v) { c->color = v; });
}
template <class T>
std::shared_ptr<PropertyTween> alphaOf(T* c, float to) {
    // Touches alpha alone, so red, green and blue can be changed by something else meanwhile.
    return detail::makeLerp(
        to, [c] { return c->color.a; }, [c](float a) { c->color.a = a; });
}
}  // namespace

TweenHandle TweenManager::color(Sprite& target, Color to, float duration) {
    // Passing the component itself picks the overload of add() that also watches the component's
    // life, not just its object's.
    return impl_->add(colorOf(&target, to), target, duration);
}
TweenHandle TweenManager::color(Image& target, Color to, float duration) {
    return impl_->add(colorOf(&target, to), target, duration);
}
TweenHandle TweenManager::color(Label& target, Color to, float duration) {
    return impl_->add(colorOf(&target, to), target, duration);
}
TweenHandle TweenManager::fade(Sprite& target, float alpha, float duration) {
    return impl_->add(alphaOf(&target, alpha), target, duration);
}
TweenHandle TweenManager::fade(Image& target, float alpha, float duration) {
    return impl_->add(alphaOf(&target, alpha), target, duration);
}
TweenHandle TweenManager::fade(Label& target, float alpha, float duration) {
    return impl_->add(alphaOf(&target, alpha), target, duration);
}
TweenHandle TweenManager::fade(CanvasGroup& target, float alpha, float duration) {
    CanvasGroup* g = &target;
    // A CanvasGroup has an alpha of its own and no colour, so alphaOf() does not fit.
    return impl_->add(detail::makeLerp(
                          alpha, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }),
                      target, duration);
}

TweenHandle TweenManager::punchScale(Object& target, Vec3 punch, float duration, int vibrato,
                                     float elasticity) {
    // There is no end value to reach: the punch is added to the captured scale and fades to
    // nothing, so the object ends at the scale it had.
    return impl_->add(std::make_shared<detail::PunchScaleTween>(target, punch, vibrato, elasticity),
                      &target, duration);
}

TweenHandle TweenManager::path(Object& target, std::vector<Vec3> waypoints, float duration,
                               int resolution) {
    // The curve is built when the start is captured, so it runs from the object's position at that
    // moment.
    return impl_->add(std::make_shared<detail::PathTween>(target, std::move(waypoints), resolution),
                      &target, duration);
}

TweenHandle TweenManager::value(float from, float to, float duration,
                                std::function<void(float)> set, Object* owner) {
    // The getter returns the fixed `from`, so nothing is read back from the caller. Made relative,
    // value(2, 5) runs from 2 to 7.
    return impl_->add(detail::makeLerp(
                          to, [from] { return from; },
                          [set = std::move(set)](float v) {
                              // An empty function is allowed: the tween then only takes its time
                              // and can still complete.
                              if (set) set(v);
                          }),
                      owner, duration);
}

TweenHandle TweenManager::sequence(Object* owner) {
    // The duration is 0 because a sequence takes its length from its items, through loopLength().
    return impl_->add(std::make_shared<Sequence>(), owner, 0);
}

}  // namespace rt
