/*
 * Assembles a trailer as a tree of game objects under one root that carries the rigid body and the
 * hitch joint, with its main sizes taken from a TrailerSetup. BuildModel makes the physical and
 * visible parts and hands back pointers to those a hitch needs, with the root still inactive.
 * Build then adds the attach point and the TruckTrailer component, fills in its references and
 * activates the root last. AddHitch puts the matching attach point on a car, and both ends go
 * through the same helper.
 */
#include "vehicle/TrailerFactory.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/CarKit.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/TarnLight.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_TrailerAttachPoint.h"
#include "vehicle/TruckTrailer.h"

namespace TarnGame {
using namespace TarnEngine;
using Motion = ConfigurableJointMotion;

namespace {

constexpr float kPointSize = 0.5f;  // m, edge of a hitch point's trigger cube

// Most callers bake the offset into the mesh and leave `local` at zero, so the part's transform
// stays at its parent's origin. The tongue, the coupler head and the lamps pass `local` instead:
// the tongue is turned about its own middle, and a lamp's point light shines from the object's
// position.
GameObject* Part(const std::string& name, GameObject* parent, MeshPtr mesh, MaterialPtr material,
                 const Vec3& local = Vec3(0)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.SetLocalPosition(local);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(material));
    return go;
}

BoxCollider* Box(GameObject* go, const Vec3& size, const Vec3& centre, bool trigger) {
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
    box->SetIsTrigger(trigger);
    return box;
}

// Serves both ends of the hitch. The cube is centred on the object because
// TruckTrailer::SnapCoupler measures between the two points' positions. Two cubes meeting face to
// face have their centres 0.5 m apart, within the 1 m that the snap covers.
void AddPoint(GameObject* go) {
    Box(go, Vec3(kPointSize), Vec3(0), true);
    go->AddComponent<Tarn_TrailerAttachPoint>();
}

// Without `truckLamp` the light starts dark and the caller drives it through the returned pointer.
// With it, the added TarnLight is what TruckTrailer::AttachTrailer collects from the children and
// binds to the car.
Light* AddLamp(GameObject* root, const std::string& name, const Vec3& local, TarnLight::LightType type,
               const Color& color, const Vec3& size, bool truckLamp) {
    GameObject* go =
        Part(name, root, MeshKit::Box(size),
             CarKit::LampMaterial(name, Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1), 0), local);
    auto* l = go->AddComponent<Light>(LightType::Point);
    l->color = color;
    l->intensity = 1;
    l->range = 3;
    if (!truckLamp) {
        l->intensity = 0;
        return l;
    }
    auto* lamp = go->AddComponent<TarnLight>();
    lamp->lightType = type;
    Tarn_Emission e;
    // Part has already added the MeshRenderer, so this lookup finds the lamp's own body.
    e.lightRenderer = go->GetComponent<MeshRenderer>();
    lamp->emission.push_back(e);
    lamp->useEmissionTexture = true;
    return l;
}

}  // namespace

