/*
 * Samples a first-order filter curve at one reference frequency to get a gain.
 */
#include "platform/audio/AudioFilters.h"

#include <algorithm>
#include <cmath>

namespace TarnEngine {

float AudioLowPassFilter::HighFrequencyGain(float cutoffHz) {
    if (cutoffHz <= 0) return 0;
    const float r = 5000.0f / cutoffHz;
    return std::clamp(1.0f / std::sqrt(1.0f + r * r), 0.0f, 1.0f);
}

float AudioHighPassFilter::LowFrequencyGain(float cutoffHz) {
    // No cut-off passes everything; at 250 Hz r is 1, gain about 0.707.
    if (cutoffHz <= 0) return 1;
    const float r = 250.0f / cutoffHz;
    return std::clamp(r / std::sqrt(1.0f + r * r), 0.0f, 1.0f);
}

}  // namespace TarnEngine
