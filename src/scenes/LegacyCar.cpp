/*
 * Assembles a drivable car from a spec in one pass. BuildLegacyCarKit comes first, since each
 * wheel's skid component takes its two trail templates from the kit. BuildLegacyCar then works out
 * one set of wheel centres for both the drawn wheels and the colliders, wires the controller,
 * audio and upgrade components together by hand, and keeps the root inactive until that is done.
 */
#include "scenes/LegacyCar.h"

#include <algorithm>

#include "garage/legacy/UpgradeLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/CarKit.h"
#include "platform/render/TrailStrip.h"
#include "scenes/LegacyGroundGrip.h"
#include "scenes/SceneShapes.h"
#include "scenes/YardTrailer.h"
#include "vehicle/legacy/SkidMarks.h"
#include "vehicle/legacy/TimedObjectDetroyer.h"
#include "vehicle/legacy/VehicleAudio2017.h"
#include "vehicle/legacy/VehicleController2017.h"
#include "vehicle/legacy/VehicleHorn.h"

namespace TarnGame::Scenes {

using namespace TarnEngine;

namespace {
constexpr float SkidTrailSeconds = 40;  // a trail object lives this long once laid
constexpr float SuspensionTarget = 0.5f;

GameObject* Trail(GameObject* holder, const std::string& name, const Color& c, float width) {
    GameObject* t = GameObject::Create(name, holder);
    auto* strip = t->AddComponent<TrailStrip>();
    strip->followTransform = true;
    strip->followWidth = width;
    strip->startColor = c;
    // Lifetime 32 and fade 6 add up to 38, two seconds short of the object's own 40, so the first
    // rubber laid can fade out before the object is destroyed.
    strip->lifetime = SkidTrailSeconds - 8;
    strip->fadeTime = 6;
    t->AddComponent<TimedObjectDetroyer>()->destroyTime = SkidTrailSeconds;
    return t;
}

AudioSource* Source(GameObject* go, std::shared_ptr<AudioClip> clip, bool loop, float volume) {
    auto* s = go->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    // Silent until a component starts it, so waking the finished car does not set off the crash or
    // gear sounds.
    s->playOnAwake = false;
    s->volume = volume;
    s->spatialBlend = 1;
    s->minDistance = 4;
    return s;
}
}  // namespace

LegacyCarKit BuildLegacyCarKit() {
    GameObject* holder = GameObject::Create("Templates");
    // Switched off before the trails are made, so a template does not run down its own destroy
    // timer while it waits to be copied.
    holder->SetActive(false);
    LegacyCarKit kit;
    kit.skidMark = Trail(holder, "SkidMark", Color(0.12f, 0.1f, 0.08f, 0.55f), 0.24f);
    kit.roadSkid = Trail(holder, "RoadSkid", Color(0.03f, 0.03f, 0.03f, 0.85f), 0.22f);
    return kit;
}

VehicleController2017* BuildLegacyCar(const LegacyCarSpec& spec, const LegacyCarKit& kit,
                                      const Vec3& position, const Quat& rotation) {
    // A style name the kit does not know falls back to a sedan.
    CarShape shape = CarShape::For(CarKit::StyleNamed(spec.style).value_or(CarBodyStyle::Sedan));
    shape.wheelRadius = spec.wheelRadius;
    std::array<Vec3, 4> centres = CarKit::WheelPositions(shape);
    // Puts the tyre bottoms at the root's y = 0: a radius of 0.35 gives centres 0.35 up. The drawn
    // wheels and the colliders both use these centres.
    for (Vec3& c : centres) c.y = spec.wheelRadius;
    CarLook look;
    look.paint = spec.paint;
    CarParts parts = CarKit::Build(spec.name, shape, look, nullptr, &centres);
    GameObject* root = parts.root;
    root->SetActive(false);
    root->tag = "Player";
    root->transform.SetPositionAndRotation(position, rotation);

    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(spec.mass);
    body->angularDrag = 0.1f;
    GameObject* hull = GameObject::Create("Body Collider", root);
    hull->tag = "Player";  // zones that watch for the player's colliders see the car
    // The box starts 0.1 above the clearance, leaving the ground to the wheels. Clearance 0.2 and
    // roof 1.4 give bottom 0.3, height 1.1 and a centre at 0.85. The 0.3 minimum keeps a very low
    // roof from giving a flat or negative box.
    const float bottom = shape.clearance + 0.1f, height = std::max(0.3f, shape.roofHeight - bottom);
    SceneKit::AddBox(hull, {shape.width, height, shape.length}, {0, bottom + height / 2, 0});

    auto* car = root->AddComponent<VehicleController2017>();
    GameObject* wheels = GameObject::Create("Wheel Colliders", root);
    static const char* const names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    for (size_t i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create(names[i], wheels);
        // The wheel hangs below its collider, so the collider is raised by the travel used at
        // rest. With a distance of 0.2 and target 0.5 it sits 0.1 above the centre, and the wheel
        // settles at the drawn height.
        go->transform.SetLocalPosition(centres[i] +
                                       Vec3(0, spec.suspensionDistance * (1 - SuspensionTarget), 0));
        auto* wc = go->AddComponent<WheelCollider>();
        wc->radius = spec.wheelRadius;
        wc->mass = 20;
        wc->wheelDampingRate = 1;
        wc->suspensionDistance = spec.suspensionDistance;
        wc->suspensionSpring.spring = spec.spring;
        wc->suspensionSpring.damper = spec.damper;
        wc->suspensionSpring.targetPosition = SuspensionTarget;
        // The shared index pairs a collider with its drawn wheel, so both arrays must keep the
        // order of WheelPositions. LegacyGroundGrip walks the same collider array.
        car->Wheel_Colliders[i] = wc;
        car->Wheel_Transforms[i] = parts.wheels[i];
        // The skid marks ride with the wheel; their sound is the wheel's own.
        GameObject* skidAt = GameObject::Create("Skid", go);
        auto* skid = skidAt->AddComponent<SkidMarks>();
        skid->CorrespondingCollider = wc;
        skid->skidMarkPrefab = kit.skidMark;
        skid->roadFX = kit.roadSkid;
        skid->skidSound = Source(skidAt, AudioClip::SynthTyreSkid(), true, 0.5f);
    }
    car->rigid = body;
    car->COM = spec.centerOfMass;
    car->enginePower = spec.enginePower;
    car->brakePower = spec.brakePower;
    car->maxSpeed = spec.maxSpeed;
    car->engineGay = spec.engineGay;
    car->gearsPower = spec.gearsPower;
    for (Light* l : parts.brakeLights)
        if (l) car->brakeLights.push_back(l);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* lamp = GameObject::Create("Reverse Light", root);
        lamp->transform.SetLocalPosition(
            {side * shape.width * 0.3f, shape.beltline * 0.8f, -shape.length / 2 - 0.3f});
        auto* light = lamp->AddComponent<Light>(LightType::Point);
        light->color = Color(1, 0.97f, 0.9f, 1);
        light->range = 6;
        // Dark until the car's lighting code raises it.
        light->intensity = 0;
        car->reverseLights.push_back(light);
    }
    // The controller gets the shared material, not a copy, so a change to it shows on whatever
    // else is drawn with it.
    if (parts.tailLights[0])
        if (auto* r = parts.tailLights[0]->GetComponent<MeshRenderer>())
            car->lightMaterial = r->sharedMaterial();

