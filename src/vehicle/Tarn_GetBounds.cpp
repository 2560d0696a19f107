/*
 * Measures the drawn size of an object tree. Union merges the renderer boxes, and the centre and
 * extent queries turn its result into one value, or zero if nothing was found.
 */
#include "vehicle/Tarn_GetBounds.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace TarnGame {

using namespace TarnEngine;

bool Tarn_GetBounds::Union(Transform* t, Bounds& out) {
    bool any = false;
    if (!t) return false;
    for (Renderer* r : t->gameObject()->GetComponentsInChildren<Renderer>(true)) {
        if (r->isEffect()) continue;
        Bounds b = r->bounds();
        // The first box replaces out, so the caller's starting value never enters the union. When
        // false is returned, out is untouched.
        if (!any)
            out = b;
        else
            out.Encapsulate(b);
        any = true;
    }
    return any;
}

Vec3 Tarn_GetBounds::GetBoundsCenter(Transform* t) {
    Bounds b;
    return Union(t, b) ? b.center : Vec3(0);
}

float Tarn_GetBounds::MaxBoundsExtent(Transform* t) {
    Bounds b;
    if (!Union(t, b)) return 0;
    return std::max(b.extents.x, std::max(b.extents.y, b.extents.z));
}

MeshFilter* Tarn_GetBounds::GetBiggestMesh(Transform* t) {
    if (!t) return nullptr;
    MeshFilter* best = nullptr;
    // Starting below zero lets a mesh of zero size win if there is no larger one.
    float bestLen = -1;
    for (MeshFilter* f : t->gameObject()->GetComponentsInChildren<MeshFilter>(true)) {
        if (!f->sharedMesh) continue;
        float len = glm::length(f->sharedMesh->bounds().size());
        if (len > bestLen) {
            bestLen = len;
            best = f;
        }
    }
    return best;
}

}  // namespace TarnGame
