/*
 * Keeps renderers in a registry for their whole lifetime and tracks which materials are private
 * copies. Both constructors register the object and the destructor takes it out. sharedMaterials
 * holds shared and private materials alike; the _own flags tell them apart, and materials() swaps
 * copies in place.
 */
#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Registry.h"

namespace TarnEngine {

Renderer::Renderer() {
    Registry<Renderer>::Add(this);
}
Renderer::Renderer(const Renderer& o)
    : Component(o),
      castShadows(o.castShadows),
      receiveShadows(o.receiveShadows),
      sharedMaterials(o.sharedMaterials),
      _block(o._block) {
    Registry<Renderer>::Add(this);  // a clone shares materials until it asks for its own
}
Renderer::~Renderer() {
    Registry<Renderer>::Remove(this);
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry<Renderer>::All();
}

void Renderer::SetSharedMaterial(MaterialPtr m) {
    if (sharedMaterials.empty()) sharedMaterials.resize(1);
    sharedMaterials[0] = std::move(m);
    // Slot 0 is the caller's material again, so the next material() call copies it instead of
    // editing it for every user.
    if (!_own.empty()) _own[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> ms) {
    sharedMaterials = std::move(ms);
    _own.clear();
}

// Goes through materials(), so asking for material 0 makes private copies of the other slots too.
Material* Renderer::material() {
    if (sharedMaterials.empty() || !sharedMaterials[0]) return nullptr;
    return materials()[0];
}

std::vector<Material*> Renderer::materials() {
    _own.resize(sharedMaterials.size(), false);
    std::vector<Material*> out;
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        if (sharedMaterials[i] && !_own[i]) {
            auto copy = std::make_shared<Material>(*sharedMaterials[i]);
            copy->name += " (Instance)";
            sharedMaterials[i] = std::move(copy);
            _own[i] = true;
        }
        out.push_back(sharedMaterials[i].get());
    }
    return out;
}

bool Renderer::HasOwnMaterial(int index) const {
    return index >= 0 && static_cast<size_t>(index) < _own.size() && _own[static_cast<size_t>(index)];
}

// sharedMaterials[0] must exist, so callers check first. The model matrix stays identity because
// the vertices are already in world space. The item only points at the mesh and block, which must
// outlive the draw list.
void Renderer::AddEffectDraw(const Mesh& mesh, std::vector<DrawItem>& out) const {
    DrawItem d;
    d.mesh = &mesh;
    d.material = sharedMaterials[0].get();
    d.block = propertyBlock();
    d.worldBounds = mesh.bounds();
    d.castShadows = false;
    d.receiveShadows = false;
    d.projectable = false;
    d.layer = gameObject()->layer;
    out.push_back(d);
}

}  // namespace TarnEngine
