#pragma once
#include <vector>

#include "platform/base/math.h"

namespace rt::detail {

// A Catmull-Rom curve through a list of points (the end points doubled, so the curve starts and
// ends on them), sampled for arc length so that a fraction of the way is a fraction of the length.
class CatmullRomPath {
  public:
    // `resolution` length samples per segment.
    void build(std::vector<Vec3> points, int resolution);
    // The point `s` (0..1, clamped) of the way along, by length. Exactly the first point at 0
    // and the last at 1.
    Vec3 at(float s) const;
    float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }

  private:
    struct Cubic {
        Vec3 c0, c1, c2, c3;
    };
    Cubic cubic(size_t segment) const;
    Vec3 point(size_t segment, float u) const;
    float speed(size_t segment, float u) const;  // length of the derivative in u
    float arcLength(size_t segment, float u0, float u1) const;

    std::vector<Vec3> points_;
    std::vector<float> cumulative_;  // length up to each sample, segment by segment
    int resolution_ = 1;
};

}  // namespace rt::detail