TrailerModel TrailerFactory::BuildModel(const TrailerSetup& s, const Vec3& position, const Quat& rotation,
                                        Transform* parent, bool truckLamps) {
    TrailerModel m;
    GameObject* root = GameObject::Create(s.id, parent);
    root->SetActive(false);
    root->tag = kTag;
    root->transform.SetPositionAndRotation(position, rotation);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(s.mass);
    rb->angularDrag = 0.1f;

    // Body: the deck with side boards and a front board; the tongue runs forward to the coupler.
    const float deckBottom = s.deckHeight - 0.12f;
    // With the default setup the deck spans 0.53 to 0.65 m above the ground and the boards reach
    // 1.10 m.
    const float top = s.deckHeight + s.sideHeight;
    MaterialPtr paint = CarKit::PaintMaterial(s.paint, 0.4f);
    MaterialPtr steel = Material::Create("Steel", ShaderKind::Lit, Color(0.12f, 0.12f, 0.13f, 1));
    GameObject* body = GameObject::Create("Body", root);
    Part("Deck", body, MeshKit::Box(Vec3(s.width, 0.12f, s.length), Vec3(0, deckBottom + 0.06f, 0)), paint);
    // Taking the board's thickness off the width keeps the outer faces flush with the deck: at 1.8
    // m the centres lie 0.87 m from the middle and the faces 0.90 m.
    for (float side : {-1.0f, 1.0f})
        Part(side < 0 ? "Side L" : "Side R", body,
             MeshKit::Box(Vec3(0.06f, s.sideHeight, s.length),
                          Vec3(side * (s.width - 0.06f) / 2, s.deckHeight + s.sideHeight / 2, 0)),
             paint);
    Part("Front Board", body,
         MeshKit::Box(Vec3(s.width, s.sideHeight, 0.06f),
                      Vec3(0, s.deckHeight + s.sideHeight / 2, s.length / 2 - 0.03f)),
         paint);
    const Vec3 coupler = s.Coupler();
    const float tongueMidZ = (s.length / 2 + coupler.z) / 2;
    const float tongueY = (deckBottom + coupler.y) / 2;
    // The extra 0.1 m carries the beam about 5 cm past both ends, so no gap shows: by default 1.5
    // m centred on z 2.5 covers roughly 1.75 to 3.25.
    GameObject* tongue = Part("Tongue", body, MeshKit::Box(Vec3(0.12f, 0.1f, s.tongueLength + 0.1f)), steel,
                              Vec3(0, tongueY, tongueMidZ));
    tongue->transform.SetLocalRotation(
        Quat(glm::vec3(std::atan2(coupler.y - deckBottom, s.tongueLength), 0, 0)));
    Part("Coupler Head", body, MeshKit::Box(Vec3(0.16f, 0.12f, 0.22f)), steel, coupler);

    GameObject* bodyCol = GameObject::Create("Body Collider", root);
    bodyCol->tag = kTag;
    // One solid box covers the deck and the space between the boards, so physics sees a closed
    // block rather than an open bed: 0.57 m high by default, centred at 0.815 m.
    Box(bodyCol, Vec3(s.width, top - deckBottom, s.length), Vec3(0, (top + deckBottom) / 2, 0), false);

    // Only a marker: TruckTrailer::FixedUpdate reads its place relative to the body and writes the
    // centre of mass from it.
    auto* com = GameObject::Create("COM", root);
    com->transform.SetLocalPosition(s.centerOfMass);

    GameObject* couplerGo = GameObject::Create("Coupler", root);
    couplerGo->transform.SetLocalPosition(coupler);

    // Legs under the tongue hold the front up while the trailer stands alone.
    GameObject* legs = GameObject::Create("Legs", root);
    const float legZ = coupler.z - 0.35f;
    const float legTop = coupler.y - 0.04f;
    Part("Leg", legs, MeshKit::Box(Vec3(0.08f, legTop, 0.08f), Vec3(0, legTop / 2, legZ)), steel);
    Part("Foot", legs, MeshKit::Box(Vec3(0.22f, 0.03f, 0.22f), Vec3(0, 0.015f, legZ)), steel);
    legs->tag = kTag;
    // The collider sits on the legs object itself, so deactivating that object on hooking removes
    // the support along with the meshes. It reaches down to y 0, the ground at rest.
    Box(legs, Vec3(0.22f, legTop, 0.22f), Vec3(0, legTop / 2, legZ), false);

    // One axle: colliders under "Wheel Colliders", their tyres under "Wheel Models".
    GameObject* colliders = GameObject::Create("Wheel Colliders", root);
    GameObject* models = GameObject::Create("Wheel Models", root);
    MeshPtr wheelMesh = MeshKit::Wheel(s.wheelRadius, s.wheelWidth);
    for (float side : {-1.0f, 1.0f}) {
        const std::string name = side < 0 ? "Left" : "Right";
        const Vec3 centre(side * s.track / 2, s.wheelRadius, s.axleZ);
        GameObject* wgo = GameObject::Create(name, colliders);
        // The collider sits above the wheel centre by the suspension's travel at its target
        // position. By default that is 0.2 * (1 - 0.5) = 0.1 m, so it is placed at 0.43 m and the
        // wheel hangs at 0.33 m, its own radius above the ground.
        wgo->transform.SetLocalPosition(centre +
                                        Vec3(0, s.suspensionDistance * (1 - s.suspension.targetPosition), 0));
        auto* wc = wgo->AddComponent<WheelCollider>();
        wc->radius = s.wheelRadius;
        wc->mass = s.wheelMass;
        wc->suspensionDistance = s.suspensionDistance;
        wc->suspensionSpring = s.suspension;
        wc->forwardFriction = s.forwardFriction;
        wc->sidewaysFriction = s.sidewaysFriction;
        // Braked from the start, before TruckTrailer's first physics step takes over the brakes.
        wc->brakeTorque = TruckTrailer::kParkedBrakeTorque;
        GameObject* model = GameObject::Create(name, models);
        // This is the rest pose; TruckTrailer::Update overwrites it with the collider's pose while
        // the trailer is awake.
        model->transform.SetLocalPosition(centre);
        model->AddComponent<MeshFilter>(wheelMesh);
        auto* tyre = model->AddComponent<MeshRenderer>(
            Material::Create("Tyre", ShaderKind::Lit, Color(0.05f, 0.05f, 0.05f, 1)));
        tyre->sharedMaterials.push_back(
            Material::Create("Rim", ShaderKind::Lit, Color(0.7f, 0.71f, 0.73f, 1)));
        Part("Fender", body,
             MeshKit::Box(Vec3(s.wheelWidth + 0.08f, 0.04f, s.wheelRadius * 2.4f),
                          Vec3(side * s.track / 2, s.wheelRadius * 2 + 0.06f, s.axleZ)),
             steel);
        // Colliders and models share the index, 0 left and 1 right; Build pairs them by it.
        m.wheels[side < 0 ? 0 : 1] = wc;
        m.wheelModels[side < 0 ? 0 : 1] = model;
    }

    // Rear lamps: brake outboard, indicators beside them, one reverse lamp in the middle.
    const float rearZ = -s.length / 2 - 0.03f;
    // The lamps' tops line up with the deck for the 0.1 m high ones: by default they span 0.55 to
    // 0.65 m.
    const float lampY = s.deckHeight - 0.05f;
    for (float side : {-1.0f, 1.0f}) {
        const std::string tail = side < 0 ? " L" : " R";
        const size_t i = side < 0 ? 0 : 1;
        m.brakeLights[i] = AddLamp(root, "Brake Light" + tail, {side * (s.width / 2 - 0.15f), lampY, rearZ},
                                   TarnLight::LightType::BrakeLight, Color(1, 0.05f, 0.03f, 1),
                                   {0.22f, 0.1f, 0.04f}, truckLamps);
        m.indicators[i] = AddLamp(root, "Indicator Rear" + tail, {side * (s.width / 2 - 0.4f), lampY, rearZ},
                                  TarnLight::LightType::Indicator, Color(1, 0.55f, 0.05f, 1),
                                  {0.12f, 0.1f, 0.04f}, truckLamps);
    }
    m.reverseLight = AddLamp(root, "Reverse Light", {0, lampY, rearZ}, TarnLight::LightType::ReverseLight,
                             Color(1, 1, 0.95f, 1), {0.14f, 0.08f, 0.04f}, truckLamps);

    // The hitch: the coupler stays on the ball and the trailer swings freely about the vertical
    // (the joint's first axis, which turns all the way round), with some pitch and roll play.
    auto* joint = root->AddComponent<ConfigurableJoint>();
    joint->SetAnchor(coupler);
    joint->SetAxis(Vec3(0, 1, 0));
    joint->SetSecondaryAxis(Vec3(1, 0, 0));
    // These motions must be set before the root is activated: TruckTrailer::Awake stores them,
    // Start frees the joint if no car is connected, and AttachTrailer puts them back.
    for (int axis = 0; axis < 3; ++axis) joint->SetMotion(axis, Motion::Locked);
    joint->SetAngularXMotion(Motion::Free);
    joint->SetAngularYMotion(Motion::Limited);
    joint->SetAngularZMotion(Motion::Limited);
    // Freeing and restoring the hitch touches only the motions, so these limits are set once,
    // here.
    joint->SetAngularYLimit({s.pitchLimit});
    joint->SetAngularZLimit({s.rollLimit});

    m.root = root;
    m.joint = joint;
    m.coupler = couplerGo;
    m.legs = legs;
    m.com = &com->transform;
    return m;
}

TruckTrailer* TrailerFactory::Build(const TrailerSetup& s, const Vec3& position, const Quat& rotation,
                                    Transform* parent) {
    TrailerModel m = BuildModel(s, position, rotation, parent, true);
    AddPoint(m.coupler);
    auto* trailer = m.root->AddComponent<TruckTrailer>();
    // Each wheel needs its model: TruckTrailer::Update disables the component when it meets a
    // collider without one.
    for (size_t i = 0; i < m.wheels.size(); ++i)
        trailer->trailerWheels.push_back({m.wheels[i], &m.wheelModels[i]->transform});
    trailer->COM = m.com;
    trailer->legs = m.legs;
    // Last, so that Awake finds the joint's authored motions and Start finds the legs it has to
    // lower.
    m.root->SetActive(true);
    return trailer;
}

// A null car is ignored. Each call adds another ball, while SnapCoupler uses the first attach
// point it finds under the car, so a car should get one.
void TrailerFactory::AddHitch(Tarn_CarController* car, const Vec3& local) {
    if (!car) return;
    GameObject* ball = GameObject::Create("Tow Ball", car->gameObject());
    ball->transform.SetLocalPosition(local);
    AddPoint(ball);
}

}  // namespace TarnGame
