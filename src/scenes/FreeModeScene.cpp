// Free drive: an open area of rolling hills (grass with sand and gravel fields), ramps, a trailer
// yard and a repair station pad, driven with the simple legacy car. The car comes from the
// VehicleLoader ("CarID") and is tuned by its UpgradeLoader; the legacy InputSystem feeds it from
// the keyboard, or from the on-screen buttons on a touch device. C steps the camera view.
#include <functional>
#include <string>

#include "analytics/FreeModeStartedEvent.h"
#include "controls/CameraManager.h"
#include "controls/CameraMove.h"
#include "controls/CameraSwitch.h"
#include "controls/DragCamera.h"
#include "controls/SmoothFollow2.h"
#include "controls/TrailerCamera.h"
#include "flow/SceneEvents.h"
#include "flow/StateManagementHelper.h"
#include "garage/legacy/GarageSettings.h"
#include "garage/legacy/VehicleLoader.h"
#include "levels/Trailer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneCatalog.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshKit.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/FreeDriveMap.h"
#include "scenes/FreeDriveRig.h"
#include "scenes/FreeDriveWorld.h"
#include "scenes/LegacyCar.h"
#include "scenes/LegacyGroundGrip.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneShapes.h"
#include "scenes/YardTrailer.h"
#include "vehicle/TrailerSetup.h"
#include "vehicle/legacy/InputSystem.h"
#include "vehicle/legacy/VehicleController2017.h"
#include "vehicle/legacy/VehicleHorn.h"

namespace {
using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Scenes;

const Color Band(0.05f, 0.06f, 0.09f, 0.7f);

// Sets the car free once it exists, and reports its first landing in the log.
class FreeDriveStart : public ComponentT<FreeDriveStart> {
public:
    void Update() override {
        if (_done) return;
        auto* car = Runtime::Get().FindObjectOfType<VehicleController2017>();
        if (!car) return;
        _done = true;
        car->canControll = true;
        car->LandedOnGround.Subscribe([] { Log::Info("Free drive: the car is on the ground"); });
    }

private:
    bool _done = false;
};

// A button that holds while pressed: down and up call the two actions.
Button* HoldButton(GameObject* parent, const std::string& name, const std::string& label, const Vec2& anchor,
                   const Vec2& at, const Vec2& size, std::function<void()> down, std::function<void()> up) {
    Button* b =
        UiFactory::CreateButton(name, parent, label, anchor, at, size, Color(0.1f, 0.12f, 0.18f, 0.8f));
    b->gameObject()->GetComponent<RectTransform>()->Set(anchor, anchor, anchor, at, size);
    auto* hold = b->gameObject()->AddComponent<EventTrigger>();
    hold->pointerDown.AddAuthored(hold, [down](const PointerEventData&) { down(); });
    hold->pointerUp.AddAuthored(hold, [up](const PointerEventData&) { up(); });
    return b;
}

void BuildHud(InputSystem* input, const std::function<void()>& nextView) {
    Canvas* canvas = SceneKit::AddCanvas("FreeDriveCanvas");
    GameObject* ui = canvas->gameObject();
    UiFactory::CreatePanel("ModeBand", ui, {0, 1}, {30, -24}, {720, 86}, Band, 18)
        ->rectTransform()
        ->Set({0, 1}, {0, 1}, {0, 1}, {30, -24}, {720, 86});
    Text* caption =
        UiFactory::CreateText("Mode", ui, "FREE DRIVE", 48, Color::White(), TextAnchor::MiddleLeft);
    caption->bold = true;
    caption->rectTransform()->Set({0, 1}, {0, 1}, {0, 1}, {56, -24}, {340, 86});
    Text* readout =
        UiFactory::CreateText("Readout", ui, "", 36, Color(1, 0.85f, 0.3f, 1), TextAnchor::MiddleLeft);
    readout->rectTransform()->Set({0, 1}, {0, 1}, {0, 1}, {400, -24}, {340, 86});
    ui->AddComponent<FreeDriveReadout>()->label = readout;

    Button* garage = UiFactory::CreateButton("GarageButton", ui, "GARAGE", {1, 1}, {-30, -24}, {300, 96});
    garage->gameObject()->GetComponent<RectTransform>()->Set({1, 1}, {1, 1}, {1, 1}, {-30, -24}, {300, 96});
    garage->onClick.AddAuthored(garage, [] { Scenes::SceneEvents::SendLoadGarage(); });
    Button* view = UiFactory::CreateButton("CameraButton", ui, "CAMERA", {1, 1}, {-30, -256}, {300, 96});
    view->gameObject()->GetComponent<RectTransform>()->Set({1, 1}, {1, 1}, {1, 1}, {-30, -256}, {300, 96});
    view->onClick.AddAuthored(view, [nextView] { nextView(); });
    HoldButton(
        ui, "HornButton", "HORN", {1, 1}, {-30, -140}, {300, 96},
        [] {
            if (auto* h = Runtime::Get().FindObjectOfType<VehicleHorn>()) h->HornOn();
        },
        [] {
            if (auto* h = Runtime::Get().FindObjectOfType<VehicleHorn>()) h->HornOff();
        });

    if (!Application::touchInput()) {
        Text* keys = UiFactory::CreateText("Keys", ui, "W/Up drive   A/D steer   Space handbrake   C camera",
                                           26, Color(0.95f, 0.95f, 0.95f, 1));
        UiFactory::CreatePanel("KeysBand", ui, {0.5f, 0}, {0, 6}, {900, 60}, Band, 16);
        keys->transform()->SetAsLastSibling();
        keys->rectTransform()->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 6}, {900, 60});
        return;
    }
    // On a phone: steering arrows on the left, pedals and the handbrake on the right.
    GameObject* pad =
        UiFactory::CreateElement("TouchControls", ui, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
    pad->GetComponent<RectTransform>()->Stretch();
    const Vec2 big(200, 200);
    HoldButton(
        pad, "SteerLeft", "<", {0, 0}, {40, 40}, big, [input] { input->Steer(false); },
        [input] { input->SteerRelease(); });
    HoldButton(
        pad, "SteerRight", ">", {0, 0}, {270, 40}, big, [input] { input->Steer(true); },
        [input] { input->SteerRelease(); });
    HoldButton(
        pad, "Gas", "GAS", {1, 0}, {-40, 40}, big, [input] { input->ThrottleForward(); },
        [input] { input->ThrottleRelease(); });
    HoldButton(
        pad, "Reverse", "BRAKE", {1, 0}, {-270, 40}, big, [input] { input->ThrottleBackwards(); },
        [input] { input->ThrottleRelease(); });
    HoldButton(
        pad, "Handbrake", "HAND", {1, 0}, {-40, 270}, {200, 120}, [input] { input->Brake(true); },
        [input] { input->Brake(false); });
}

