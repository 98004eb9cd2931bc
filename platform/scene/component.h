#pragma once
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/scene/life_notices.h"

namespace rt {

class Object;
class Runtime;

// What a component shows of its own state in the automation dump (its "info" object).
struct Inspection {
    using Value = std::variant<double, bool, std::string>;
    std::vector<std::pair<std::string, Value>> fields;
    void add(std::string key, Value v) { fields.emplace_back(std::move(key), std::move(v)); }
};

// A piece of data or behaviour attached to a scene object. Components are copied with their
// object when a template is instantiated, so each concrete type implements clone().
class Component {
  public:
    Component() = default;
    // A copy is a new component: it has a life of its own.
    Component(const Component& other) : object_(other.object_) {}
    Component& operator=(const Component& other) {
        object_ = other.object_;
        return *this;
    }
    virtual ~Component() = default;
    Object& object() const { return *object_; }
    Runtime& runtime() const;
    virtual std::unique_ptr<Component> clone() const = 0;
    // Adds the facts a QA script needs to read this component (the default shows none).
    virtual void inspect(Inspection&) const {}

    // Sets `alive` to false when the component is removed or its object destroyed, for whoever
    // keeps a pointer to it (tweens of a sprite's colour, say).
    void watchLife(std::weak_ptr<bool> alive) const { notices_.add(std::move(alive)); }

  private:
    friend class Object;
    Object* object_ = nullptr;
    mutable LifeNotices notices_;
};

// Implements clone() for a concrete component by copying it.
template <class Derived, class Base = Component>
class Cloneable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace rt
