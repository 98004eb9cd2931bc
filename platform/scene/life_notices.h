#pragma once
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace rt {

// Flags that an object or component clears when it goes. Whoever keeps a pointer to it across
// frames (a tween of a sprite's colour, say) reads its own flag each frame, in memory it touches
// anyway, instead of reaching out to a shared block per frame.
class LifeNotices {
  public:
    LifeNotices() = default;
    // A copy is a new holder: nobody watches it yet.
    LifeNotices(const LifeNotices&) {}
    LifeNotices& operator=(const LifeNotices&) { return *this; }
    ~LifeNotices() { notify(); }

    // `alive` is set to false when the holder goes; a flag whose owner went first is skipped.
    void add(std::weak_ptr<bool> alive) {
        // Flags of tweens long gone are dropped before the list grows, so it stays as long as
        // the tweens that still watch.
        if (flags_.size() == flags_.capacity())
            std::erase_if(flags_, [](const std::weak_ptr<bool>& f) { return f.expired(); });
        flags_.push_back(std::move(alive));
    }
    void notify() {
        for (const std::weak_ptr<bool>& f : std::exchange(flags_, {}))
            if (auto alive = f.lock()) *alive = false;
    }

  private:
    std::vector<std::weak_ptr<bool>> flags_;
};

}  // namespace rt
