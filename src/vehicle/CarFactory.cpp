/*
 * Assembles a complete car from a CarSetup. The setup gives a body shape and four wheel centres,
 * from which the kit builds the visible parts; physics, lamps, panels, exhaust and instruments are
 * then hung on those parts. The same four centres place both the wheel meshes and the wheel
 * colliders, and one index order (front left, front right, rear left, rear right) runs through
 * every wheel array. The root stays inactive until the controller has its references and tuning,
 * so activation has to remain the last step.
 */
#include "vehicle/CarFactory.h"

#include "vehicle/DetachablePart.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/CarKit.h"
#include "platform/render/CarKitExtras.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/HoodCamera.h"
#include "vehicle/Settings.h"
#include "vehicle/TarnExhaust.h"
#include "vehicle/TarnLight.h"
#include "vehicle/TarnWheelCollider.h"
#include "vehicle/Tarn_Caliper.h"
#include "vehicle/Tarn_CarAudio.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_DashboardObjects.h"
#include "vehicle/Tarn_LOD.h"
#include "vehicle/Tarn_SuspensionArm.h"
#include "vehicle/TrailerFactory.h"
#include "vehicle/WheelCamera.h"

namespace TarnGame {

using namespace TarnEngine;

// With 0.2 m of travel and a target of 0.5 the anchor goes 0.1 m above the rest centre; with a
// target of 1 it coincides with it.
Vec3 CarFactory::AnchorFor(const Vec3& restCentre, const CarSetup& spec) {
    // At rest the centre sits (1 − target) of the travel below the anchor.
    return restCentre + Vec3(0, spec.suspensionDistance * (1 - spec.suspension.targetPosition), 0);
}

CarShape CarFactory::ShapeOf(const CarSetup& spec) {
    CarShape shape = CarShape::For(spec.bodyStyle);
    // Zero or less means "not given" and keeps the body style's own dimension. The wheel sizes
    // below have no such fallback and must be set in the setup.
    if (spec.length > 0) shape.length = spec.length;
    if (spec.width > 0) shape.width = spec.width;
    if (spec.roofHeight > 0) shape.roofHeight = spec.roofHeight;
    shape.wheelRadius = spec.wheelRadius;
    shape.wheelWidth = spec.wheelWidth;
    return shape;
}

namespace {

TarnLight* AddLamp(GameObject* go, TarnLight::LightType type, GameObject* lampMesh) {
    auto* lamp = go->AddComponent<TarnLight>();
    lamp->lightType = type;
    // A lamp without a mesh, or whose mesh has no renderer, still works as a light but gets no
    // glowing surface.
    if (MeshRenderer* r = lampMesh ? lampMesh->GetComponent<MeshRenderer>() : nullptr) {
        Tarn_Emission e;
        e.lightRenderer = r;
        lamp->emission.push_back(e);
        lamp->useEmissionTexture = true;
    }
    return lamp;
}

// The position is in the parent's space, so the lamp moves with whatever part it is created under.
Light* PointLamp(const std::string& name, Transform* parent, const Vec3& local, const Color& color,
                 float range) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.SetLocalPosition(local);
    auto* l = go->AddComponent<Light>(LightType::Point);
    l->color = color;
    l->intensity = 1;
    l->range = range;
    return l;
}

// The car's lamps: headlights, brake, reverse and indicator lamps driven by the car's state.
void AddLights(const CarParts& parts, const CarShape& shape) {
    // Index 0 is the left side (−x) and 1 the right, in the kit's lamp arrays as well as in the
    // offsets below.
    for (size_t i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        if (Light* head = parts.headlightLights[i]) {
            head->intensity = 3.0f;  // what a low beam gives on the road at night
            AddLamp(head->gameObject(), TarnLight::LightType::HeadLight, parts.headlights[i]);
        }
        // Brake and reverse lamps are decided separately: the first needs a light from the kit,
        // the second only the tail lamp's mesh.
        if (Light* brake = parts.brakeLights[i])
            AddLamp(brake->gameObject(), TarnLight::LightType::BrakeLight, parts.tailLights[i]);
        if (GameObject* tail = parts.tailLights[i]) {
            // The minus before side shifts the lamp 12 cm towards the middle of the car, and −0.12
            // in z sets it 12 cm behind the tail lamp, both along that lamp's own axes.
            Light* reverse =
                PointLamp("Reverse", &tail->transform, {-side * 0.12f, 0, -0.12f}, Color(1, 1, 0.95f, 1), 4);
            AddLamp(reverse->gameObject(), TarnLight::LightType::ReverseLight, nullptr);
        }
        // Indicators at the four corners, just outside the body.
        for (float end : {1.0f, -1.0f}) {
            // A body 1.8 m wide and 4.5 m long gets its indicators at x = ±0.83 and z = ±2.15, 15
            // cm below the beltline.
            Light* ind = PointLamp(
                end > 0 ? "Indicator Front" : "Indicator Rear", &parts.root->transform,
                {side * shape.width * 0.46f, shape.beltline - 0.15f, end * (shape.length * 0.5f - 0.1f)},
                Color(1, 0.55f, 0.05f, 1), 3);
            // The side is appended after creation, giving four distinct names such as "Indicator
            // Front L".
            ind->gameObject()->name += side < 0 ? " L" : " R";
            AddLamp(ind->gameObject(), TarnLight::LightType::Indicator, nullptr);
        }
    }
}

DetachablePartType PartTypeOf(CarPanelKind kind) {
    switch (kind) {
        case CarPanelKind::Hood:
            return DetachablePartType::Hood;
        case CarPanelKind::Trunk:
            return DetachablePartType::Trunk;
        case CarPanelKind::Door:
            return DetachablePartType::Door;
        case CarPanelKind::BumperFront:
            return DetachablePartType::Bumper_F;
        case CarPanelKind::BumperRear:
            return DetachablePartType::Bumper_R;
    }
    // Reached only by a value outside the listed kinds. Leaving out a default case lets the
    // compiler warn when a new kind has no mapping.
    return DetachablePartType::Hood;
}

// Each body panel hangs on a joint to the car at its hinge: locked while whole, free to turn
// about its hinge axis within its swing once it is loose.
void AddPanelJoints(const CarParts& parts, Rigidbody* carBody) {
    // Panels and their descriptions are matched by index; a panel without a description gets no
    // joint.
    for (size_t i = 0; i < parts.panels.size() && i < parts.panelInfo.size(); ++i) {
        const CarPanel& info = parts.panelInfo[i];
        GameObject* go = parts.panels[i];
        auto* joint = go->AddComponent<ConfigurableJoint>();
        joint->SetConnectedBody(carBody);
        joint->SetAnchor(Vec3(0));
        joint->SetAxis(info.axis);
        // The secondary axis must not be parallel to the hinge axis, or the joint's frame is
        // undefined. A vertical hinge (0, 1, 0) therefore takes z, while a hinge along x takes y.
        joint->SetSecondaryAxis(std::abs(info.axis.y) > 0.9f ? Vec3(0, 0, 1) : Vec3(0, 1, 0));
        // Lock everything first, then open the turn about the hinge axis. In the reverse order the
        // loop would lock that turn again.
        for (int m = 0; m < 6; ++m) joint->SetMotion(m, ConfigurableJointMotion::Locked);
        joint->SetAngularXMotion(ConfigurableJointMotion::Limited);
        // The limits are symmetric: a swing of 60 allows −60 to 60 about the hinge.
        joint->SetLowAngularXLimit({-info.swing});
        joint->SetHighAngularXLimit({info.swing});
        auto* part = go->AddComponent<DetachablePart>();
        part->partType = PartTypeOf(info.kind);
        part->mass = info.mass;
        const Settings* s = Settings::Instance();
        // Damage limits come from the shared settings, not from the kit, so the settings instance
        // must exist before a car with panels is built. Both bumpers fall through to the same
        // entry.
        const Settings::PanelDamage& d = info.kind == CarPanelKind::Hood    ? s->hoodPanel
                                         : info.kind == CarPanelKind::Trunk ? s->trunkPanel
                                         : info.kind == CarPanelKind::Door  ? s->doorPanel
                                                                            : s->bumperPanel;
        part->strength = d.strength;
        part->loosePoint = d.loosePoint;
        part->detachPoint = d.detachPoint;
    }
}

// Smoke at the tailpipe, and the flame with its glow inside it.
void AddExhaust(GameObject* pipe) {
    // A body without a tailpipe gets neither smoke nor flame.
    if (!pipe) return;
    auto* smoke = pipe->AddComponent<ParticleSystem>();
    smoke->main.startLifetime = 1.6f;
    smoke->main.startColor = Color(0.55f, 0.56f, 0.58f, 0.35f);
    smoke->main.gravityModifier = -0.02f;  // warm gas rises a little
    smoke->main.drag = 0.8f;
    // Alpha runs out to 0 over the lifetime, so a puff fades away instead of vanishing at once.
    smoke->colorOverLifetime.end = Color(0.6f, 0.6f, 0.62f, 0);
    smoke->sizeOverLifetime.enabled = true;
    smoke->sizeOverLifetime.start = 0.5f;
    smoke->sizeOverLifetime.end = 1.6f;
    // In world space the puffs already emitted stay behind when the car drives on, rather than
    // being carried along with the pipe.
    smoke->main.simulationSpace = ParticleSimulationSpace::World;
    GameObject* flameGo = GameObject::Create("Flame", pipe);
    auto* flame = flameGo->AddComponent<ParticleSystem>();
    flame->main.startLifetime = 0.12f;
    flame->main.startSpeed = 4;
    flame->main.startSize = 0.22f;
    flame->emission.rateOverTime = 90;
    // The flame has its rate set but starts switched off, and its light below starts at intensity
    // 0, so a newly built car shows no flame.
    flame->emission.enabled = false;
    flame->colorOverLifetime.end = Color(1, 0.9f, 0.3f, 0);
    flame->shape.angle = 6;
    GameObject* glow = GameObject::Create("Flame Light", flameGo);
    glow->transform.SetLocalPosition({0, 0, 0.3f});
    auto* l = glow->AddComponent<Light>(LightType::Point);
    l->color = Color(1, 0.5f, 0.1f, 1);
    l->range = 4;
    l->intensity = 0;
    auto* exhaust = pipe->AddComponent<TarnExhaust>();
    // Only the particle system is handed over; the glow light is not, and is tied to it just by
    // being a child of the flame's object.
    exhaust->flame = flame;
    exhaust->flameColor = Color(1, 0.45f, 0.1f, 1);      // orange backfire
    exhaust->boostFlameColor = Color(0.3f, 0.5f, 1, 1);  // blue nitrous flame
    exhaust->minSize = 0.35f;
    exhaust->maxSize = 0.8f;
    exhaust->minSpeed = 0.3f;
    exhaust->maxSpeed = 1.2f;
}

// The cluster's needles and cabin lamp, the wheels' callipers and suspension parts. The rpm
// scale ends at 8000 rpm, the speed scale at 270 km/h, fuel at a full tank, heat at 120 °C.
void AddCarParts(const CarExtras& extras, GameObject* root, TarnWheelCollider* const (&wheels)[4],
                 float fuelCapacity) {
    auto* dash = extras.dashboard->AddComponent<Tarn_DashboardObjects>();
    auto dial = [&](Tarn_DashboardObjects::Dial& d, CarDial which, float fullScale) {
        const size_t i = static_cast<size_t>(which);
        d.dial = extras.needles[i];
        // Needle travel per unit shown: a sweep of 240 on the 8000 rpm scale gives 0.03 per rpm.
        d.multiplier = extras.dialSweep[i] / fullScale;
    };
    dial(dash->rPMDial, CarDial::Rpm, 8000);
    dial(dash->speedDial, CarDial::Speed, 270);
    // At least 1, so that a car with no tank capacity doesn't divide by zero.
    dial(dash->fuelDial, CarDial::Fuel, std::max(1.0f, fuelCapacity));
    dial(dash->heatDial, CarDial::Heat, 120);
    Tarn_DashboardObjects::InteriorLight cabin;
    cabin.light = extras.cabinLight;
    cabin.intensity = 0.6f;
    dash->interiorLights.push_back(cabin);
    for (size_t i = 0; i < 4; ++i) {
        // Calipers, arms and uprights use the same index as the wheels; a different order in the
        // kit would tie a part to the wrong wheel's travel.
        extras.calipers[i]->AddComponent<Tarn_Caliper>()->wheelCollider = wheels[i];
        auto* arm = extras.arms[i]->AddComponent<Tarn_SuspensionArm>();
        arm->wheelcollider = wheels[i];
        arm->suspensionType = Tarn_SuspensionArm::SuspensionType::Rotation;
        arm->axis = Tarn_SuspensionArm::Axis::Z;
        arm->offsetAngle = 0;  // the kit builds the arm level at rest
        // The outer end rises with the wheel: degrees per metre at the arm's length; a left arm
        // points along −x, so it turns the other way.
        const float perMetre = Mathf::Rad2Deg / std::max(0.05f, extras.armLength[i]);
        // A 0.4 m arm turns about 143 degrees per metre, so 5 cm of wheel travel tilts it by about
        // 7 degrees. This is the small-angle ratio, and the 5 cm minimum length keeps it finite.
        arm->angleFactor = extras.arms[i]->transform.localPosition().x < 0 ? -perMetre : perMetre;
        auto* upright = extras.uprights[i]->AddComponent<Tarn_SuspensionArm>();
        upright->wheelcollider = wheels[i];
        // The upright is shifted along y instead of being turned, so it keeps its orientation
        // while the arm beside it tilts.
        upright->suspensionType = Tarn_SuspensionArm::SuspensionType::Position;
        upright->axis = Tarn_SuspensionArm::Axis::Y;
    }
}

}  // namespace

