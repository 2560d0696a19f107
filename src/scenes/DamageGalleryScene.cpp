// Two cars of the same model side by side after the same crashes, for eyeballing and
// screenshots: dents along the left side, a door hanging open, the front bumper hanging from
// one end and the front-left wheel knocked off; a few seconds later the right-hand car is
// repaired while the left one stays wrecked.
//   SDL_VIDEODRIVER=offscreen tarn --scene DamageGallery --screenshot 5:/tmp/damage.png --until 6
#include "platform/core/GameObject.h"
#include "platform/core/SceneCatalog.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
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
}

}  // namespace

TARN_SCENE("DamageGallery", BuildDamageGallery);
