#include "platform/render/CarKitExtras.h"

#include <cmath>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"

namespace TarnEngine {
namespace CarKit {

namespace {

constexpr float kDialStart = 135;           // degrees counter-clockwise from up where every scale starts
const Vec3 kBinnacle{0.44f, 0.17f, 0.06f};  // m, the cluster's hood: width, height, depth

GameObject* Part(const std::string& name, MeshPtr mesh, const MaterialPtr& mat, Transform* under) {
    GameObject* go = GameObject::Create(name, under);
    go->AddComponent<MeshFilter>(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({mat});
    r->castShadows = false;
    return go;
}

// A backlit dial face: a dark disc, a ring, ticks over the sweep (clockwise from lower left)
// and a red band over its last fifth.
TexturePtr DialFace(float sweep, int majorTicks) {
    auto tex = Texture2D::Generate(128, 128, [=](float u, float v) {
        const float x = u * 2 - 1, y = v * 2 - 1, r = std::sqrt(x * x + y * y);
        if (r > 1) return Color(0, 0, 0, 0);
        if (r > 0.93f) return Color(0.55f, 0.56f, 0.6f, 1);
        // Angle clockwise from the zero mark, degrees.
        float a = std::atan2(x, y) * 57.29578f;  // clockwise from up
        float fromZero = a + kDialStart;
        if (fromZero < 0) fromZero += 360;
        const Color face(0.05f, 0.05f, 0.07f, 1);
        if (fromZero > sweep + 1) return face;
        const float step = sweep / static_cast<float>(majorTicks);
        const float nearest = std::round(fromZero / step) * step;
        const float offTick = std::abs(fromZero - nearest) * 0.01745f * r;  // arc distance
        if (r > 0.74f && r < 0.9f && offTick < 0.025f) return Color(0.95f, 0.95f, 0.92f, 1);
        if (r > 0.8f && r < 0.9f && fromZero > sweep * 0.8f) return Color(0.85f, 0.1f, 0.08f, 1);
        return face;
    });
    tex->wrap = TextureWrap::Clamp;
    return tex;
}

struct DialSpec {
    const char* name;
    float radius;
    Vec2 at;  // on the cluster face, from its centre: x right, y up
    float sweep;
    int ticks;
};

}  // namespace

CarExtras AddExtras(const CarParts& parts, const CarShape& s, const std::array<Vec3, 4>& wheels) {
    CarExtras out;
    Transform* root = &parts.root->transform;
    auto dark = Material::Create("Dashboard", ShaderKind::Lit, Color(0.09f, 0.09f, 0.1f, 1));
    dark->SetFloat("_Glossiness", 0.2f);
    auto metal = Material::Create("Suspension", ShaderKind::Lit, Color(0.32f, 0.33f, 0.35f, 1));
    metal->SetFloat("_Glossiness", 0.5f);
    auto red = Material::Create("Caliper", ShaderKind::Lit, Color(0.8f, 0.08f, 0.05f, 1));
    red->SetFloat("_Glossiness", 0.6f);
    auto needleMat = Material::Create("Needle", ShaderKind::Unlit, Color(1, 0.35f, 0.1f, 1));

    // Dashboard: a panel across the cabin behind the windshield's foot, and the cluster's hood
    // in front of the driver (left-hand drive), its face tilted back toward the driver's eyes.
    // The panel ends 0.1 m short of the glass and its top is the beltline, so from outside it
    // never pokes through the hood or the glass; the cluster stands back from the glass until
    // its outer top corner is 3 cm inside the greenhouse (raked, low windshields push it back).
    const float driverX = -s.width * 0.22f;
    const float dashFront = s.windshieldBase - 0.1f, dashTop = s.beltline;
    const float clusterY = dashTop + 0.07f;
    const float cornerX = std::abs(driverX) + kBinnacle.x * 0.5f + 0.03f;  // with 3 cm to spare
    const float cornerY = clusterY + kBinnacle.y * 0.5f + 0.03f;
    float clusterZ = s.windshieldBase - 0.32f;
    const float furthestBack = std::max(s.rearWindowBase, s.roofFront - 0.2f);
    while (clusterZ > furthestBack && CabinHalfWidth(s, clusterZ + kBinnacle.z, cornerY) < cornerX)
        clusterZ -= 0.02f;
    const float dashBack = std::min(dashFront - 0.36f, clusterZ - 0.08f);
    out.dashboard = Part("Dashboard",
                         MeshKit::Box({s.width * 0.74f, 0.22f, dashFront - dashBack},
                                      {0, dashTop - 0.11f, (dashFront + dashBack) * 0.5f}),
                         dark, root);
    out.eyePoint = {driverX, s.beltline + (s.roofHeight - s.beltline) * 0.62f, s.roofFront - 0.45f};
    GameObject* cluster = GameObject::Create("Cluster", &out.dashboard->transform);
    cluster->transform.SetLocalPosition({driverX, clusterY, clusterZ});
    const Vec3 toEye = out.eyePoint - cluster->transform.localPosition();
    const float tilt = std::atan2(toEye.y, -toEye.z) * 57.29578f;  // face normal up toward the eyes
    cluster->transform.SetLocalEulerAngles({tilt, 0, 0});
    Part("Binnacle", MeshKit::Box(kBinnacle, {0, 0, 0.035f}), dark, &cluster->transform);

    const DialSpec dials[4] = {{"RPM Dial", 0.068f, {0.09f, 0.005f}, 270, 8},
                               {"Speed Dial", 0.068f, {-0.09f, 0.005f}, 270, 9},
                               {"Fuel Dial", 0.032f, {0.185f, -0.02f}, 90, 4},
                               {"Heat Dial", 0.032f, {-0.185f, -0.02f}, 90, 4}};
    for (int i = 0; i < 4; ++i) {
        const DialSpec& d = dials[i];
        auto faceMat = Material::Create(d.name, ShaderKind::Unlit, Color::White());
        faceMat->SetMainTexture(DialFace(d.sweep, d.ticks));
        faceMat->blend = BlendMode::Transparent;
        MeshBuilder face(1);
        face.FlatQuad(0, Vec3(0), {0, 0, -1}, {0, 1, 0}, d.radius, d.radius);
        GameObject* dial = Part(d.name, face.Build(d.name), faceMat, &cluster->transform);
        dial->transform.SetLocalPosition({d.at.x, d.at.y, 0});
        GameObject* pivot = GameObject::Create("Needle Pivot", &dial->transform);
        pivot->transform.SetLocalPosition({0, 0, -0.006f});
        pivot->transform.SetLocalEulerAngles({0, 0, kDialStart});
        const float len = d.radius * 0.82f;
        Part("Needle", MeshKit::Box({d.radius * 0.07f, len, 0.003f}, {0, len * 0.4f, 0}), needleMat,
             &pivot->transform);
        out.needles[static_cast<size_t>(i)] = pivot;
        out.dialSweep[static_cast<size_t>(i)] = d.sweep;
    }

    // Cabin lamp under the roof's middle.
    GameObject* lamp = GameObject::Create("Cabin Light", root);
    lamp->transform.SetLocalPosition({0, s.roofHeight - 0.12f, (s.roofFront + s.roofRear) * 0.5f});
    out.cabinLight = lamp->AddComponent<Light>(LightType::Point);
    out.cabinLight->color = Color(1, 0.92f, 0.78f, 1);
    out.cabinLight->range = 1.6f;
    out.cabinLight->intensity = 0;

    // Rear-view mirror at the top of the windshield, its glass toward the driver.
    out.mirror =
        GameObject::Create("Mirror", &out.dashboard->transform);  // the dashboard is at the car origin
    out.mirror->transform.SetLocalPosition({0, s.roofHeight - 0.14f, s.roofFront - 0.06f});
    out.mirror->transform.SetLocalEulerAngles({0, 180, 0});  // forward = toward the rear
    Part("Mirror Frame", MeshKit::Box({0.27f, 0.085f, 0.025f}, {0, 0, -0.012f}), dark,
         &out.mirror->transform);
    auto glassMat = Material::Create("Mirror Glass", ShaderKind::Unlit, Color(0.75f, 0.78f, 0.82f, 1));
    MeshBuilder glass(1);
    // Seen from the driver, who looks along the mirror's −z.
    glass.FlatQuad(0, {0, 0, 0.002f}, {0, 0, 1}, {0, 1, 0}, 0.125f, 0.035f);
    GameObject* g = Part("Mirror Glass", glass.Build("MirrorGlass"), glassMat, &out.mirror->transform);
    out.mirrorGlass = g->GetComponent<MeshRenderer>();

    // Brakes and suspension at each wheel.
    GameObject* chassis = GameObject::Create("Suspension", root);
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    for (size_t i = 0; i < 4; ++i) {
        const Vec3 c = wheels[i];
        const float side = c.x < 0 ? -1.0f : 1.0f;
        const float r = s.wheelRadius, hw = s.wheelWidth * 0.5f;
        // The calliper sits on the rim's outer face, over the top rear of the disc.
        GameObject* cal =
            Part(std::string("Caliper ") + names[i], MeshKit::Box({0.03f, r * 0.34f, r * 0.24f}), red, root);
        cal->transform.SetLocalPosition(c + Vec3(side * (hw + 0.008f), r * 0.42f, -r * 0.22f));
        out.calipers[i] = cal;
        // Lower arm: from a hinge on the body to the wheel's inner face, along ±x.
        const float inner = std::abs(c.x) - hw - 0.03f, hinge = std::max(0.1f, inner - 0.5f);
        const float len = inner - hinge;
        GameObject* arm = GameObject::Create(std::string("Arm ") + names[i], &chassis->transform);
        arm->transform.SetLocalPosition({side * hinge, c.y - r * 0.3f, c.z});
        Part("Arm Bar", MeshKit::Box({len, 0.04f, 0.09f}, {side * len * 0.5f, 0, 0}), metal, &arm->transform);
        out.arms[i] = arm;
        out.armLength[i] = len;
        // Upright with its damper: beside the wheel's inner face, riding with the wheel.
        GameObject* up = Part(std::string("Upright ") + names[i],
                              MeshKit::Cylinder(0.035f, r * 1.1f, 10, Axis::Y), metal, &chassis->transform);
        up->transform.SetLocalPosition({side * (inner - 0.02f), c.y + r * 0.25f, c.z});
        out.uprights[i] = up;
    }
    return out;
}

}  // namespace CarKit
}  // namespace TarnEngine
