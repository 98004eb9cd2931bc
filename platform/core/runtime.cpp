#include "platform/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/base/settings.h"
#include "platform/core/raycast.h"
#include "platform/core/resources.h"
#include "platform/core/screen_layout.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/camera.h"
#include "platform/scene/hit_area.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace rt {

namespace {
constexpr double kStepEpsilon = 1e-9;
}  // namespace

// --- audio ---------------------------------------------------------------------------------

void Audio::playOneShot(const std::string& clip, float volume) {
    log_.push_back(clip);
    rt_.backend().playSound(clip, volume);
    if (std::find(ducking_.begin(), ducking_.end(), clip) != ducking_.end())
        rt_.backend().duckMusicUnder(clip);
}
void Audio::playMusic(const std::string& clip, bool loop) {
    music_ = clip;
    rt_.backend().playMusic(clip, loop);
}
void Audio::stopMusic() {
    music_.clear();
    rt_.backend().stopMusic();
}
void Audio::setMasterVolume(float v) {
    master_ = clamp01(v);
    rt_.backend().setMasterVolume(master_);
}
void Audio::setMusicVolume(float v) {
    musicVolume_ = clamp01(v);
    rt_.backend().setMusicVolume(musicVolume_);
}
void Audio::setEffectsVolume(float v) {
    effectsVolume_ = clamp01(v);
    rt_.backend().setEffectsVolume(effectsVolume_);
}

// --- behaviours ----------------------------------------------------------------------------

void Behaviour::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!registered_) return;
    Runtime& rt = runtime();
    if (on && object().activeInHierarchy()) rt.wake(*this);
    if (!on && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && object().activeInHierarchy();
}

void Behaviour::invoke(double delay, std::function<void()> fn, std::string name) {
    runtime().scheduler().invoke(delay, std::move(fn), object().weak(), this, std::move(name));
}
void Behaviour::cancelInvoke(std::string_view name) {
    runtime().scheduler().cancelInvoke(this, name);
}
bool Behaviour::isInvoking(std::string_view name) const {
    return runtime().scheduler().isInvoking(this, name);
}
RoutineHandle Behaviour::startRoutine(Routine routine) {
    return runtime().scheduler().start(std::move(routine), object().weak());
}

// --- construction --------------------------------------------------------------------------

Runtime::Runtime(Backend& backend, Settings& settings, uint64_t seed)
    : backend_(backend),
      settings_(settings),
      random_(seed),
      tweens_(std::make_unique<TweenManager>()),
      resources_(std::make_unique<Resources>(*this, std::filesystem::path("resources"))),
      audio_(*this) {}

Runtime::~Runtime() {
    scheduler_.clear();
    tweens_->killAll();
    // Scene objects first (their behaviours see onDestroy), then templates.
    while (!roots_.empty()) destroyImmediate(*roots_.back());
    while (!templates_.empty()) destroyImmediate(*templates_.back());
}

// --- objects -------------------------------------------------------------------------------

// Every scene graph is a runtime: the object tree is kept by the frame loop that runs it.
Runtime& Object::runtime() const {
    return static_cast<Runtime&>(*scene_);
}

Runtime& Component::runtime() const {
    return object_->runtime();
}

Object& Runtime::newObject(std::string name, Object* parent, bool asTemplate) {
    auto obj = std::make_shared<Object>(*this, std::move(name));
    Object& o = *obj;
    objects_.emplace(o.id(), std::move(obj));
    o.template_ = asTemplate || (parent && parent->template_);
    o.parent_ = parent;
    if (parent)
        parent->children_.push_back(&o);
    else if (o.template_)
        templates_.push_back(&o);
    else
        roots_.push_back(&o);
    return o;
}

Object& Runtime::create(std::string name, Object* parent) {
    return newObject(std::move(name), parent, false);
}

Object& Runtime::createTemplate(std::string name) {
    return newObject(std::move(name), nullptr, true);
}

void Runtime::copyTree(const Object& from, Object& to) {
    to.tag_ = from.tag_;
    to.layer_ = from.layer_;
    to.active_ = from.active_;
    to.localPos_ = from.localPos_;
    to.localRot_ = from.localRot_;
    to.localScale_ = from.localScale_;
    for (const auto& c : from.components_) {
        auto copy = c->clone();
        if (auto* b = dynamic_cast<Behaviour*>(copy.get())) {
            b->awoken_ = b->started_ = b->enabledCalled_ = b->registered_ = false;
        }
        to.attach(std::move(copy));
    }
    for (const Object* child : from.children_)
        copyTree(*child, newObject(child->name_, &to, false));
}