// Creates the car at the given pose and returns its controller. The helpers above depend on the
// order here: the panel joints need the rigidbody, and the calipers, arms and dials need the
// finished wheels and the controller's tank capacity.
Tarn_CarController* CarFactory::Build(const CarSetup& spec, const Vec3& position, const Quat& rotation,
                                      const CarBuildOptions& options) {
    CarShape shape = ShapeOf(spec);
    std::array<Vec3, 4> centres = CarKit::WheelPositions(shape);
    // Taken before the loop overwrites z, so a wheelbase from the setup is spread about the
    // style's own midpoint. Axles at 1.4 and −1.2 have their middle at 0.1; a wheelbase of 2.8
    // moves them to 1.5 and −1.3.
    const float midZ = (centres[0].z + centres[2].z) / 2;
    for (int i = 0; i < 4; ++i) {
        Vec3& c = centres[static_cast<size_t>(i)];
        // One radius above the origin, which puts the bottom of the tyre at the car's ground
        // level.
        c.y = spec.wheelRadius;
        // Even indices are left wheels, and indices below 2 are front ones. A track or wheelbase
        // of 0 keeps the style's positions.
        if (spec.track > 0) c.x = (i % 2 == 0 ? -1.0f : 1.0f) * spec.track / 2;
        if (spec.wheelBase > 0) c.z = midZ + (i < 2 ? 0.5f : -0.5f) * spec.wheelBase;
    }
    CarLook look;
    look.paint = spec.paint;
    look.addLights = options.addLights;
    // The kit receives the adjusted centres, so the visible wheels stand where the colliders are
    // placed later.
    CarParts parts = CarKit::Build(spec.id, shape, look, nullptr, &centres);
    GameObject* root = parts.root;
    // Inactive while it is being put together, since the components added from here on get their
    // references and tuning only further down.
    root->SetActive(false);
    root->transform.SetPositionAndRotation(position, rotation);

    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(spec.mass);
    rb->angularDrag = spec.angularDrag;

    auto* bodyCol = GameObject::Create("Body Collider", root);
    auto* box = bodyCol->AddComponent<BoxCollider>();
    // The box starts 10 cm above the body's clearance and ends at the roof. A clearance of 0.15
    // and a roof at 1.45 give a bottom of 0.25, a height of 1.2 and a centre at 0.85. The 0.3 m
    // minimum keeps a very low body from getting a flat or negative box.
    const float bottom = shape.clearance + 0.1f;
    const float height = std::max(0.3f, shape.roofHeight - bottom);
    box->SetSize(Vec3(shape.width, height, shape.length));
    box->SetCenter(Vec3(0, bottom + height / 2, 0));

    AddPanelJoints(parts, rb);

    // The centre of mass is a child object rather than a number; the controller receives its
    // transform below.
    auto* com = GameObject::Create("COM", root);
    com->transform.SetLocalPosition(spec.centerOfMass);

    const CarExtras extras = CarKit::AddExtras(parts, shape, centres);
    // Mounts of the driving camera's hood and wheel views; the hood view is the driver's, over
    // the instrument cluster.
    auto* hood = GameObject::Create("Hood Camera", root);
    hood->transform.SetLocalPosition(extras.eyePoint);
    hood->AddComponent<HoodCamera>();
    auto* wheelView = GameObject::Create("Wheel Camera", root);
    // On the left side, 12 cm outside the body and 12 cm above the hub, slightly behind the middle
    // of the car.
    wheelView->transform.SetLocalPosition(
        Vec3(-shape.width / 2 - 0.12f, spec.wheelRadius + 0.12f, -shape.length * 0.08f));
    wheelView->AddComponent<WheelCamera>();

    auto* wheelsRoot = GameObject::Create("Wheel Colliders", root);
    static const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    // Must stay in the order of names and centres, because the controller's four wheel fields are
    // filled by index.
    static const TarnWheelCollider::Place places[4] = {
        TarnWheelCollider::Place::FrontLeft, TarnWheelCollider::Place::FrontRight,
        TarnWheelCollider::Place::RearLeft, TarnWheelCollider::Place::RearRight};
    TarnWheelCollider* wheels[4] = {};
    for (int i = 0; i < 4; ++i) {
        auto* go = GameObject::Create(names[i], wheelsRoot);
        // The collider sits at the suspension anchor, not at the wheel centre, so that the wheel
        // comes to rest where its mesh was built.
        go->transform.SetLocalPosition(AnchorFor(centres[static_cast<size_t>(i)], spec));
        auto* wc = go->AddComponent<WheelCollider>();
        wc->radius = spec.wheelRadius;
        wc->mass = spec.wheelMass;
        wc->wheelDampingRate = spec.wheelDampingRate;
        wc->suspensionDistance = spec.suspensionDistance;
        wc->suspensionSpring = spec.suspension;
        wc->forwardFriction = spec.forwardFriction;
        wc->sidewaysFriction = spec.sidewaysFriction;
        auto* tw = go->AddComponent<TarnWheelCollider>();
        tw->place = places[i];
        tw->wheelWidth = spec.wheelWidth;
        wheels[i] = tw;
    }

    AddLights(parts, shape);
    AddExhaust(parts.exhaust);
    root->AddComponent<Tarn_LOD>();

    auto* car = root->AddComponent<Tarn_CarController>();
    // After the controller, so its physics step reads this step's engine speed.
    root->AddComponent<Tarn_CarAudio>();
    car->FrontLeftWheelCollider = wheels[0];
    car->FrontRightWheelCollider = wheels[1];
    car->RearLeftWheelCollider = wheels[2];
    car->RearRightWheelCollider = wheels[3];
    // A wheel the kit didn't build leaves its transform null, while its collider is still there.
    car->FrontLeftWheelTransform = parts.wheels[0] ? &parts.wheels[0]->transform : nullptr;
    car->FrontRightWheelTransform = parts.wheels[1] ? &parts.wheels[1]->transform : nullptr;
    car->RearLeftWheelTransform = parts.wheels[2] ? &parts.wheels[2]->transform : nullptr;
    car->RearRightWheelTransform = parts.wheels[3] ? &parts.wheels[3]->transform : nullptr;
    car->COM = &com->transform;
    car->wheelTypeChoise = spec.drivetrain;
    car->maxEngineTorque = spec.maxEngineTorque;
    car->maxEngineTorqueAtRPM = spec.maxEngineTorqueAtRPM;
    car->minEngineRPM = spec.minEngineRPM;
    car->maxEngineRPM = spec.maxEngineRPM;
    car->engineInertia = spec.engineInertia;
    // An empty curve leaves the controller's own setting for generating one untouched. With a
    // curve given, generation is turned off along with it; the points may come in any order, since
    // Smooth sorts them.
    if (!spec.torqueCurve.empty()) {
        car->engineTorqueCurve = AnimationCurve::Smooth(spec.torqueCurve);
        car->autoGenerateEngineRPMCurve = false;
    }
    car->finalRatio = spec.finalRatio;
    car->gearShiftUpRPM = spec.gearShiftUpRPM;
    car->gearShiftDownRPM = spec.gearShiftDownRPM;
    car->gearShiftingDelay = spec.gearShiftingDelay;
    car->gearShiftingThreshold = spec.gearShiftingThreshold;
    car->clutchInertia = spec.clutchInertia;
    car->maxspeed = spec.maxspeed;
    car->brakeTorque = spec.brakeTorque;
    car->steerAngle = spec.steerAngle;
    car->highspeedsteerAngle = spec.highspeedsteerAngle;
    car->highspeedsteerAngleAtspeed = spec.highspeedsteerAngleAtspeed;
    car->antiRollFrontHorizontal = spec.antiRollFront;
    car->antiRollRearHorizontal = spec.antiRollRear;
    car->downForce = spec.downForce;
    // The gear count goes in before InitGears and the ratios after it, into the gears then
    // present. The loop runs over the car's gears, so the setup must hold a ratio for each of
    // them.
    car->totalGears = static_cast<int>(spec.gearRatios.size());
    car->InitGears();
    for (size_t i = 0; i < car->gears.size(); ++i) car->gears[i].maxRatio = spec.gearRatios[i];
    AddCarParts(extras, root, wheels, car->fuelTankCapacity);
    // Added while the car is still inactive, like the other parts.
    if (spec.hasHitch) TrailerFactory::AddHitch(car, spec.hitch);
    // Without this option the caller gets a fully configured but inactive car and has to activate
    // its root.
    if (options.activate) root->SetActive(true);
    return car;
}

// Differs from Build only in where the setup comes from; pose and options are passed on unchanged.
Tarn_CarController* CarFactory::BuildFromFile(const std::string& path, const Vec3& position,
                                              const Quat& rotation, const CarBuildOptions& options) {
    return Build(CarSetup::LoadFromFile(path), position, rotation, options);
}

}  // namespace TarnGame
