#pragma once
// An emissive material that glows with a light: colour × intensity × multiplier (or grey with a
// texture), written only when it changes. The first call only initialises.
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class MeshRenderer;
class Material;
class Light;
}  // namespace TarnEngine

namespace TarnGame {

struct Tarn_Emission {
    TarnEngine::Ref<TarnEngine::MeshRenderer> lightRenderer;
    int materialIndex = 0;
    bool noTexture = true;
    bool applyAlpha = false;
    float multiplier = 1;

    void Init();
    void Emission(const TarnEngine::Light& light);
    // The colour a light of this colour and intensity gives.
    TarnEngine::Color Target(const TarnEngine::Color& color, float intensity) const;
    bool initialized() const { return _initialized; }

private:
    std::shared_ptr<TarnEngine::Material> _material;
    bool _initialized = false;
};

}  // namespace TarnGame
