#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/life_notices.h"

namespace rt {

class Runtime;
class SceneGraph;
class UiRect;
class BoxHitArea;

// A scene object: name, tag, layer, active flag, a place in the hierarchy, a transform and
// components. Objects are owned by the runtime (their scene graph); hold a std::weak_ptr (weak())
// to keep a reference across frames, or a raw pointer within one frame.
class Object : public std::enable_shared_from_this<Object> {
  public:
    Object(SceneGraph& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The tree the object belongs to, and the runtime that runs it (for behaviours).
    SceneGraph& sceneGraph() const { return *scene_; }
    Runtime& runtime() const;
    // Unique, non-zero identity for the life of the runtime.
    uint64_t id() const { return id_; }
    std::weak_ptr<Object> weak() { return weak_from_this(); }
    // Sets `alive` to false when the object is destroyed, for whoever keeps a pointer to it
    // across frames (a tween, say) and should not reach out to a shared block each frame.
    void watchLife(std::weak_ptr<bool> alive) { notices_.add(std::move(alive)); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    // A template is never updated or drawn; its copies are (see Runtime::instantiate).
    bool isTemplate() const { return template_; }
    bool destroyed() const { return destroyed_; }

    // Hierarchy.
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    Object* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    size_t childCount() const { return children_.size(); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    // Moves the object under `parent` (nullptr: the scene root). With keepWorld, its world
    // position, rotation and scale stay as they are; otherwise its local values do.
    void setParent(Object* parent, bool keepWorld = true);
    // A descendant by a path of names separated by '/'.
    Object* find(std::string_view path) const;
    bool isDescendantOf(const Object* ancestor) const;

    // Transform. Local values are relative to the parent; world values to the scene.
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p) { localPos_ = p; }
    Quat localRotation() const { return localRot_; }
    void setLocalRotation(Quat q) { localRot_ = q; }
    Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { localRot_ = Quat::euler(deg); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const { return localToWorld().origin(); }
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    // World scale as the product of local scales (exact without skew).
    Vec3 lossyScale() const;
    Mat4 localMatrix() const;
    Vec3 anchorPoint() const;  // of a UI object on a UI parent, in the parent's space
    Mat4 localToWorld() const;

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // The first T attached, or nullptr. Each kind asked for is looked for once and remembered
    // until a component comes or goes: the draw list asks every object every frame.
    template <class T>
    T* get() const {
        const void* kind = &kKind<T>;
        for (const Found& f : found_)
            if (f.kind == kind) return static_cast<T*>(f.component);
        T* first = nullptr;
        for (const auto& c : components_)
            if ((first = dynamic_cast<T*>(c.get()))) break;
        found_.push_back({kind, first});
        return first;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // The first T on this object or a descendant, depth-first.
    template <class T>
    T* getInChildren() const {
        if (T* t = get<T>()) return t;
        for (Object* ch : children_)
            if (T* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* getInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void removeComponent(Component* c);
    UiRect* uiRect() const { return ui_; }
    // The BoxHitAreas attached, in order (hit tests read them without a cast).
    const std::vector<BoxHitArea*>& hitAreas() const { return hitAreas_; }
    bool hasHitArea() const { return !hitAreas_.empty(); }

  private:
    friend class Runtime;
    void attach(std::unique_ptr<Component> c);
    // One address per component type, to tell the kinds get() has looked for apart.
    template <class T>
    static constexpr char kKind = 0;
    struct Found {
        const void* kind;
        void* component;  // the T* found, or null
    };

    // What every frame reads (the transform, the way up, the active flags) comes first and
    // together: with many objects, each one costs a cache line or two, not four.
    Object* parent_ = nullptr;
    UiRect* ui_ = nullptr;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_{1, 1, 1};
    bool active_ = true;
    bool template_ = false;
    bool destroyed_ = false;
    bool persistent_ = false;  // survives scene loads
    int layer_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Object*> children_;
    SceneGraph* scene_;
    uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<BoxHitArea*> hitAreas_;
    mutable std::vector<Found> found_;  // what get() has looked for since the last change
    LifeNotices notices_;
};

}  // namespace rt
