#pragma once
#include <memory>

namespace rt {

class Object;
class Runtime;

// A piece of data or behaviour attached to a scene object. Components are copied with their
// object when a template is instantiated, so each concrete type implements clone().
class Component {
  public:
    virtual ~Component() = default;
    Object& object() const { return *object_; }
    Runtime& runtime() const;
    virtual std::unique_ptr<Component> clone() const = 0;

  private:
    friend class Object;
    Object* object_ = nullptr;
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
