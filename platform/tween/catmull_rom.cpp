#include "platform/tween/catmull_rom.h"

#include <algorithm>
#include <array>

namespace rt::detail {

namespace {
// Five-point Gauss-Legendre rule on [-1, 1]: exact for the speed's smooth parts, cheap per call.
constexpr std::array<float, 5> kNodes = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f,
                                         0.9061798459f};
constexpr std::array<float, 5> kWeights = {0.5688888889f, 0.4786286705f, 0.4786286705f,
                                           0.2369268851f, 0.2369268851f};
constexpr int kRefinements = 3;
}  // namespace

void CatmullRomPath::build(std::vector<Vec3> points, int resolution) {
    points_ = std::move(points);
    resolution_ = std::max(resolution, 1);
    cumulative_.clear();
    if (points_.size() < 2) return;
    const size_t segments = points_.size() - 1;
    cumulative_.reserve(segments * resolution_ + 1);
    cumulative_.push_back(0);
    const float step = 1.0f / resolution_;
    for (size_t seg = 0; seg < segments; ++seg)
        for (int k = 0; k < resolution_; ++k)
            cumulative_.push_back(cumulative_.back() + arcLength(seg, k * step, (k + 1) * step));
}

// Coefficients of the segment's cubic: c0 + c1 u + c2 u^2 + c3 u^3 (each times 1/2).
CatmullRomPath::Cubic CatmullRomPath::cubic(size_t segment) const {
    const size_t last = points_.size() - 1;
    const Vec3 p0 = points_[segment == 0 ? 0 : segment - 1];
    const Vec3 p1 = points_[segment];
    const Vec3 p2 = points_[segment + 1];
    const Vec3 p3 = points_[std::min(segment + 2, last)];
    return {p1 * 2, p2 - p0, p0 * 2 - p1 * 5 + p2 * 4 - p3, p1 * 3 - p0 - p2 * 3 + p3};
}

Vec3 CatmullRomPath::point(size_t segment, float u) const {
    const Cubic c = cubic(segment);
    return (c.c0 + (c.c1 + (c.c2 + c.c3 * u) * u) * u) * 0.5f;
}

float CatmullRomPath::speed(size_t segment, float u) const {
    const Cubic c = cubic(segment);
    return ((c.c1 + (c.c2 * 2 + c.c3 * (3 * u)) * u) * 0.5f).length();
}

float CatmullRomPath::arcLength(size_t segment, float u0, float u1) const {
    const float half = (u1 - u0) / 2, mid = (u0 + u1) / 2;
    float sum = 0;
    for (size_t i = 0; i < kNodes.size(); ++i)
        sum += kWeights[i] * speed(segment, mid + half * kNodes[i]);
    return sum * half;
}

Vec3 CatmullRomPath::at(float s) const {
    if (points_.empty()) return {};
    if (s <= 0 || points_.size() < 2) return points_.front();
    if (s >= 1 || length() <= 0) return points_.back();
    const float d = s * length();
    // The sample interval holding d.
    const auto above = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    const size_t i =
        std::min(static_cast<size_t>(above - cumulative_.begin()) - 1, cumulative_.size() - 2);
    const size_t segment = i / resolution_;
    const float step = 1.0f / resolution_;
    const float u0 = static_cast<float>(i % resolution_) * step, u1 = u0 + step;
    const float want = d - cumulative_[i];
    const float span = cumulative_[i + 1] - cumulative_[i];
    // A first guess in proportion, then Newton steps on the length so far: the speed changes
    // within an interval, and a guess alone makes the motion surge and lag on bends.
    float u = u0 + (span > 0 ? want / span : 0) * step;
    for (int k = 0; k < kRefinements; ++k) {
        const float v = speed(segment, u);
        if (v <= 0) break;
        u = std::clamp(u - (arcLength(segment, u0, u) - want) / v, u0, u1);
    }
    return point(segment, u);
}

}  // namespace rt::detail
