/*
 * Drives a material's emission from a light. Init picks the material once, and later Emission
 * calls write the colour computed by Target.
 */
#include "vehicle/Tarn_Emission.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace TarnGame {
using namespace TarnEngine;

void Tarn_Emission::Init() {
    MeshRenderer* r = lightRenderer.Get();
    if (!r) {
        Log::Error(
            "No renderer selected for emission! Selected a renderer for this light, or disable emission.");
        return;
    }
    // Must precede the clamp below, where size() - 1 would wrap around on an empty list.
    if (r->sharedMaterials.empty()) return;
    // With three materials, index -1 picks 0 and index 5 picks 2.
    const size_t i = std::min(static_cast<size_t>(std::max(materialIndex, 0)), r->sharedMaterials.size() - 1);
    _material = r->sharedMaterials[i];
    if (!_material) return;
    _material->EnableKeyword("_EMISSION");
    if (!_material->HasProperty("_EmissionColor")) Log::Error("Material has no emission color id!");
    _initialized = true;
}

Color Tarn_Emission::Target(const Color& c, float intensity) const {
    const float k = intensity * multiplier;
    // Intensity 2 and multiplier 0.5 give k = 1, which leaves the light's colour unchanged.
    Color t = noTexture ? Color(c.r * k, c.g * k, c.b * k, c.a * k) : Color(k, k, k, k);
    if (applyAlpha) t.a = k;
    return t;
}

void Tarn_Emission::Emission(const Light& light) {
    if (!_initialized) {
        // If Init returns early, the next call tries again.
        Init();
        return;
    }
    if (!_material) return;
    const Color t = Target(light.color, light.intensity);
    if (_material->GetColor("_EmissionColor") != t) _material->SetColor("_EmissionColor", t);
}

}  // namespace TarnGame
