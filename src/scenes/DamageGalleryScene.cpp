// Two cars of the same model side by side after the same crashes, for eyeballing and
// screenshots: dents along the left side, a door hanging open, the front bumper hanging from
// one end and the front-left wheel knocked off; a few seconds later the right-hand car is
// repaired while the left one stays wrecked. CAMERA steps from the overview to a chase view
// behind the wreck and to an orbit round it that a drag turns and a pinch or the wheel zooms.
//   SDL_VIDEODRIVER=offscreen tarn --scene DamageGallery --screenshot 5:/tmp/damage.png --until 6
#include "controls/CameraMove.h"
#include "controls/CameraSwitch.h"
#include "controls/DragCamera.h"
#include "controls/SmoothFollow.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneCatalog.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneShapes.h"
#include "vehicle/CarFactory.h"
#include "vehicle/CarSetup.h"
#include "vehicle/Tarn_CarController.h"

namespace {
using namespace TarnEngine;
using namespace TarnGame;

// Crashes both cars alike once they stand on their wheels, then repairs the second one.
class DamageShow : public Component {
public:
    Ref<Tarn_CarController> wrecked, repaired;
    Ref<GameObject> ground;
    float crashAt = 1, repairAt = 3;  // s

    void Update() override {
        const double t = Time::time();
        if (!_crashed && t >= crashAt) {
            _crashed = true;
            for (Tarn_CarController* car : {wrecked.Get(), repaired.Get()})
                if (car) Crash(car);
        }
        if (_crashed && !_repairedAsked && t >= repairAt) {
            _repairedAsked = true;
            if (Tarn_CarController* car = repaired.Get()) car->Repair();
        }
    }

private:
    // A hit at a point of the car given in its own frame (m), with an impulse of j N·s.
    void HitAt(Tarn_CarController* car, const Vec3& local, float j) {
        Collision c;
        c.gameObject = ground.Get();
        c.impulse = Vec3(j, 0, 0);
        ContactPoint p;
        p.point = car->transform()->TransformPoint(local);
        c.contacts.push_back(p);
        car->damage.OnCollision(c);
    }
    void Crash(Tarn_CarController* car) {
        if (!car->damage.carController()) car->damage.Initialize(car);
        // Half the body's size in the car's own frame (the world box of a turned car is wider).
        Vec3 half(0.9f, 0.7f, 2.2f);
        if (Transform* body = car->transform()->Find("Body"))
            if (auto* mf = body->gameObject()->GetComponent<MeshFilter>(); mf && mf->sharedMesh)
                half = mf->sharedMesh->bounds().extents;
        // The left side, scraped along a wall: dents and the door off its catch.
        HitAt(car, {-half.x, 0.7f, 0.2f}, 30000);
        HitAt(car, {-half.x, 0.8f, -1.2f}, 30000);
        // The front-left wheel struck twice from the side: out of line, then off.
        if (Transform* w = car->FrontLeftWheelTransform) {
            const Vec3 at = car->transform()->InverseTransformPoint(w->position()) - Vec3(0.15f, 0, 0);
            HitAt(car, at, 100000);
            HitAt(car, at, 100000);
        }
        // The nose, off centre to the left: the bumper hangs from its right end.
        HitAt(car, {-half.x * 0.6f, 0.35f, half.z}, 25000);
    }
    bool _crashed = false, _repairedAsked = false;
};

Text* Label(Canvas* canvas, const char* name, const std::string& text, const Vec2& at) {
    Text* t = UiFactory::CreateText(name, canvas->gameObject(), text, 44, Color::White());
    t->rectTransform()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, at, {520, 70});
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

// The chase camera finds the first car (the wreck, built first); the orbit keeps the wreck as its
// centre and turns only while it is the view shown.
void AddViews(Canvas* canvas, Tarn_CarController* wreck) {
    GameObject* chaseGo = GameObject::Create("Chase Camera");
    auto* chase = chaseGo->AddComponent<Camera>();
    chase->fieldOfView = 60;
    auto* follow = chaseGo->AddComponent<SmoothFollow>();
    follow->_distance = 6;
    follow->_height = 2.5f;
    follow->_offset = Vec3(0, 0.8f, 0);  // aim at the body, not the ground under it
    GameObject* orbitGo = GameObject::Create(DragCamera::kOrbitCameraName);
    orbitGo->transform.SetPosition(wreck->transform()->position() + Vec3(-5, 3, 5));
    orbitGo->AddComponent<Camera>()->fieldOfView = 50;
    auto* orbit = orbitGo->AddComponent<CameraMove>();
    orbit->isGarage = true;  // round the wreck, not whatever is tagged "Player"
    orbit->target = wreck->transform();
    orbit->distance = 7;
    orbit->minDistance = 4;
    orbit->maxDistance = 12;
    orbit->yOffset = 0.6f;
    orbit->newXValue = 215;  // from the front-left corner, where the damage is
    orbitGo->transform.SetRotation(Quaternion::Euler(20, 0, 0));  // the pitch it starts from
    orbit->pinchSpeed = 0.2f;
    chaseGo->SetActive(false);
    orbitGo->SetActive(false);

    GameObject* viewsGo = GameObject::Create("Views");
    auto* views = viewsGo->AddComponent<CameraSwitch>();
    views->cameras = {nullptr, chaseGo, orbitGo};  // slot 0: "Main Camera"
    auto* drag = viewsGo->AddComponent<DragCamera>();
    drag->cm = orbit;
    Button* next =
        UiFactory::CreateButton("CameraButton", canvas->gameObject(), "CAMERA", {1, 0}, {-30, 30}, {300, 96});
    next->gameObject()->GetComponent<RectTransform>()->Set({1, 0}, {1, 0}, {1, 0}, {-30, 30}, {300, 96});
    next->onClick.AddAuthored(next, [views, drag] {
        views->NextCamera();
        drag->EnableDrag(views->currentCamera == 2);
    });
}

void BuildDamageGallery(SceneBuild&) {
    SceneKit::AddDaylight();
    SceneKit::AddCamera({0, 2.6f, 10.5f}, {0, 0.6f, 0}, 45);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform.SetPosition({0, -0.5f, 0});
    SceneKit::AddMesh(ground, MeshKit::Box({80, 1, 80}), Color(0.25f, 0.26f, 0.28f, 1));
    SceneKit::AddBox(ground, {80, 1, 80}, Vec3(0));

    const CarRoster roster = CarRoster::LoadDefault();
    if (roster.files.empty()) return;
    const CarSetup setup = CarSetup::LoadFromFile(roster.files.front());
    const Quat facing(glm::radians(Vec3(0, 35, 0)));  // nose to the right, left side to the camera
    // The camera looks down −z, so the screen's left is world +x.
    Tarn_CarController* left = CarFactory::Build(setup, {2.9f, 0.05f, 0}, facing);
    Tarn_CarController* right = CarFactory::Build(setup, {-2.9f, 0.05f, 0}, facing);
    for (Tarn_CarController* car : {left, right}) car->SetCanControl(false);

    auto* show = GameObject::Create("Damage Show")->AddComponent<DamageShow>();
    show->wrecked = left;
    show->repaired = right;
    show->ground = ground;
    Canvas* canvas = SceneKit::AddCanvas("DamageCanvas");
    Label(canvas, "Wrecked", "AFTER THE CRASHES", {-320, -40});
    Label(canvas, "Repaired", "AFTER THE REPAIR", {320, -40});
    AddViews(canvas, left);
}

}  // namespace

TARN_SCENE("DamageGallery", BuildDamageGallery);