Object& Runtime::instantiate(const Object& original, Object* parent) {
    assert(!(parent && parent->template_) && "copies go into the scene");
    Object& copy = newObject(original.name_ + "(Clone)", parent, false);
    ++building_;
    copyTree(original, copy);
    --building_;
    if (copy.activeInHierarchy()) activate(copy);
    return copy;
}

Object& Runtime::instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    assert(!(parent && parent->template_) && "copies go into the scene");
    Object& copy = newObject(original.name_ + "(Clone)", parent, false);
    ++building_;
    copyTree(original, copy);
    copy.setPosition(position);
    copy.setRotation(rotation);
    --building_;
    if (copy.activeInHierarchy()) activate(copy);
    return copy;
}

void Runtime::destroy(Object& object, double delay) {
    if (delay > 0) {
        delayedDestroy_.emplace_back(object.weak(), time_.time + delay);
        return;
    }
    delayedDestroy_.emplace_back(object.weak(), -1);
}

void Runtime::destroyTree(Object& o) {
    // Children first, so that every onDestroy still finds its own object intact.
    while (!o.children_.empty()) destroyTree(*o.children_.back());
    for (auto& c : o.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->registered_)
            unregisterBehaviour(*b, true);
    // Looked for from the back: a tree goes last child first, so a scene of many objects
    // leaves in time that grows with their number, not with its square.
    auto& list = o.parent_ ? o.parent_->children_ : o.template_ ? templates_ : roots_;
    if (auto it = std::find(list.rbegin(), list.rend(), &o); it != list.rend())
        list.erase(std::next(it).base());
    o.parent_ = nullptr;
    objects_.erase(o.id());  // frees the object; weak references expire
}

void Runtime::destroyImmediate(Object& object) {
    if (object.destroyed_) return;
    // Mark the subtree first so that hooks running during the teardown see it as going.
    forEachIn(object, [](Object& o) { o.destroyed_ = true; });
    if (!object.template_ && object.activeInHierarchy()) deactivate(object);
    destroyTree(object);
}

void Runtime::dontDestroyOnLoad(Object& object) {
    // Only the object and its subtree are kept: it leaves its parent for the root, where it
    // stays where it is on screen. (An interface object is kept with its canvas root.)
    if (object.parent_) object.setParent(nullptr, true);
    object.persistent_ = true;
}

Object* Runtime::objectById(uint64_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() || it->second->destroyed_ ? nullptr : it->second.get();
}

void Runtime::forEachIn(Object& o, const std::function<void(Object&)>& fn) {
    fn(o);
    for (size_t i = 0; i < o.children_.size(); ++i) forEachIn(*o.children_[i], fn);
}

std::vector<Object*> Runtime::roots() const {
    return roots_;
}

Object* Runtime::find(std::string_view name) const {
    Object* found = nullptr;
    forEach(
        [&](Object& o) {
            if (!found && !o.destroyed_ && o.name_ == name) found = &o;
        },
        true);
    return found;
}

Object* Runtime::findWithTag(std::string_view tag) const {
    Object* found = nullptr;
    forEach(
        [&](Object& o) {
            if (!found && !o.destroyed_ && o.tag_ == tag) found = &o;
        },
        true);
    return found;
}

std::vector<Object*> Runtime::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    forEach(
        [&](Object& o) {
            if (!o.destroyed_ && o.tag_ == tag) out.push_back(&o);
        },
        true);
    return out;
}

Object* Runtime::findPath(std::string_view path) const {
    if (path.find('/') == std::string_view::npos) {
        Object* found = nullptr;
        forEach([&](Object& o) {
            if (!found && o.name_ == path) found = &o;
        });
        return found;
    }
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Object* r : roots_)
        if (r->name_ == first)
            if (Object* o = r->find(path.substr(slash + 1))) return o;
    return nullptr;
}

// --- lifecycle -----------------------------------------------------------------------------

void Runtime::registerBehaviour(Behaviour& b) {
    b.registered_ = true;
    behaviours_.push_back(&b);
    if (!loadingScene_ && !building_ && b.object().activeInHierarchy()) wake(b);
}

