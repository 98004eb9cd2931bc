#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/screen.h"

namespace rt {

class Behaviour;
class Object;

// What the object tree asks of whoever runs it: where the root objects are kept, fresh ids, the
// screen, and what happens when an object turns active or inactive or gains or loses a
// behaviour. Objects and components see only this; the runtime's frame loop is the one that
// implements it (Object::runtime() hands that out to behaviours).
class SceneGraph {
  public:
    SceneGraph(const SceneGraph&) = delete;
    SceneGraph& operator=(const SceneGraph&) = delete;
    virtual ScreenInfo screen() const = 0;

  protected:
    SceneGraph() = default;
    virtual ~SceneGraph() = default;

    std::vector<Object*> roots_;  // the scene's root objects, in order
    uint64_t nextId_ = 1;

  private:
    friend class Object;
    virtual void activate(Object& o) = 0;    // awake/onEnable of the subtree where now active
    virtual void deactivate(Object& o) = 0;  // onDisable of the subtree
    virtual void registerBehaviour(Behaviour& b) = 0;
    virtual void unregisterBehaviour(Behaviour& b, bool callHooks) = 0;
};

}  // namespace rt
