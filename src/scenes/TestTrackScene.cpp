// The test track: a 1.4 km asphalt straight between grass, with a slalom of cones near the
// start, and beside it a playground (ramps, a row of bumps, a slope up to a plateau, a cone
// circle) followed by sand and gravel fields, and on the other side a crash lane that ends in
// a wall, with a repair station behind its start. The player's car comes from the roster (the
// stored "SelectedBrioVehicle"; keys 1-4 swap it and reload), followed by the driving camera.
// With --autoplay a fixed test drive takes the wheel and prints its figures, then the crash
// test drives into the wall at 60 km/h, reports the damage and the repair.
#include <cmath>
#include <cstdio>

#include "controls/InputManager.h"
#include "flow/PrefsKeys.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneCatalog.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/Autoplay.h"
#include "scenes/DrivingHud.h"
#include "scenes/SceneKit.h"
#include "vehicle/CarSetup.h"
#include "vehicle/CrashTestScript.h"
#include "vehicle/DavIrodu.h"
#include "vehicle/GroundMaterials.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/TestDriveScript.h"

namespace {
using namespace TarnEngine;
using namespace TarnGame;

constexpr float kStraightHalfWidth = 15;  // m
constexpr float kTileLength = 160;        // m; ray casts lose precision on one huge box
constexpr float kTrackStart = -40, kTrackEnd = 1400;
constexpr float kSideWidth = 80;    // playground, sand and gravel fields, x 15..95
constexpr float kOuterWidth = 120;  // grass beyond them
// The crash lane on the grass left of the straight: its centre line, half width, where the
// wall's face is and where the repair station is (m).
constexpr float kCrashLaneX = -40, kCrashLaneHalfWidth = 7, kCrashWallZ = 75, kCrashStationZ = -25;
constexpr float kCrashStartZ = -10;

MaterialPtr Lit(const std::string& name, const Color& c, float gloss = 0.1f) {
    auto m = Material::Create(name, ShaderKind::Lit, c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// A flat ground area: top at y = 0, drawn slightly above `lift` to stay clear of what lies under it.
void Ground(const std::string& material, const MaterialPtr& look, float x0, float x1, float z0, float z1,
            float lift) {
    GameObject* g = GameObject::Create(material + " Ground");
    g->transform.SetPosition(Vec3((x0 + x1) / 2, -0.5f, (z0 + z1) / 2));
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(Vec3(x1 - x0, 1, z1 - z0));
    box->SetSharedMaterial(GroundMaterials::Instance()->Material(material));
    GameObject* view = GameObject::Create("Surface", g);
    view->transform.SetLocalPosition(Vec3(0, 0.5f + lift, 0));
    view->AddComponent<MeshFilter>(MeshKit::Plane(x1 - x0, z1 - z0, 4, 4, 4.0f));
    view->AddComponent<MeshRenderer>(look);
}

// A wedge rising along its forward axis; solid for cars (convex hull of its corners).
void Ramp(const std::string& name, const Vec3& at, float yaw, float width, float length, float height,
          const MaterialPtr& look) {
    GameObject* r = GameObject::Create(name);
    r->transform.SetPosition(at);
    r->transform.SetEulerAngles(Vec3(0, yaw, 0));
    r->AddComponent<MeshFilter>(MeshKit::Ramp(width, length, height));
    r->AddComponent<MeshRenderer>(look);
    const float w = width / 2;
    auto* col = r->AddComponent<MeshCollider>();
    col->SetConvex(true);
    col->SetMesh(
        {{-w, 0, 0}, {w, 0, 0}, {-w, 0, length}, {w, 0, length}, {-w, height, length}, {w, height, length}},
        {0, 2, 1, 1, 2, 3, 0, 4, 2, 1, 3, 5, 2, 4, 5, 2, 5, 3, 0, 1, 5, 0, 5, 4});
    col->SetSharedMaterial(GroundMaterials::Instance()->Material("Asphalt"));
}

void Block(const std::string& name, const Vec3& centre, const Vec3& size, const MaterialPtr& look) {
    GameObject* b = GameObject::Create(name);
    b->transform.SetPosition(centre);
    b->AddComponent<MeshFilter>(MeshKit::Box(size));
    b->AddComponent<MeshRenderer>(look);
    auto* box = b->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetSharedMaterial(GroundMaterials::Instance()->Material("Asphalt"));
}

// A light cone a car knocks over.
void Cone(const Vec3& at, const MaterialPtr& look) {
    GameObject* c = GameObject::Create("Cone");
    c->layer = 1;
    c->transform.SetPosition(at);
    c->AddComponent<MeshFilter>(MeshKit::TrafficCone(0.7f));
    c->AddComponent<MeshRenderer>(look);
    auto* box = c->AddComponent<BoxCollider>();
    box->SetSize(Vec3(0.36f, 0.7f, 0.36f));
    box->SetCenter(Vec3(0, 0.35f, 0));
    c->AddComponent<Rigidbody>()->SetMass(3);
}

// Speed and gear in a corner, the keys along the bottom; keys 1-4 swap the car.
class TrackHud : public Component {
public:
    Text* readout = nullptr;
    int carCount = 0;
    void Update() override {
        auto* reg = SceneManagerController::Existing();
        Tarn_CarController* car = reg ? reg->activePlayerVehicle.Get() : nullptr;
        if (readout && car) {
            char buf[96];
            const char* gear = car->direction == -1 ? "R" : (car->NGear ? "N" : nullptr);
            std::snprintf(buf, sizeof buf, "%3.0f km/h   gear %s   %4.0f rpm", car->speed,
                          gear ? gear : std::to_string(car->currentGear + 1).c_str(), car->engineRPM);
            readout->text = buf;
        }
        InputSystem* input = InputSystem::Instance();
        if (!input) return;
        const SDL_Scancode keys[4] = {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4};
        for (int i = 0; i < 4 && i < carCount; ++i)
            if (input->GetKeyDown(keys[i])) {
                PlayerPrefs::SetInt(std::string(PrefsKeys::SelectedBrioVehicle), i);
                Runtime::Get().LoadScene("TestTrack");
            }
    }
};

void BuildTestTrack(SceneBuild&) {
    SceneKit::AddDaylight();
    RenderSettings::fogStartDistance = 120.0f;
    RenderSettings::fogEndDistance = 450.0f;
    RenderSettings::shadowDistance = 40.0f;

    auto asphalt = Lit("Asphalt", Color(0.23f, 0.24f, 0.26f, 1));
    auto grass = Lit("Grass", Color(0.27f, 0.47f, 0.19f, 1), 0.02f);
    auto sand = Lit("Sand", Color(0.83f, 0.72f, 0.50f, 1), 0.02f);
    auto gravel = Lit("Gravel", Color(0.52f, 0.50f, 0.47f, 1), 0.05f);
    auto concrete = Lit("Concrete", Color(0.62f, 0.62f, 0.6f, 1), 0.15f);
    auto ramps = Lit("Ramp", Color(0.85f, 0.55f, 0.12f, 1), 0.2f);
    auto props = Lit("Props", Color::White());

    // Ground: the straight, the side fields, grass around.
    for (float z = kTrackStart; z < kTrackEnd; z += kTileLength) {
        const float z1 = z + kTileLength;
        Ground("Asphalt", asphalt, -kStraightHalfWidth, kStraightHalfWidth, z, z1, 0.004f);
        Ground("Grass", grass, -kStraightHalfWidth - kSideWidth - kOuterWidth, -kStraightHalfWidth, z, z1, 0);
        const int tile = static_cast<int>((z - kTrackStart) / kTileLength);
        const char* side = tile == 0 ? "Asphalt" : tile == 1 ? "Sand" : tile == 2 ? "Gravel" : "Grass";
        const MaterialPtr& look = tile == 0 ? asphalt : tile == 1 ? sand : tile == 2 ? gravel : grass;
        Ground(side, look, kStraightHalfWidth, kStraightHalfWidth + kSideWidth, z, z1, 0.002f);
        Ground("Grass", grass, kStraightHalfWidth + kSideWidth, kStraightHalfWidth + kSideWidth + kOuterWidth,
               z, z1, 0);
    }
    GameObject* lines = GameObject::Create("Road Markings");
    lines->AddComponent<MeshFilter>(MeshKit::RoadStrip({{0, 0, kTrackStart}, {0, 0, kTrackEnd}}));
    lines->AddComponent<MeshRenderer>(Lit("Road", Color::White()));
    lines->transform.SetPosition(Vec3(0, 0.008f, 0));

    // Playground: two ramps, a row of bumps, a slope up to a plateau and back down, a cone circle.
    Ramp("Small Ramp", {30, 0, 5}, 0, 4, 6, 0.6f, ramps);
    Ramp("Big Ramp", {45, 0, 5}, 0, 5, 10, 1.6f, ramps);
    for (int i = 0; i < 6; ++i) Block("Bump", {30, 0.05f, 40.0f + 7.0f * i}, {6, 0.1f, 0.8f}, concrete);
    Ramp("Slope Up", {75, 0, -30}, 0, 10, 30, 3.5f, concrete);
    Block("Plateau", {75, 1.75f, 15}, {10, 3.5f, 30}, concrete);
    Ramp("Slope Down", {75, 0, 60}, 180, 10, 30, 3.5f, concrete);
    for (int i = 0; i < 16; ++i) {
        const float a = glm::radians(22.5f * i);
        Cone({50 + 10 * std::sin(a), 0, 85 + 10 * std::cos(a)}, props);
    }
    for (float z = kTrackStart + 5; z < kTrackStart + kTileLength; z += 10)
        Cone({kStraightHalfWidth + 1.5f, 0, z}, props);

    // Crash lane: asphalt beside the grass, a concrete wall across its end, the repair station
    // just behind its start.
    Ground("Asphalt", asphalt, kCrashLaneX - kCrashLaneHalfWidth, kCrashLaneX + kCrashLaneHalfWidth,
           kTrackStart, kCrashWallZ + 10, 0.006f);
    Block("Crash Wall", {kCrashLaneX, 1.25f, kCrashWallZ + 0.75f}, {2 * kCrashLaneHalfWidth, 2.5f, 1.5f},
          concrete);
    SceneKit::AddRepairStation({kCrashLaneX, 0, kCrashStationZ}, 0, 2 * kCrashLaneHalfWidth - 2, 8);

    // Slalom on the straight, one cone every 15 m from 20 m ahead of the start line.
    std::vector<Vec3> slalom;
    for (int i = 0; i < 5; ++i) slalom.push_back({0, 0, 20.0f + 15.0f * i});
    for (const Vec3& p : slalom) Cone(p, props);

    // Rigs: the registry, the driving camera with hood and wheel mounts on the car, and the
    // roadside and cinematic rigs it cycles through.
    SceneKit::AddDrivingCamera({0, 3, -8}, {-8, 3, 40});
    BuildDrivingHud();

    const CarRoster roster = CarRoster::LoadDefault();
    int index = PlayerPrefs::GetInt(std::string(PrefsKeys::SelectedBrioVehicle), 0);
    if (index < 0 || index >= static_cast<int>(roster.files.size()))
        index = 0;  // the spawner logs the same case
    Tarn_CarController* car = nullptr;
    if (!roster.files.empty())
        car = DavIrodu::SpawnCar(CarSetup::LoadFromFile(roster.files[static_cast<size_t>(index)]),
                                 {0, 0.05f, 0}, Quaternion::Identity(), true, true, true);

    Canvas* canvas = SceneKit::AddCanvas("TrackCanvas");
    auto* hud = canvas->gameObject()->AddComponent<TrackHud>();
    hud->carCount = static_cast<int>(roster.files.size());
    hud->readout = UiFactory::CreateText("Readout", canvas->gameObject(), "", 40, Color::White());
    hud->readout->rectTransform()->Set({0, 1}, {0, 1}, {0, 1}, {40, -20}, {600, 60});
    // Dark bands keep the readout and the key list legible over the road markings.
    UiFactory::CreatePanel("ReadoutBand", canvas->gameObject(), {0, 1}, {16, -12}, {640, 76},
                           Color(0.04f, 0.05f, 0.08f, 0.6f), 16);
    UiFactory::CreatePanel("KeysBand", canvas->gameObject(), {0.5f, 0}, {0, 6}, {1400, 76},
                           Color(0.04f, 0.05f, 0.08f, 0.6f), 16);
    hud->readout->transform()->SetAsLastSibling();
    hud->readout->alignment = TextAnchor::MiddleLeft;
    Text* keys = UiFactory::CreateText(
        "Keys", canvas->gameObject(),
        "W/S or arrows drive and brake   A/D steer   Space handbrake   Shift/Ctrl gears   C camera   B look "
        "back\n"
        "I engine   L/K lights   Q/E/Z indicators   N neutral   F nitro   G slow motion   1-4 car",
        22, Color(0.95f, 0.95f, 0.95f, 1));
    keys->rectTransform()->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 12}, {1800, 64});
    keys->alignment = TextAnchor::MiddleCenter;

    const App* app = App::Current();
    if (car && app && app->options().autoplay) {
        auto* crash = GameObject::Create("Crash Test")->AddComponent<CrashTestScript>();
        crash->car = car;
        crash->laneStart = {kCrashLaneX, 0.05f, kCrashStartZ};
        crash->station = {kCrashLaneX, 0, kCrashStationZ};
        crash->report = [](const std::string& line) { Autoplay::Report(line); };
        auto* script = GameObject::Create("Test Drive")->AddComponent<TestDriveScript>();
        script->car = car;
        script->slalomCones = slalom;
        Ref<CrashTestScript> next(crash);
        script->onFinished = [next](const TestDriveScript::Figures&) {
            if (CrashTestScript* c = next.Get()) c->Begin();
        };
    } else {
        InputManager::FeedPlayerCar();
    }
}

}  // namespace

TARN_SCENE("TestTrack", BuildTestTrack);