void Runtime::wake(Behaviour& b) {
    // The place in the start queue is taken before awake runs, so a behaviour whose awake or
    // onEnable creates others starts before them (only tick swaps the queue, never a hook).
    constexpr size_t kNoSlot = static_cast<size_t>(-1);
    size_t slot = kNoSlot;
    if (!b.started_ && b.enabled_ && !b.enabledCalled_) {
        slot = toStart_.size();
        toStart_.push_back(nullptr);
    }
    if (!b.awoken_) {
        b.awoken_ = true;
        b.awake();
        if (!b.registered_) return;  // destroyed during awake
    }
    if (b.enabled_ && !b.enabledCalled_ && b.object().activeInHierarchy()) {
        b.enabledCalled_ = true;
        b.onEnable();
        if (!b.registered_ || b.started_) return;  // destroyed or started meanwhile
        if (slot != kNoSlot && slot < toStart_.size() && toStart_[slot] == nullptr)
            toStart_[slot] = &b;
        else
            toStart_.push_back(&b);
    }
}

void Runtime::unregisterBehaviour(Behaviour& b, bool callHooks) {
    if (callHooks) {
        if (b.enabledCalled_) {
            b.enabledCalled_ = false;
            b.onDisable();
        }
        if (b.awoken_) b.onDestroy();
    }
    b.registered_ = false;
    std::replace(behaviours_.begin(), behaviours_.end(), &b, static_cast<Behaviour*>(nullptr));
    std::replace(toStart_.begin(), toStart_.end(), &b, static_cast<Behaviour*>(nullptr));
    scheduler_.cancelInvoke(&b, {});
}

void Runtime::activate(Object& o) {
    if (loadingScene_ || building_ || o.template_) return;
    // Copy the lists: hooks may add or remove children and components.
    std::vector<Behaviour*> own;
    for (auto& c : o.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) own.push_back(b);
    const std::vector<std::weak_ptr<Object>> children = [&] {
        std::vector<std::weak_ptr<Object>> v;
        for (Object* c : o.children_) v.push_back(c->weak());
        return v;
    }();
    const auto self = o.weak();
    for (Behaviour* b : own) {
        if (self.expired() || !o.activeInHierarchy()) return;
        if (b->registered_) wake(*b);
    }
    for (const auto& w : children)
        if (auto c = w.lock(); c && c->active_ && c->parent_ == &o) activate(*c);
}

void Runtime::deactivate(Object& o) {
    scheduler_.stopRoutinesOf(o);
    for (auto& c : o.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->onDisable();
        }
    for (size_t i = 0; i < o.children_.size(); ++i)
        if (o.children_[i]->active_) deactivate(*o.children_[i]);
}

// --- scenes --------------------------------------------------------------------------------

void Runtime::registerScene(std::string name, SceneBuilder builder) {
    for (auto& s : scenes_)
        if (s.name == name) {
            s.build = std::move(builder);
            return;
        }
    scenes_.push_back({std::move(name), std::move(builder), {}});
}

bool Runtime::addToScene(std::string_view name, SceneBuilder extra) {
    for (auto& s : scenes_)
        if (s.name == name) {
            s.extras.push_back(std::move(extra));
            return true;
        }
    return false;
}

std::vector<std::string> Runtime::sceneNames() const {
    std::vector<std::string> names;
    for (const SceneEntry& scene : scenes_) names.push_back(scene.name);
    return names;
}

bool Runtime::hasScene(std::string_view name) const {
    return std::any_of(scenes_.begin(), scenes_.end(),
                       [&](const auto& s) { return s.name == name; });
}

void Runtime::loadScene(std::string_view name) {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) {
            pendingScene_ = static_cast<int>(i);
            return;
        }
    assert(false && "no scene of that name is registered");
}

void Runtime::loadScene(int index) {
    if (index >= 0 && index < sceneCount()) pendingScene_ = index;
}

void Runtime::applySceneLoad() {
    const int index = std::exchange(pendingScene_, -1);
    // The old scene goes entirely, but for objects kept across loads.
    for (size_t i = roots_.size(); i-- > 0;)
        if (i < roots_.size() && !roots_[i]->persistent_) destroyImmediate(*roots_[i]);
    for (size_t i = templates_.size(); i-- > 0;)
        if (i < templates_.size() && !templates_[i]->persistent_) destroyImmediate(*templates_[i]);
    pressedObject_.reset();
    gestureObject_.reset();
    gestureComponent_ = nullptr;
    // What the old scene left running without an owner goes with it: no callback of a scene
    // that is gone ever runs.
    scheduler_.dropUnowned();
    tweens_->killUnbound();

    sceneIndex_ = index;
    sceneName_ = scenes_[index].name;
    loadingScene_ = true;
    scenes_[index].build(*this);
    for (const SceneBuilder& extra : scenes_[index].extras) extra(*this);
    loadingScene_ = false;
    // Every object of the scene exists now: wake them in hierarchy order.
    const std::vector<Object*> roots = roots_;
    for (Object* r : roots)
        if (objectById(r->id()) && r->active_) activate(*r);
}

