/*
 * Keeps the tree of objects: parent and child links, transforms, active flags and attached
 * components. World transforms are not stored but worked out on request by walking up the parents,
 * so moving a parent shows at once in its children. When a new flag or parent changes whether an
 * object is active in the hierarchy, the scene graph is told; templates are left out of that and
 * of behaviour registration.
 */
#include "platform/scene/object.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/behaviour.h"
#include "platform/scene/canvas.h"
#include "platform/scene/hit_area.h"
#include "platform/scene/scene_graph.h"
#include "platform/scene/ui_rect.h"

namespace rt {

Object::Object(SceneGraph& scene, std::string name)
    : scene_(&scene), id_(scene.nextId_++), name_(std::move(name)) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::setActive(bool active) {
    if (active == active_) return;
    // Under an inactive parent the flag changes but the state in the hierarchy does not, so the
    // scene is told nothing.
    const bool was = activeInHierarchy();
    active_ = active;
    if (template_) return;
    const bool now = activeInHierarchy();
    if (!was && now) scene_->activate(*this);
    if (was && !now) scene_->deactivate(*this);
}

int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Object::setSiblingIndex(int index) {
    if (template_ && !parent_) return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places after the object has been taken out: in A, B, C, moving A to 1 gives
    // B, A, C. A negative index puts it first, one that is too large puts it last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

bool Object::isDescendantOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void Object::setParent(Object* parent, bool keepWorld) {
    // A move under itself or its own descendant would close a loop, and the walks up parent_ would
    // never end.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
    assert((!parent || parent->template_ == template_) && "templates and scene objects stay apart");
    // Activity and world transform are read before the links change, because they are computed
    // through the old parent.
    const bool was = activeInHierarchy();
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    // A template without a parent is not kept among the scene's roots, so there is no list to take
    // it from.
    if (!(template_ && !parent_))
        from.erase(std::remove(from.begin(), from.end(), this), from.end());
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else if (!template_)
        scene_->roots_.push_back(this);

    if (keepWorld) {
        const Mat4 parentWorld = parent_ ? parent_->localToWorld() : Mat4{};
        localPos_ = parentWorld.inverse().point(worldPos);
        const Quat pr = parent_ ? parent_->rotation() : Quat{};
        // The conjugate of a unit quaternion is its inverse, so this takes the parent's rotation
        // off the left of the world rotation.
        localRot_ = Quat{-pr.x, -pr.y, -pr.z, pr.w} * worldRot;
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 gives a local 3. A parent scale of 0 cannot
        // be divided out, so the world value is kept as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    if (template_) return;
    const bool now = activeInHierarchy();
    if (!was && now) scene_->activate(*this);
    if (was && !now) scene_->deactivate(*this);
}

// Goes down one level of children per part of the path, and the first child with a matching name
// wins. An empty path gives this object; a part without a match gives null.
Object* Object::find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : cur->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

namespace {

// The anchor's point on one axis of a parent rectangle from `low` to `high` about its centre 0:
// 0 is `low`, 0.5 the centre, 1 `high`.
float along(float anchor, float low, float high) {
    // Each half is scaled on its own, so unequal insets leave 0.5 at the centre: from -320 to 300,
    // an anchor of 0.25 gives -160 and 0.75 gives 150.
    return anchor <= 0.5f ? low * (1 - 2 * anchor) : high * (2 * anchor - 1);
}

// The interface area of a UI rectangle: a root canvas's own, passed on to what is stretched
// over it (a cover, a dimmer with its panel and buttons); none for anything else.
Insets interfaceArea(const Object& o) {
    if (!o.parent()) {
        const Canvas* c = o.get<Canvas>();
        return c ? c->area : Insets{};
    }
    // The first rectangle that is not stretched ends the climb with zero insets, so its children
    // are anchored to its real edges. An object with a parent must have a UiRect to be asked.
    if (o.uiRect()->fill == UiRect::Fill::Stretch && o.parent()->uiRect())
        return interfaceArea(*o.parent());
    return {};
}

}  // namespace

// A UI object sits relative to an anchor point of its parent's rectangle; on a root canvas (or
// what is stretched over it), the anchor lies in the canvas's interface area.
Vec3 Object::anchorPoint() const {
    // Needs a UiRect on this object and on its parent; localMatrix and setPosition check for both
    // before they call.
    const Vec2 half = parent_->ui_->size * 0.5f;
    const Insets in = interfaceArea(*parent_);
    return {along(ui_->anchor.x, -half.x + in.left, half.x - in.right),
            along(ui_->anchor.y, -half.y + in.bottom, half.y - in.top), 0};
}

Mat4 Object::localMatrix() const {
    Mat4 m = Mat4::trs(localPos_, localRot_, localScale_);
    // The anchor shift is multiplied on the left, so it acts in the parent's space and the
    // object's own rotation and scale do not affect it.
    if (ui_ && parent_ && parent_->ui_) m = Mat4::translation(anchorPoint()) * m;
    return m;
}

Mat4 Object::localToWorld() const {
    Mat4 m = localMatrix();
    for (const Object* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

void Object::setPosition(Vec3 p) {
    localPos_ = parent_ ? parent_->localToWorld().inverse().point(p) : p;
    // localToWorld of the parent does not include our anchor; remove it.
    if (ui_ && parent_ && parent_->ui_) localPos_ = localPos_ - anchorPoint();
}

Quat Object::rotation() const {
    Quat q = localRot_;
    // Parents multiply from the left, nearest first, in the same order as the matrices in
    // localToWorld.
    for (const Object* p = parent_; p; p = p->parent_) q = p->localRot_ * q;
    return q;
}

void Object::setRotation(Quat q) {
    const Quat pr = parent_ ? parent_->rotation() : Quat{};
    localRot_ = Quat{-pr.x, -pr.y, -pr.z, pr.w} * q;
}

Vec3 Object::lossyScale() const {
    Vec3 s = localScale_;
    for (const Object* p = parent_; p; p = p->parent_) s = s * p->localScale_;
    return s;
}

void Object::attach(std::unique_ptr<Component> c) {
    // The owner is set before the behaviour is registered, and registration comes last, when the
    // component is already in the lists and can be found through its object.
    c->object_ = this;
    if (auto* r = dynamic_cast<UiRect*>(c.get())) ui_ = r;
    if (auto* h = dynamic_cast<BoxHitArea*>(c.get())) hitAreas_.push_back(h);
    Component* raw = c.get();
    components_.push_back(std::move(c));
    found_.clear();
    if (auto* b = dynamic_cast<Behaviour*>(raw); b && !template_) scene_->registerBehaviour(*b);
}

void Object::removeComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    // The behaviour is unregistered while it still exists. The plain pointers in ui_ and hitAreas_
    // go next, because erasing the entry in components_ destroys the component and leaves `c`
    // dangling.
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !template_)
        scene_->unregisterBehaviour(*b, true);
    if (c == ui_) ui_ = nullptr;
    hitAreas_.erase(std::remove(hitAreas_.begin(), hitAreas_.end(), c), hitAreas_.end());
    components_.erase(it);
    found_.clear();
}

}  // namespace rt
