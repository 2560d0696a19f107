#pragma once
// Bounds of what a car or wheel draws, skipping trails and particles.
#include "platform/core/Bounds.h"
#include "platform/core/Transform.h"

namespace TarnEngine {
class MeshFilter;
}

namespace TarnGame {

class Tarn_GetBounds {
public:
    // Centre of the union of the solid renderers under t; the origin when there are none.
    static TarnEngine::Vec3 GetBoundsCenter(TarnEngine::Transform* t);
    // Largest half extent of that union (0 without renderers).
    static float MaxBoundsExtent(TarnEngine::Transform* t);
    // The mesh filter whose mesh bounds have the longest diagonal; the first on ties.
    static TarnEngine::MeshFilter* GetBiggestMesh(TarnEngine::Transform* t);
    static bool Union(TarnEngine::Transform* t, TarnEngine::Bounds& out);
};

}  // namespace TarnGame
