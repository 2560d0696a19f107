// A painted car on a turntable in an open-roofed hall: sun shadow, lit headlights, exhaust smoke,
// skidmarks, a shadow blob, a few cones, the engine idling. A place to look at the renderer and the car kit.
#include <cmath>

#include "platform/audio/AudioClipBank.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneCatalog.h"
#include "platform/render/Camera.h"
#include "platform/render/CarKit.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailStrip.h"
#include "scenes/SceneKit.h"

namespace {
using namespace TarnEngine;

constexpr int kVehicleLayer = 8;

void SetLayerRecursive(GameObject* go, int layer) {
    go->layer = layer;
    for (Transform* c : go->transform.children()) SetLayerRecursive(c->gameObject(), layer);
}

GameObject* Solid(const std::string& name, MeshPtr mesh, MaterialPtr mat, const Vec3& pos,
                  const Vec3& euler = Vec3(0)) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(mat));
    go->transform.SetPosition(pos);
    go->transform.SetEulerAngles(euler);
    return go;
}

void BuildShowroom(SceneBuild&) {
    // The house daylight, with fog and shadows pulled in to the size of the room.
    TarnGame::SceneKit::AddDaylight(25, 90, 25);

    // Floor: light concrete tiles, with a darker turntable under the car.
    auto tiles = Texture2D::Generate(128, 128, [](float u, float v) {
        bool seam = u < 0.02f || v < 0.02f;
        float n = 0.03f * std::sin(u * 40.0f + v * 17.0f) * std::sin(v * 33.0f);
        float g = seam ? 0.62f : 0.82f + n;
        return Color(g, g, g * 0.98f, 1);
    });
    tiles->name = "FloorTiles";
    auto floorMat = Material::Create("Floor", ShaderKind::Lit, Color(0.58f, 0.58f, 0.6f, 1));
    floorMat->SetMainTexture(tiles);
    floorMat->SetFloat("_Glossiness", 0.2f);
    Solid("Floor", MeshKit::Plane(160, 160, 8, 8, 2.0f), floorMat, {0, 0, 0});
    // Low walls round the hall, far enough back that the sky shows above them.
    auto wallMat = Material::Create("Wall", ShaderKind::Lit, Color(0.86f, 0.84f, 0.80f, 1));
    wallMat->SetFloat("_Glossiness", 0.1f);
    auto trimMat = Material::Create("WallTrim", ShaderKind::Lit, Color(0.30f, 0.32f, 0.36f, 1));
    constexpr float kHall = 26.0f, kWallHeight = 3.2f, kWallThickness = 0.4f;
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        const float sign = side % 2 == 0 ? 1.0f : -1.0f;
        const Vec3 size = alongX ? Vec3(2 * kHall, kWallHeight, kWallThickness)
                                 : Vec3(kWallThickness, kWallHeight, 2 * kHall);
        const Vec3 at = alongX ? Vec3(0, 0, sign * kHall) : Vec3(sign * kHall, 0, 0);
        Solid("Wall", MeshKit::Box(size, {0, kWallHeight / 2, 0}), wallMat, at);
        Vec3 band = size;
        band.y = 0.35f;
        band += alongX ? Vec3(0, 0, 0.05f) : Vec3(0.05f, 0, 0);
        Solid("Skirting", MeshKit::Box(band, {0, 0.175f, 0}), trimMat, at);
    }

    auto stageMat = Material::Create("Turntable", ShaderKind::Lit, Color(0.22f, 0.23f, 0.25f, 1));
    stageMat->SetFloat("_Glossiness", 0.55f);
    Solid("Turntable", MeshKit::Cylinder(3.6f, 0.08f, 64), stageMat, {0, 0.04f, 0});

    // The car, painted, headlights on.
    CarLook look;
    look.paint = {0.80f, 0.07f, 0.05f, 1};
    look.headlightsOn = true;
    CarParts car = CarKit::Build("Car", CarShape::For(CarBodyStyle::Sedan), look);
    car.root->transform.SetPosition({0, 0.08f, 0});
    car.root->transform.SetEulerAngles({0, 25, 0});
    car.root->tag = "Player";
    SetLayerRecursive(car.root, kVehicleLayer);

    // Exhaust smoke.
    auto* smoke = car.exhaust->AddComponent<ParticleSystem>();
    smoke->main.startColor = {0.42f, 0.42f, 0.45f, 0.45f};
    smoke->main.startSize = 0.18f;
    smoke->main.startSpeed = 0.9f;
    smoke->main.startLifetime = 1.8f;
    smoke->main.gravityModifier = -0.04f;
    smoke->main.drag = 0.9f;
    smoke->emission.rateOverTime = 30;
    smoke->shape.angle = 12;
    smoke->sizeOverLifetime = {true, 1.0f, 4.0f};

    // The engine idling, heard from the camera.
    auto idle = AudioClipBank::Shared().EngineLayer(900);
    auto* engine = car.exhaust->AddComponent<AudioSource>();
    engine->clip = idle.clip;
    engine->pitch = idle.pitch;
    engine->loop = true;
    engine->volume = 0.5f;
    engine->spatialBlend = 1;
    engine->minDistance = 3;
    engine->maxDistance = 40;
    engine->outputAudioMixerGroup = AudioMixer::Main().vehicles;
    engine->Play();

    // Soft contact shadow under the car.
    GameObject* blob = GameObject::Create("ShadowBlob", &car.root->transform);
    blob->transform.SetLocalPosition({0, 2.0f, 0});
    blob->transform.SetLocalEulerAngles({90, 0, 0});
    auto* proj = blob->AddComponent<Projector>();
    auto blobMat = Material::Create("ShadowBlob", ShaderKind::Unlit, Color(0.45f, 0.45f, 0.48f, 0.9f));
    blobMat->blend = BlendMode::Multiply;
    proj->material = blobMat;
    proj->orthographic = true;
    proj->orthographicSize = 2.6f;
    proj->aspectRatio = 0.45f;
    proj->farClipPlane = 2.4f;
    proj->ignoreLayers = 1 << kVehicleLayer;

    // Skidmarks: a curving pair of strips on the floor ahead of the car.
    GameObject* skids = GameObject::Create("Skidmarks");
    auto* marks = skids->AddComponent<TrailStrip>();
    for (float radius : {4.3f, 5.1f}) {  // an arc around the turntable, one strip per wheel
        marks->EndStrip();
        for (int i = 0; i <= 48; ++i) {
            float a = glm::radians(5.0f + 95.0f * i / 48.0f);
            Vec3 p(radius * std::sin(a), 0, radius * std::cos(a));
            marks->AddPoint(p, {0, 1, 0}, 0.24f, 0.4f + 0.6f * std::sin(Mathf::PI * i / 48.0f));
        }
    }

    // Cones and a barrier beside the turntable.
    auto vertexLit = Material::Create("Props", ShaderKind::Lit, Color::White());
    for (int i = 0; i < 4; ++i)
        Solid("Cone", MeshKit::TrafficCone(0.7f), vertexLit, {-4.6f + i * 1.2f, 0, -3.6f - 0.4f * i});
    Solid("Barrier", MeshKit::Barrier(3.0f, true), vertexLit, {-5.6f, 0, 1.0f}, {0, 75, 0});

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    cam->AddComponent<AudioListener>();
    camera->fieldOfView = 40.0f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 400.0f;
    cam->transform.SetPosition({-3.6f, 1.75f, 6.4f});
    cam->transform.LookAt({0.2f, 0.62f, 0.1f});
}

}  // namespace

TARN_SCENE("Showroom", BuildShowroom);
