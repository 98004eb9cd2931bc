/*
 * Implements the quaternion and affine matrix arithmetic behind rotations and transforms. Euler
 * angles become a quaternion by multiplying three single-axis turns, and trs() expands a
 * quaternion into matrix columns. In both kinds of product the right operand acts first. The
 * rotation formulas expect unit quaternions and don't normalise them; only slerp() rescales its
 * result.
 */
#include "platform/base/math.h"

#include <algorithm>

namespace rt {

namespace {
Quat axisAngle(float ax, float ay, float az, float deg) {
    const float h = deg * kDegToRad * 0.5f;
    const float s = std::sin(h);
    return {ax * s, ay * s, az * s, std::cos(h)};
}
float wrap360(float deg) {
    // fmod keeps the sign of its argument, so -90 stays -90 here and needs the added turn to
    // become 270.
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0;  // keep 360 - epsilon from showing as 360
    return d;
}
}  // namespace

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Quat::euler(Vec3 d) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    return axisAngle(0, 1, 0, d.y) * axisAngle(1, 0, 0, d.x) * axisAngle(0, 0, 1, d.z);
}

// Since asin yields x between -90 and 90 before wrapping, angles may come back as another triple
// for the same rotation: (100, 0, 0) returns about (80, 180, 180).
Vec3 Quat::eulerAngles() const {
    // Inverse of euler() for q = qy * qx * qz.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    // With x near 90 or -90 degrees, the y and z turns act about the same axis and can't be told
    // apart, so the whole turn goes to y and z is set to 0.
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::asin(sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {wrap360(ex * kRadToDeg), wrap360(ey * kRadToDeg), wrap360(ez * kRadToDeg)};
}

Vec3 Quat::rotate(Vec3 v) const {
    const Quat p{v.x, v.y, v.z, 0};
    // The second factor is the conjugate, which equals the inverse only for a unit quaternion; any
    // other length would also scale the vector.
    const Quat r = (*this * p) * Quat{-x, -y, -z, w};
    return {r.x, r.y, r.z};
}

float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float angleBetween(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value. The cap stops rounding from
    // pushing the dot product above 1, where acos gives NaN.
    const float d = std::min(std::fabs(dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

Quat slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = dot(a, b);
    if (d < 0) {  // the shorter arc
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    // For nearly equal rotations sin(theta) approaches zero and the division below would break
    // down, so plain linear weights are used and the final normalisation restores unit length.
    if (d > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quat q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
    const float n = std::sqrt(dot(q, q));
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// Scales first, then rotates, then translates. With scale 2, a quarter turn about z and
// translation (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and finally (5, 2, 0).
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Vec3 Mat4::point(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation column, as suits directions and offsets.
Vec3 Mat4::vector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

Mat4 Mat4::inverse() const {
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6],
                i = m[10];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // The determinant shrinks with the cube of a uniform scale, so a scale of 0.00005 (about
    // 1.25e-13) already counts as singular.
    if (std::fabs(det) < 1e-12f) return {};
    const float inv = 1.0f / det;
    Mat4 r;
    r.m[0] = A * inv;
    r.m[1] = B * inv;
    r.m[2] = C * inv;
    r.m[4] = -(b * i - c * h) * inv;
    r.m[5] = (a * i - c * g) * inv;
    r.m[6] = -(a * h - b * g) * inv;
    r.m[8] = (b * f - c * e) * inv;
    r.m[9] = -(a * f - c * d) * inv;
    r.m[10] = (a * e - b * d) * inv;
    // Undoing the translation means passing it through the inverted 3x3 part and negating it, so
    // those nine entries must be filled first.
    const Vec3 t = r.vector(origin());
    r.m[12] = -t.x;
    r.m[13] = -t.y;
    r.m[14] = -t.z;
    return r;
}

}  // namespace rt