// --- the frame -----------------------------------------------------------------------------

// A window resized, a phone turned: the canvases and what fills them follow the new shape.
void Runtime::followScreen() {
    const ScreenInfo s = screen();
    const Vec2 size{s.width, s.height};
    const Insets area = interfaceInsets(s);
    if (size.x == laidOutSize_.x && size.y == laidOutSize_.y && area == laidOutArea_) return;
    laidOutSize_ = size;
    laidOutArea_ = area;
    layOutScreen(*this, s);
}

void Runtime::tick(double dt) {
    if (pendingScene_ >= 0) applySceneLoad();
    followScreen();

    time_.delta = dt;
    time_.time += dt;
    ++time_.frame;
    wakeAt_ = std::numeric_limits<double>::infinity();
    scheduler_.beginFrame(time_.time, time_.frame);

    backend_.pollInput(input_);
    input_.takeFrame(pointer_, back_, quit_);
    for (const InputEvent::Type e : input_.takeAppEvents()) applyAppEvent(e);

    // Start: every behaviour awoken before this frame; those awoken now wait for the next.
    std::vector<Behaviour*> starting;
    starting.swap(toStart_);
    for (size_t i = 0; i < starting.size(); ++i) {
        Behaviour* b = starting[i];
        if (!b || !b->registered_ || b->started_) continue;
        if (!b->isActiveAndEnabled()) continue;  // queued again on its next onEnable
        b->started_ = true;
        b->start();
        // A behaviour destroyed by an earlier start is nulled in toStart_, not in `starting`.
        for (size_t j = i + 1; j < starting.size(); ++j)
            if (starting[j] && !starting[j]->registered_) starting[j] = nullptr;
    }

    // Fixed steps, catching up on long frames.
    fixedAccumulator_ += dt;
    while (fixedAccumulator_ + kStepEpsilon >= time_.fixedDelta) {
        fixedAccumulator_ -= time_.fixedDelta;
        time_.fixedTime += time_.fixedDelta;
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && !b->noFixedUpdate_ && b->started_ && b->isActiveAndEnabled()) b->fixedUpdate();
        }
    }

    dispatchPointer();
    applyTyping();
    applyKeys();

    {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && !b->noUpdate_ && b->started_ && b->isActiveAndEnabled()) b->update();
        }
    }

    scheduler_.runFrame();
    tweens_->update(dt);

    backend_.present(*this);

    scheduler_.runEndOfFrame();
    flushDestroyed();
    // Progress the store could not take earlier is tried again, without waiting on a lock.
    if (settings_.hasUnsavedWrites()) settings_.retryUnsavedWrites();
    // Closing the app sends it to the background first, while every behaviour is still there.
    if (quit_ && !inBackground_) applyAppEvent(InputEvent::Type::Background);
}

void Runtime::applyAppEvent(InputEvent::Type e) {
    using T = InputEvent::Type;
    bool* state = (e == T::Background || e == T::Foreground) ? &inBackground_ : &focusLost_;
    const bool on = e == T::Background || e == T::FocusLost;
    if (*state == on) return;  // already there: a window reports some states twice
    *state = on;
    // Copied: a hook may create or destroy behaviours.
    std::vector<std::weak_ptr<Object>> owners;
    const std::vector<Behaviour*> all = behaviours_;
    for (Behaviour* b : all) owners.push_back(b ? b->object().weak() : std::weak_ptr<Object>{});
    for (size_t i = 0; i < all.size(); ++i) {
        Behaviour* b = all[i];
        if (owners[i].expired() || !b->registered_ || !b->awoken_ || !b->isActiveAndEnabled())
            continue;
        if (e == T::Background || e == T::Foreground)
            b->onApplicationPause(on);
        else
            b->onApplicationFocus(!on);
    }
}

