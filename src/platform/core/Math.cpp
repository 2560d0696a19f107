/*
 * Colour, scalar, vector and rotation helpers on top of GLM. Angles go in and come out in degrees,
 * and radians appear only inside the functions. The angle functions build on Repeat and DeltaAngle
 * to take the shorter way round, and the vector and quaternion functions reuse the scalar clamps.
 * Near-zero lengths mostly get an explicit answer, since dividing by them would spread NaN through
 * later results. Nothing is stored between calls; SmoothDamp keeps its velocity in the caller's
 * variable.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TarnEngine {

// Hue counts turns, so 1.25 equals 0.25. It is split into six sectors in which one channel is
// full, one ramps and one is lowest. For h = 0.5, s = v = 1, hp is 3 and x is 1, so sector 3 gives
// green and blue: cyan.
Color Color::HSVToRGB(float h, float s, float v) {
    h = h - std::floor(h);
    float c = v * s;
    float hp = h * 6.0f;
    float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    int sector = static_cast<int>(hp) % 6;
    switch (sector) {
        case 0:
            r = c;
            g = x;
            break;
        case 1:
            r = x;
            g = c;
            break;
        case 2:
            g = c;
            b = x;
            break;
        case 3:
            g = x;
            b = c;
            break;
        case 4:
            r = x;
            b = c;
            break;
        default:
            r = c;
            b = x;
            break;
    }
    float m = v - c;
    return {r + m, g + m, b + m, 1.0f};
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b});
    float mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // Greys have no hue; returning 0 avoids dividing by a zero spread.
    if (d <= 0) {
        h = 0;
        return;
    }
    if (mx == c.r)
        h = std::fmod((c.g - c.b) / d, 6.0f);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2.0f;
    else
        h = (c.r - c.g) / d + 4.0f;
    h /= 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which
    // wraps to 0.917.
    if (h < 0) h += 1.0f;
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Mathf {
float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// floor rounds down for negatives too, so Repeat(-30, 360) is 330. The clamp catches results that
// rounding pushes just outside the range.
float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Folds a sawtooth of twice the length: with t = 3 and length 2, the result is 2 - |3 - 2| = 1, on
// the way back down.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// The signed shorter turn, above -180 and up to 180: from 350 to 10 it is 20, from 10 to 350 it is
// -20.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d rather than target, so a step of 5 from 350 towards 10 gives 355 instead
    // of going down through 180.
    return MoveTowards(current, current + d, maxDelta);
}
float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
bool Approximately(float a, float b) {
    // The comparison is strict, so without the Epsilon term two zeros would not count as equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
float RoundHalfEven(float v) {
    return std::nearbyint(v);
}  // default FE_TONEAREST is half-to-even
int RoundToInt(float v) {
    return static_cast<int>(RoundHalfEven(v));
}
float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// A critically damped spring step. The caller must keep velocity between calls, one variable per
// smoothed value, because it carries the motion into the next step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The target is then moved to match, which is why the
    // real one is kept in originalTo.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Both sides are equal when the output has reached or passed the real target from either
    // direction; it then stops there with zero velocity.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {  // never overshoot
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // Replaces the target with the equivalent angle nearest to current, so the spring takes the
    // shorter way.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}
}  // namespace Mathf

namespace Vector3 {
float Magnitude(const Vec3& v) {
    return glm::length(v);
}
Vec3 Normalized(const Vec3& v) {
    float m = glm::length(v);
    // Vectors too short to have a reliable direction become zero, so callers must expect a result
    // that is not unit length.
    return m > 1e-5f ? v / m : Vec3(0);
}
float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}
float Dot(const Vec3& a, const Vec3& b) {
    return glm::dot(a, b);
}
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return glm::cross(a, b);
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float m = glm::length(d);
    // The zero test matters for a negative maxDelta, where the first test fails and the division
    // below would be by zero.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}
Vec3 Project(const Vec3& v, const Vec3& n) {
    float sq = glm::dot(n, n);
    // Dividing by the squared length means n need not be normalised. A zero n projects to zero, so
    // ProjectOnPlane then returns v unchanged.
    return sq < 1e-12f ? Vec3(0) : n * (glm::dot(v, n) / sq);
}
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& n) {
    return v - Project(v, n);
}
Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float m = glm::length(v);
    return m > maxLength ? v / m * maxLength : v;
}
float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos returns NaN.
    return std::acos(Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float a = Angle(from, to);
    // Sign(0) is 1, so parallel and opposite vectors get a positive angle.
    float s = Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
    return a * s;
}
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    Vec3 out;
    // Each axis is damped on its own, so maxSpeed limits each component and not the length of the
    // movement.
    for (int i = 0; i < 3; ++i)
        out[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    return out;
}
}  // namespace Vector3

namespace Quaternion {
Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, Vector3::Normalized(axis));
}
Quat Euler(float x, float y, float z) {
    // The rightmost factor acts first: z, then x, then y. EulerAngles relies on this order.
    return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}
Quat Euler(const Vec3& d) {
    return Euler(d.x, d.y, d.z);
}
Vec3 EulerAngles(const Quat& qIn) {
    // R = Ry * Rx * Rz; m[col][row] in GLM.
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    float sx = -m[2][1];  // row 1, col 2
    sx = Mathf::Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: put all yaw into y
        // With x near 90 or -90 degrees, y and z turn about the same line and cannot be told
        // apart, so z is fixed at 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.0f);
        if (r < 0) r += 360.0f;
        // Adding 360 to a tiny negative angle can round to exactly 360, which has to become 0.
        if (r >= 360.0f) r -= 360.0f;
        return r;
    };
    return {wrap(x * Mathf::Rad2Deg), wrap(y * Mathf::Rad2Deg), wrap(z * Mathf::Rad2Deg)};
}
Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    Vec3 f = Vector3::Normalized(forwardIn);
    if (glm::length(f) < 1e-6f) return Identity();
    Vec3 r = glm::cross(upIn, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1) == f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
    r = glm::normalize(r);
    // Recomputed from the other two axes so that all three are perpendicular; upIn only settles
    // the roll.
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: local x, y, z in world
    return glm::normalize(glm::quat_cast(m));
}
Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Vector3::Normalized(from), b = Vector3::Normalized(to);
    float d = glm::dot(a, b);
    if (d > 0.999999f) return Identity();
    // Opposite vectors have a zero cross product and so no axis. Any perpendicular one will do for
    // the half turn; the second try covers a lying along x.
    if (d < -0.999999f) {
        Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    Vec3 c = glm::cross(a, b);
    // (1 + cos, cross) points along the half-angle quaternion, so normalising is enough and no
    // trigonometry is needed.
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}
Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}
Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping one keeps the blend on the shorter arc.
    Quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(
        Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}
float Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // The quaternion holds half the angle, hence the doubling. Differences below about 0.16
    // degrees count as 0, which makes RotateTowards return its target.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents passing the target.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}
Quat Inverse(const Quat& q) {
    return glm::inverse(q);
}
}  // namespace Quaternion

}  // namespace TarnEngine
