#pragma once
// Maths on GLM in the game's conventions: left-handed world (x right, y up, z forward), angles
// in degrees, Euler rotations applied z, then x, then y; lerp clamps its factor to 0..1.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace TarnEngine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color HSVToRGB(float h, float s, float v);  // all in 0..1
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);
    static Color Lerp(const Color& a, const Color& b, float t);  // t clamped
};

namespace Mathf {
constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
constexpr float Epsilon = 1.17549435e-38f;

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);  // clamped; 0 when a == b
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);  // shortest signed difference, -180..180
float Repeat(float t, float length);            // t modulo length into [0, length)
float PingPong(float t, float length);
float Sign(float v);  // 1 for v >= 0, else -1
bool Approximately(float a, float b);
float RoundHalfEven(float v);  // banker's rounding: 2.5 -> 2, 3.5 -> 4
int RoundToInt(float v);       // banker's rounding
float SmoothStep(float from, float to, float t);
// Critically damped spring toward target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = 1e30f);
}  // namespace Mathf

namespace Vector3 {
inline Vec3 Zero() {
    return {0, 0, 0};
}
inline Vec3 One() {
    return {1, 1, 1};
}
inline Vec3 Up() {
    return {0, 1, 0};
}
inline Vec3 Down() {
    return {0, -1, 0};
}
inline Vec3 Forward() {
    return {0, 0, 1};
}
inline Vec3 Back() {
    return {0, 0, -1};
}
inline Vec3 Right() {
    return {1, 0, 0};
}
inline Vec3 Left() {
    return {-1, 0, 0};
}
float Magnitude(const Vec3& v);
Vec3 Normalized(const Vec3& v);  // zero for a (near) zero vector
float Distance(const Vec3& a, const Vec3& b);
float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);  // t clamped
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Vec3 Project(const Vec3& v, const Vec3& onNormal);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
float Angle(const Vec3& from, const Vec3& to);  // degrees, 0..180
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);
}  // namespace Vector3

namespace Quaternion {
inline Quat Identity() {
    return Quat(1, 0, 0, 0);
}
Quat Euler(float x, float y, float z);  // degrees, applied z, then x, then y
Quat Euler(const Vec3& degrees);
Vec3 EulerAngles(const Quat& q);  // degrees, each in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped
Quat Lerp(const Quat& a, const Quat& b, float t);   // normalized, t clamped
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat Inverse(const Quat& q);
float Angle(const Quat& a, const Quat& b);  // degrees
}  // namespace Quaternion

}  // namespace TarnEngine
