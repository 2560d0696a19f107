#pragma once
// Holds the mesh a MeshRenderer on the same object draws. sharedMesh may be used by many
// objects; mesh() gives this object its own copy (for damage) on first call.
#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace TarnEngine {

class MeshFilter : public ComponentT<MeshFilter> {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr m) : sharedMesh(std::move(m)) {}
    MeshFilter(const MeshFilter& o) : ComponentT(o), sharedMesh(o.sharedMesh) {}

    MeshPtr sharedMesh;
    Mesh* mesh() {
        if (!sharedMesh) return nullptr;
        if (!_own) {
            sharedMesh = std::make_shared<Mesh>(*sharedMesh);
            _own = true;
        }
        return sharedMesh.get();
    }
    void SetSharedMesh(MeshPtr m) {
        sharedMesh = std::move(m);
        _own = false;
    }
    bool HasOwnMesh() const { return _own; }

private:
    bool _own = false;
};

}  // namespace TarnEngine
