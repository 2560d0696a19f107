/*
 * Keeps each projector registered from construction to destruction and supplies the matrix and
 * world box used to draw it. The box comes from inverting viewProjection, so the two cannot drift
 * apart.
 */
#include "platform/render/Projector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Registry.h"

namespace TarnEngine {

Projector::Projector() {
    Registry<Projector>::Add(this);
}
// _own is left false, so a copy shares the material until its own materialInstance call clones it.
// It must also register itself, as the default constructor does not run.
Projector::Projector(const Projector& o)
    : ComponentT(o),
      material(o.material),
      nearClipPlane(o.nearClipPlane),
      farClipPlane(o.farClipPlane),
      fieldOfView(o.fieldOfView),
      aspectRatio(o.aspectRatio),
      orthographic(o.orthographic),
      orthographicSize(o.orthographicSize),
      ignoreLayers(o.ignoreLayers) {
    Registry<Projector>::Add(this);
}
Projector::~Projector() {
    Registry<Projector>::Remove(this);
}
const std::vector<Projector*>& Projector::All() {
    return Registry<Projector>::All();
}

Material* Projector::materialInstance() {
    if (!material) return nullptr;
    if (!_own) {
        material = std::make_shared<Material>(*material);
        material->name += " (Instance)";
        _own = true;
    }
    return material.get();
}

Mat4 Projector::viewProjection() const {
    const Transform* t = transform();
    Mat4 view = glm::inverse(glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation()));
    float n = std::max(nearClipPlane, 1e-3f), f = std::max(farClipPlane, n + 1e-3f);
    float aspect = std::max(aspectRatio, 1e-3f);
    // Forward is +z here, while glm's projections look along -z, so z is mirrored between view and
    // projection.
    Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
    Mat4 proj = orthographic
                    ? glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                                 orthographicSize, n, f)
                    : glm::perspective(glm::radians(glm::clamp(fieldOfView, 0.1f, 170.0f)), aspect, n, f);
    return proj * flip * view;
}

Bounds Projector::worldBounds() const {
    Mat4 inv = glm::inverse(viewProjection());
    Bounds b;
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick a corner of the clip cube: 5 gives (1, -1, 1). Dividing by w undoes
        // the perspective.
        Vec4 c = inv * Vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        Vec3 p = Vec3(c) / c.w;
        if (first)
            b = Bounds(p, Vec3(0));
        else
            b.Encapsulate(p);
        first = false;
    }
    return b;
}

}  // namespace TarnEngine