// Yard and station dressing: kerb blocks around the trailer yard and a canopy on the repair
// station pad, so both read from a distance.
struct YardLayout {
    bool built = false;
    Vec3 coupler{0};          // the middle trailer's coupler, world
    Quat facing{1, 0, 0, 0};  // the trailers' heading: their couplers point to the yard's entrance
    float width = 0;          // m
};

YardLayout DressPads(const FreeDriveMap& map, const FreeDriveWorld& world) {
    YardLayout layout;
    const FreeDrivePad* yard = map.Pad("TrailerYard");
    if (GameObject* g = yard ? world.Pad(yard->name) : nullptr) {
        // The parked trailers, in a row across the back of the yard, couplers to the entrance.
        const TrailerSetup trailer =
            TrailerSetup::LoadFromFile(Application::AssetPath("vehicles/trailer.json"));
        layout.facing = g->transform.rotation() * Quaternion::Euler(0, 180, 0);
        layout.width = yard->width;
        for (int i = 0; i < yard->trailers; ++i) {
            const float x = (i - (yard->trailers - 1) * 0.5f) * 6;
            Game::Trailer* t =
                BuildYardTrailer(trailer, g->transform.TransformPoint({x, 0.06f, yard->length / 2 - 6}),
                                 layout.facing, &g->transform);
            if (i == yard->trailers / 2) {
                layout.built = true;
                layout.coupler = t->transform()->TransformPoint(trailer.Coupler());
            }
        }
        for (float side : {-1.0f, 1.0f}) {
            GameObject* kerb = GameObject::Create("Kerb", g);
            kerb->transform.SetLocalPosition({side * (yard->width / 2 - 0.5f), 0.35f, 0});
            SceneKit::AddMesh(kerb, MeshKit::Box({1, 0.6f, yard->length}), Color(0.8f, 0.8f, 0.78f, 1));
            SceneKit::AddBox(kerb, {1, 0.6f, yard->length}, Vec3(0));
        }
    }
    const FreeDrivePad* station = map.Pad("RepairStation");
    if (GameObject* g = station ? world.Pad(station->name) : nullptr) {
        const float w = station->width / 2 - 1, l = station->length / 2 - 1;
        for (float x : {-w, w})
            for (float z : {-l, l}) {
                GameObject* pole = GameObject::Create("Pole", g);
                pole->transform.SetLocalPosition({x, 2.6f, z});
                SceneKit::AddMesh(pole, MeshKit::Box({0.4f, 5.2f, 0.4f}), Color(0.85f, 0.85f, 0.85f, 1));
                SceneKit::AddBox(pole, {0.4f, 5.2f, 0.4f}, Vec3(0));
            }
        // The drive-through repair lane under the canopy.
        SceneKit::AddRepairStation(g->transform.TransformPoint({0, 0.055f, 0}), station->pose.yaw, 5, 8)
            ->transform.SetParent(&g->transform, true);
        GameObject* roof = GameObject::Create("Canopy", g);
        roof->transform.SetLocalPosition({0, 5.4f, 0});
        SceneKit::AddMesh(roof, MeshKit::Box({station->width, 0.4f, station->length}),
                          Color(0.15f, 0.45f, 0.85f, 1));
    }
    return layout;
}