    auto* audio = root->AddComponent<VehicleAudio2017>();
    audio->EngineSound = AudioClip::SynthEngine(2400);
    // Several sources sit on the root, so each is handed over by field; a lookup by type could not
    // tell them apart. Only the engine loops.
    audio->audioSource = Source(root, audio->EngineSound, true, 1);
    audio->gearSource = Source(root, AudioClip::SynthUiClick(), false, 1);
    audio->gearShiftClip = AudioClip::SynthUiClick();
    audio->crashSound = Source(root, AudioClip::SynthCrash(), false, 1);
    car->audioCar = audio;
    root->AddComponent<VehicleHorn>();
    root->AddComponent<LegacyGroundGrip>();
    // The tow hitch under the rear bumper, where a yard trailer's coupler meets it.
    AddConnectTrigger(root, {0, 0.55f, -shape.length / 2 - 0.1f});

    auto* upgrades = root->AddComponent<Menu::UpgradeLoader>();
    upgrades->enginePower = spec.engineUpgrades;
    upgrades->maxSpeed = spec.speedUpgrades;
    upgrades->brakeUpgrade = spec.brakeUpgrades;
    // Must stay after the wiring above, so the components wake with their references and spec
    // values already set.
    root->SetActive(true);
    return car;
}

}  // namespace TarnGame::Scenes
