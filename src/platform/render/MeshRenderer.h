#pragma once
// Draws the MeshFilter's mesh on the same object, submesh i with material i (the last material
// repeats when there are fewer materials than submeshes).
#include "platform/render/Renderer.h"

namespace TarnEngine {

class MeshRenderer : public ComponentT<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr m) { sharedMaterials.push_back(std::move(m)); }

    Bounds bounds() const override;  // world box; a zero box at the object without a mesh
    void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) override;
    const Mesh* drawnMesh() const;
};

}  // namespace TarnEngine