// The views the camera key and button step through: a close chase, a far chase (both plain
// follow cameras on the simple car) and an orbit that the player turns by dragging, switched on
// only while it is shown. Over the trailer yard a zone hands the view to a camera high over the
// couplers while the car backs up to a trailer; the hitch gives the chase view back.
struct FreeDriveViews {
    CameraManager* manager = nullptr;
    std::function<void()> next;
};

Camera* ViewCamera(const std::string& name, GameObject* rig, const Vec3& at, const Vec3& look) {
    Camera* c = SceneKit::AddCamera(at, look, 60);
    c->gameObject()->name = name;
    c->farClipPlane = 900;
    c->transform()->SetParent(&rig->transform, true);
    c->gameObject()->AddComponent<AudioListener>();
    return c;
}

FreeDriveViews BuildCameras(const Vec3& spawn, const YardLayout& yard) {
    GameObject* rig = GameObject::Create("CameraRig");
    rig->AddComponent<Menu::GarageSettings>()->cameraParent = rig;
    Camera* chase = ViewCamera("Main Camera", rig, spawn + Vec3(0, 3, -8), spawn);
    auto* close = chase->gameObject()->AddComponent<SmoothFollow2>();
    close->distance = 7;
    close->height = 2.6f;
    Camera* farCam = ViewCamera("Far Camera", rig, spawn + Vec3(0, 6, -14), spawn);
    farCam->gameObject()->tag = "Untagged";
    auto* wide = farCam->gameObject()->AddComponent<SmoothFollow2>();
    wide->distance = 14;
    wide->height = 6;
    wide->damping = 3;
    Camera* orbitCam = ViewCamera(DragCamera::kOrbitCameraName, rig, spawn + Vec3(0, 4, -8), spawn);
    orbitCam->gameObject()->tag = "Untagged";
    auto* orbit = orbitCam->gameObject()->AddComponent<CameraMove>();
    orbit->distance = 9;
    orbit->minDistance = 5;
    orbit->maxDistance = 18;
    orbit->yOffset = 1;
    orbit->yMinLimit = 5;
    orbit->yMaxLimit = 70;
    orbit->newXValue = 30;
    orbitCam->transform()->SetRotation(Quaternion::Euler(18, 0, 0));  // the pitch it starts from
    orbit->pinchSpeed = 0.2f;
    farCam->gameObject()->SetActive(false);
    orbitCam->gameObject()->SetActive(false);

    auto* views = rig->AddComponent<CameraSwitch>();
    views->cameras = {nullptr, farCam->gameObject(), orbitCam->gameObject()};  // slot 0: "Main Camera"
    auto* drag = rig->AddComponent<DragCamera>();
    drag->cm = orbit;

    // The yard's view: high over the couplers, shown by the zone in front of the trailers.
    GameObject* managerGo = GameObject::Create("Cameras");
    auto* manager = managerGo->AddComponent<CameraManager>();
    manager->camerasName = {"Main Camera", "Yard Camera"};
    if (yard.built) {
        const Quat& facing = yard.facing;
        const Vec3& couplers = yard.coupler;
        GameObject* camGo = GameObject::Create("Yard Camera", managerGo);
        camGo->transform.SetPosition(couplers + facing * Vec3(0, 11, 15));
        camGo->transform.LookAt(couplers + facing * Vec3(0, 0, 5));
        auto* cam = camGo->AddComponent<Camera>();
        cam->fieldOfView = 55;
        cam->farClipPlane = 600;
        cam->depth = 1;
        cam->SetEnabled(false);
        GameObject* arrow = GameObject::Create("Hitch Arrow", managerGo);
        arrow->transform.SetPositionAndRotation(couplers + Vec3(0, 2.4f, 0), Quaternion::Euler(180, 0, 0));
        SceneKit::AddMesh(arrow, MeshKit::Cone(0.45f, 1.1f), Color(1, 0.75f, 0.1f, 1), ShaderKind::Unlit);
        GameObject* zoneGo = GameObject::Create("Yard Zone", managerGo);
        zoneGo->transform.SetPositionAndRotation(couplers + facing * Vec3(0, 0, 5), facing);
        SceneKit::AddBox(zoneGo, Vec3(yard.width - 4, 3, 9), Vec3(0, 1.5f, 0), true);
        auto* zone = zoneGo->AddComponent<TrailerCamera>();
        zone->manager = manager;
        zone->cameraIndex = 1;
        zone->helpArrow = arrow;
    }
    FreeDriveViews out;
    out.manager = manager;
    out.next = [views, drag] {
        views->NextCamera();
        drag->EnableDrag(views->currentCamera == 2);  // the orbit turns only while it is shown
    };
    return out;
}

