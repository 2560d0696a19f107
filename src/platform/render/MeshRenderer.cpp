/*
 * Turns the mesh of the MeshFilter on the same object into draw items, one per submesh that has
 * both triangles and a material. The mesh is looked up afresh on each call, so bounds and
 * CollectDraws follow a mesh that is swapped at run time.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace TarnEngine {

const Mesh* MeshRenderer::drawnMesh() const {
    auto* f = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
    return f ? f->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = drawnMesh();
    Mat4 world = transform()->localToWorldMatrix();
    if (!m) return Bounds(Vec3(world[3]), Vec3(0));
    return m->bounds().Transformed(world);
}

void MeshRenderer::CollectDraws(const CameraView&, std::vector<DrawItem>& out) {
    const Mesh* m = drawnMesh();
    if (!m || sharedMaterials.empty() || m->vertexCount() == 0) return;
    DrawItem d;
    d.mesh = m;
    d.model = transform()->localToWorldMatrix();
    d.worldBounds = m->bounds().Transformed(d.model);
    d.castShadows = castShadows;
    d.receiveShadows = receiveShadows;
    d.block = propertyBlock();
    d.layer = gameObject()->layer;
    for (int s = 0; s < m->subMeshCount(); ++s) {
        // Two materials on four submeshes give slots 0, 1, 1, 1. The empty check above keeps
        // size() - 1 from wrapping round.
        const auto& mat =
            sharedMaterials[std::min<size_t>(static_cast<size_t>(s), sharedMaterials.size() - 1)];
        if (!mat || m->GetTriangles(s).empty()) continue;
        d.submesh = s;
        d.material = mat.get();
        out.push_back(d);
    }
}

}  // namespace TarnEngine