double Runtime::nextScheduledTime(bool tweens) const {
    const double now = time_.time;
    const bool starting = std::any_of(toStart_.begin(), toStart_.end(),
                                      [](const Behaviour* b) { return b != nullptr; });
    // Input left for the next frame (a second press in one frame, say) needs that frame.
    if (pendingScene_ >= 0 || starting || !input_.empty() || (tweens && tweens_->activeCount() > 0))
        return now;
    double next = std::min(wakeAt_, scheduler_.nextDue());
    for (const auto& [object, at] : delayedDestroy_)
        if (!object.expired()) next = std::min(next, at < 0 ? now : at);
    return std::max(next, now);
}

void Runtime::flushDestroyed() {
    if (!delayedDestroy_.empty()) {
        std::vector<std::pair<std::weak_ptr<Object>, double>> keep;
        auto due = std::move(delayedDestroy_);
        delayedDestroy_.clear();
        for (auto& [w, at] : due) {
            if (w.expired()) continue;
            if (at < 0 || time_.time + kStepEpsilon >= at) {
                if (auto o = w.lock()) destroyImmediate(*o);
            } else {
                keep.emplace_back(std::move(w), at);
            }
        }
        keep.insert(keep.end(), delayedDestroy_.begin(), delayedDestroy_.end());
        delayedDestroy_ = std::move(keep);
    }
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr),
                      behaviours_.end());
}

// --- pointer -------------------------------------------------------------------------------

Camera* Runtime::mainCamera() const {
    // The tagged camera found last stays the answer while it is active and tagged: pointer
    // handling asks several times per press and should not walk the whole scene each time.
    if (auto cached = mainCameraCache_.lock(); cached && !cached->destroyed_ &&
                                               cached->tag_ == "MainCamera" &&
                                               cached->activeInHierarchy())
        if (Camera* c = cached->get<Camera>()) return c;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    forEach(
        [&](Object& o) {
            if (tagged) return;
            if (Camera* c = o.get<Camera>()) {
                if (!first) first = c;
                if (o.tag_ == "MainCamera") tagged = c;
            }
        },
        true);
    if (tagged) mainCameraCache_ = tagged->object().weak();
    return tagged ? tagged : first;
}

namespace {
PointerHandler* handlerOf(const Object& o) {
    for (const auto& c : o.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) return h;
    return nullptr;
}
bool takesPointer(const Object& o) {
    if (const Image* img = o.get<Image>(); img && img->enabled && img->raycastTarget) return true;
    return handlerOf(o) != nullptr;
}
bool blocksRaycasts(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (const CanvasGroup* g = p->get<CanvasGroup>(); g && !g->blocksRaycasts) return false;
    return true;
}
// The last object in drawing order under the UI point that takes the pointer.
void lastUiHit(Object& o, Vec2 p, Object*& hit) {
    if (!o.activeSelf()) return;
    if (o.uiRect() && takesPointer(o) && blocksRaycasts(o) && o.uiRect()->worldRect().contains(p))
        hit = &o;
    for (Object* c : o.children()) lastUiHit(*c, p, hit);
}
Vec2 toUi(const ScreenInfo& s, Vec2 screen) {
    return {screen.x - s.width / 2, screen.y - s.height / 2};
}
}  // namespace

Object* Runtime::uiHit(Vec2 point) const {
    // Canvases in ascending sort order; the last hit in drawing order is on top.
    std::vector<std::pair<int, Object*>> canvases;
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i]->active_)
            if (Canvas* c = roots_[i]->get<Canvas>())
                canvases.emplace_back(c->sortOrder, roots_[i]);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const Vec2 p = toUi(screen(), point);
    Object* hit = nullptr;
    for (auto& [order, root] : canvases) lastUiHit(*root, p, hit);
    return hit;
}

bool Runtime::pointerOverUi() const {
    return uiHit(pointer_.position) != nullptr;
}

PointerHandler* Runtime::gestureHolder() const {
    auto o = gestureObject_.lock();
    if (!o || o->destroyed_ || !o->activeInHierarchy()) return nullptr;
    for (const auto& c : o->components())
        if (c.get() == gestureComponent_) return dynamic_cast<PointerHandler*>(c.get());
    return nullptr;  // the component was removed
}

PointerGesture Runtime::gestureAt(Vec2 screenPoint) const {
    const Vec2 p = toUi(screen(), screenPoint);
    return {p, gestureStart_, p - gestureLast_, uiHit(screenPoint)};
}