void BuildFreeMode(SceneBuild&) {
    SceneKit::AddDaylight(120, 520, 60);
    RenderSettings::shadowDistance = 45.0f;
    SceneKit::AddFlow();
    StateSetter setter;
    setter.SetFreeModeState();
    GameObject::Create("FreeModeStarted")->AddComponent<Analytics::FreeModeStartedEvent>();

    const FreeDriveMap map = LoadFreeDriveMap(Application::AssetPath("freedrive/freedrive.json"));
    const FreeDriveWorld world = BuildFreeDriveWorld(map);
    const YardLayout yard = DressPads(map, world);
    Log::Info("Free drive " + (map.file.empty() ? std::string("built in") : map.file) + ": " +
              std::to_string(map.ramps.size()) + " ramps, " + std::to_string(map.pads.size()) + " pads, " +
              std::to_string(map.cars.size()) + " cars");

    GameObject* hornSource = GameObject::Create("HornSource");
    auto* horn = hornSource->AddComponent<AudioSource>();
    horn->clip = AudioClip::SynthHorn();
    horn->loop = true;
    horn->playOnAwake = false;

    const LegacyCarKit kit = BuildLegacyCarKit();
    const Vec3 spawn = map.spawn.position;
    GameObject* spawnPoint = GameObject::Create("CarSpawnPoint");
    spawnPoint->transform.SetPositionAndRotation(
        Vec3(spawn.x, world.GroundHeight(spawn.x, spawn.z) + 0.4f, spawn.z),
        Quaternion::Euler(0, map.spawn.yaw, 0));
    auto* loader = spawnPoint->AddComponent<Menu::VehicleLoader>();
    for (const LegacyCarSpec& spec : map.cars)
        loader->Vehicle.push_back([spec, kit](const Vec3& at, const Quat& rot) {
            return BuildLegacyCar(spec, kit, at, rot)->gameObject();
        });
    spawnPoint->AddComponent<FreeDriveStart>();

    FreeDriveViews views = BuildCameras(spawnPoint->transform.position(), yard);
    auto* input = views.manager->gameObject()->AddComponent<InputSystem>();
    input->autoSwitch = Application::touchInput();
    input->nextCamera = views.next;
    BuildHud(input, views.next);
}

}  // namespace

TARN_SCENE("FreeMode", BuildFreeMode);
