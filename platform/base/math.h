#pragma once
#include <cmath>

namespace rt {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend bool operator==(Vec3, Vec3) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float clamp01(float t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

// Distances from the edges of a rectangle, inwards.
struct Insets {
    float top = 0, right = 0, bottom = 0, left = 0;
    bool operator==(const Insets&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    friend Color operator*(Color c, Color d) {
        return {c.r * d.r, c.g * d.g, c.b * d.b, c.a * d.a};
    }
};
inline Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Unit quaternion. Euler angles are degrees, applied z, then x, then y (the usual convention of
// 2D-first engines: a pure z angle is a rotation in the screen plane, positive counter-clockwise).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat euler(Vec3 degrees);
    Vec3 eulerAngles() const;  // each angle in [0, 360)
    Vec3 rotate(Vec3 v) const;
    friend Quat operator*(Quat a, Quat b);
    friend bool operator==(Quat, Quat) = default;
};
float dot(Quat a, Quat b);
float angleBetween(Quat a, Quat b);  // degrees, 0..180
// Spherical interpolation along the shorter arc, t clamped to 0..1.
Quat slerp(Quat a, Quat b, float t);

// Column-major affine transform (the last row is always 0 0 0 1).
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    static Mat4 translation(Vec3 t);
    Vec3 point(Vec3 p) const;
    Vec3 vector(Vec3 v) const;
    Vec3 origin() const { return {m[12], m[13], m[14]}; }
    Mat4 inverse() const;  // affine inverse; a singular matrix gives the identity
    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

}  // namespace rt
