/*
 * Keeps every living light in a shared registry, from construction to destruction, and All hands
 * that list out.
 */
#include "platform/render/Light.h"

#include "platform/render/Registry.h"

namespace TarnEngine {
Light::Light() {
    Registry<Light>::Add(this);
}
// A copy has to register itself, because copying does not run the default constructor; otherwise
// All would miss it.
Light::Light(const Light& o) : ComponentT(o) {
    type = o.type;
    color = o.color;
    intensity = o.intensity;
    range = o.range;
    spotAngle = o.spotAngle;
    innerSpotFraction = o.innerSpotFraction;
    shadows = o.shadows;
    shadowStrength = o.shadowStrength;
    renderMode = o.renderMode;
    cullingMask = o.cullingMask;
    Registry<Light>::Add(this);
}
Light::~Light() {
    Registry<Light>::Remove(this);
}
const std::vector<Light*>& Light::All() {
    return Registry<Light>::All();
}
}  // namespace TarnEngine
