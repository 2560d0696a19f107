#pragma once
// Base of everything drawn in the 3D pass (meshes, particles, trails). The enabled flag shows
// or hides it; materials are shared until material() asks for a per-object copy.
#include <memory>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace TarnEngine {

class Camera;

// What a camera sees this frame, handed to renderers that build camera-facing geometry.
struct CameraView {
    const Camera* camera = nullptr;
    Mat4 view{1.0f};  // world to camera space (left-handed, +z forward)
    Mat4 proj{1.0f};  // camera space to GL clip space
    Mat4 viewProj{1.0f};
    Vec3 position{0};
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
    Vec3 right{1, 0, 0};
};

// One mesh submesh with one material at one pose.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    const MaterialPropertyBlock* block = nullptr;
    Mat4 model{1.0f};
    Bounds worldBounds;
    bool castShadows = true;
    bool receiveShadows = true;
    bool projectable = true;  // projectors may land on it
    int layer = 0;
};

class Renderer : public Component {
public:
    Renderer();
    Renderer(const Renderer& o);
    ~Renderer() override;

    bool castShadows = true;
    bool receiveShadows = true;

    std::vector<MaterialPtr> sharedMaterials;
    MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    // Replaces material 0 (and drops this object's copy of it, if it had one).
    void SetSharedMaterial(MaterialPtr m);
    void SetSharedMaterials(std::vector<MaterialPtr> ms);
    // This object's own copy of material 0 / of every material, made on first call.
    // Null when there is no material.
    Material* material();
    std::vector<Material*> materials();
    bool HasOwnMaterial(int index = 0) const;

    void SetPropertyBlock(const MaterialPropertyBlock& b) { _block = b; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
    const MaterialPropertyBlock* propertyBlock() const { return _block.isEmpty() ? nullptr : &_block; }

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    // Adds this frame's draws for the camera (after the renderer passed the visibility checks).
    virtual void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) = 0;
    // Trails and particles are not counted as a car's solid parts.
    virtual bool isEffect() const { return false; }

    bool isVisible() const { return _visibleFrame >= 0 && _visibleFrame + 1 >= _lastRenderedFrame; }
    void MarkVisible(long long frame) { _visibleFrame = frame; }
    static void SetRenderedFrame(long long f) { _lastRenderedFrame = f; }

    static const std::vector<Renderer*>& All();

protected:
    // An effect's world-space mesh with the first material: no shadows cast or received, and
    // no decals projected on it (smoke, sparks, skidmarks).
    void AddEffectDraw(const Mesh& mesh, std::vector<DrawItem>& out) const;

private:
    std::vector<bool> _own;  // per material index: sharedMaterials[i] is this object's copy
    MaterialPropertyBlock _block;
    long long _visibleFrame = -1;
    static inline long long _lastRenderedFrame = 0;
};

}  // namespace TarnEngine