void Runtime::pressUi(Object& hit) {
    gestureObject_.reset();
    gestureComponent_ = nullptr;
    const Vec2 p = toUi(screen(), pointer_.position);
    gestureStart_ = gestureLast_ = p;
    const PointerGesture g{p, p, {}, &hit};
    // A press on a field gives it the focus; a press anywhere else ends editing.
    InputField* field = hit.getInParent<InputField>();
    focus(field && field->interactable ? field : nullptr);
    for (Object* o = &hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->onPress(g)) {
                gestureObject_ = o->weak();
                gestureComponent_ = c.get();
                return;
            }
}

void Runtime::moveUi() {
    PointerHandler* holder = gestureHolder();
    if (!holder) return cancelUi();
    const PointerGesture g = gestureAt(pointer_.position);
    gestureLast_ = g.position;
    // An ancestor may take the gesture over (a scroll view around a pressed button).
    auto holderObject = gestureObject_.lock();
    for (Object* o = holderObject->parent(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->claimDrag(g)) {
                gestureObject_ = o->weak();
                gestureComponent_ = c.get();
                holder->onCancel();
                // The cancel may have changed the scene; hand over only if the claimer lives.
                if (PointerHandler* claimer = gestureHolder()) claimer->onClaim(g);
                return;
            }
    holder->onMove(g);
}

void Runtime::focus(InputField* field) {
    std::vector<InputField*> leaving;
    forEach([&](Object& o) {
        if (InputField* f = o.get<InputField>(); f && f != field && f->focused) {
            f->focused = false;
            leaving.push_back(f);
        }
    });
    if (field) field->focused = true;
    focusedObject_ = field ? field->object().weak() : std::weak_ptr<Object>{};
    for (InputField* f : leaving)
        if (f->onEndEdit) f->onEndEdit(f->text);
}

InputField* Runtime::focusedField() const {
    // Only focus() gives a field the focus: asked every frame, so no walk over every object.
    const std::shared_ptr<Object> o = focusedObject_.lock();
    if (!o || !o->activeInHierarchy()) return nullptr;
    InputField* f = o->get<InputField>();
    return f && f->focused && f->interactable ? f : nullptr;
}

void Runtime::applyTyping() {
    const std::vector<InputEvent> typing = input_.takeTyping();
    if (typing.empty()) return;
    InputField* field = focusedField();
    if (!field) return;
    const auto alive = field->object().weak();
    for (const InputEvent& e : typing) {
        if (alive.expired()) return;  // a change handler may destroy the field
        if (e.type == InputEvent::Type::Text)
            field->type(e.text);
        else
            field->erase();
    }
}

void Runtime::releaseUi() {
    PointerHandler* holder = gestureHolder();
    const bool had = !gestureObject_.expired();
    gestureObject_.reset();
    gestureComponent_ = nullptr;
    if (holder)
        holder->onRelease(gestureAt(pointer_.position));
    else if (had)
        cancelUi();
}

void Runtime::cancelUi() {
    // The holder went inactive or away: a live component still hears that its gesture ended.
    auto o = gestureObject_.lock();
    Component* comp = gestureComponent_;
    gestureObject_.reset();
    gestureComponent_ = nullptr;
    if (!o || o->destroyed_) return;
    for (const auto& c : o->components())
        if (c.get() == comp)
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) h->onCancel();
}

void Runtime::dispatchPointer() {
    const PointerState& p = pointer_;
    if (p.down) {
        if (Object* hit = uiHit(p.position)) {
            pressUi(*hit);
            return;
        }
        focus(nullptr);  // a press on the scene ends editing too
        if (Camera* cam = mainCamera()) {
            if (BoxHitArea* area = raycast(*this, p.position, cam->eventMask)) {
                Object& target = area->object();
                pressedObject_ = target.weak();
                for (Behaviour* b : target.getAll<Behaviour>())
                    if (b->started_ && b->isActiveAndEnabled()) b->onPointerDown();
            }
        }
        return;
    }
    if (p.held) {
        if (auto target = pressedObject_.lock())
            for (Behaviour* b : target->getAll<Behaviour>())
                if (b->started_ && b->isActiveAndEnabled()) b->onPointerDrag();
        if (!gestureObject_.expired()) moveUi();
    }
    if (p.up) {
        if (auto target = pressedObject_.lock()) {
            pressedObject_.reset();
            for (Behaviour* b : target->getAll<Behaviour>())
                if (b->started_ && b->isActiveAndEnabled()) b->onPointerUp();
        }
        releaseUi();
    }
}

}  // namespace rt
