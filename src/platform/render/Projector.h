#pragma once
// Projects its material along its forward onto the geometry in its box or frustum: a soft
// shadow blob under a car (Multiply blend), a neon glow (Additive). Without a texture the
// projected shape is a soft disc. Layers in ignoreLayers are not painted.
#include <memory>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace TarnEngine {

class Projector : public ComponentT<Projector> {
public:
    Projector();
    Projector(const Projector& o);
    ~Projector() override;

    MaterialPtr material;  // colour "_Color", optional "_MainTex"; blend picks the mode
    float nearClipPlane = 0.1f;
    float farClipPlane = 10.0f;  // metres along forward
    float fieldOfView = 30.0f;   // degrees, perspective only
    float aspectRatio = 1.0f;    // width / height
    bool orthographic = true;
    float orthographicSize = 1.0f;  // half height, metres
    int ignoreLayers = 0;

    // This projector's own copy of its material (made on first call), to recolour one car's neon.
    Material* materialInstance();

    Mat4 viewProjection() const;  // world to the projector's clip space
    Bounds worldBounds() const;   // box around the projection volume

    static const std::vector<Projector*>& All();

private:
    bool _own = false;
};

}  // namespace TarnEngine
