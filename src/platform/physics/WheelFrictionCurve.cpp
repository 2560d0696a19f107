/*
 * Evaluates a two-piece friction curve, cleaning its parameters on each call.
 */
#include "platform/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace TarnEngine {

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::abs(slip);
    if (!std::isfinite(s)) s = 0;
    float xe = std::max(0.0f, extremumSlip), ye = std::max(0.0f, extremumValue);
    // Keeping xa at or above xe means neither division below can be by zero. With the default
    // curve, slip 0.2 gives t = 0.5 and 0.75.
    float xa = std::max(xe, asymptoteSlip), ya = std::max(0.0f, asymptoteValue);
    float k = std::max(0.0f, stiffness);
    float v;
    if (s <= 0) {
        v = 0;
    } else if (s < xe) {
        float t = s / xe;
        v = ye * t * (2 - t);  // slope 2·ye/xe at 0, flat at the extremum
    } else if (s < xa) {
        float t = (s - xe) / (xa - xe);
        v = ye + (ya - ye) * t * t * (3 - 2 * t);  // flat at both ends
    } else {
        v = ya;
    }
    return k * v;
}

}  // namespace TarnEngine
