#include "vehicle/CarFactory.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/CarKit.h"
#include "vehicle/HoodCamera.h"
#include "vehicle/WheelCamera.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/TarnWheelCollider.h"

namespace TarnGame {

using namespace TarnEngine;

Vec3 CarFactory::AnchorFor(const Vec3& restCentre, const CarSetup& spec) {
    // At rest the centre sits (1 − target) of the travel below the anchor.
    return restCentre + Vec3(0, spec.suspensionDistance * (1 - spec.suspension.targetPosition), 0);
}

CarShape CarFactory::ShapeOf(const CarSetup& spec) {
    CarShape shape = CarShape::For(spec.bodyStyle);
    if (spec.length > 0) shape.length = spec.length;
    if (spec.width > 0) shape.width = spec.width;
    if (spec.roofHeight > 0) shape.roofHeight = spec.roofHeight;
    shape.wheelRadius = spec.wheelRadius;
    shape.wheelWidth = spec.wheelWidth;
    return shape;
}

Tarn_CarController* CarFactory::Build(const CarSetup& spec, const Vec3& position, const Quat& rotation,
                                      const CarBuildOptions& options) {
    CarShape shape = ShapeOf(spec);
    std::array<Vec3, 4> centres = CarKit::WheelPositions(shape);
    const float midZ = (centres[0].z + centres[2].z) / 2;
    for (int i = 0; i < 4; ++i) {
        Vec3& c = centres[static_cast<size_t>(i)];
        c.y = spec.wheelRadius;
        if (spec.track > 0) c.x = (i % 2 == 0 ? -1.0f : 1.0f) * spec.track / 2;
        if (spec.wheelBase > 0) c.z = midZ + (i < 2 ? 0.5f : -0.5f) * spec.wheelBase;
    }
    CarLook look;
    look.paint = spec.paint;
    look.addLights = options.addLights;
    CarParts parts = CarKit::Build(spec.id, shape, look, nullptr, &centres);
    GameObject* root = parts.root;
    root->SetActive(false);
    root->transform.SetPositionAndRotation(position, rotation);

    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(spec.mass);
    rb->angularDrag = spec.angularDrag;

    auto* bodyCol = GameObject::Create("Body Collider", root);
    auto* box = bodyCol->AddComponent<BoxCollider>();
    const float bottom = shape.clearance + 0.1f;
    const float height = std::max(0.3f, shape.roofHeight - bottom);
    box->SetSize(Vec3(shape.width, height, shape.length));
    box->SetCenter(Vec3(0, bottom + height / 2, 0));

    auto* com = GameObject::Create("COM", root);
    com->transform.SetLocalPosition(spec.centerOfMass);

    // Mounts of the driving camera's hood and wheel views.
    auto* hood = GameObject::Create("Hood Camera", root);
    hood->transform.SetLocalPosition(Vec3(0, shape.roofHeight * 0.78f, shape.length * 0.12f));
    hood->AddComponent<HoodCamera>();
    auto* wheelView = GameObject::Create("Wheel Camera", root);
    wheelView->transform.SetLocalPosition(Vec3(-shape.width / 2 - 0.12f, spec.wheelRadius + 0.12f, -shape.length * 0.08f));
    wheelView->AddComponent<WheelCamera>();

    auto* wheelsRoot = GameObject::Create("Wheel Colliders", root);
    static const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    static const TarnWheelCollider::Place places[4] = {TarnWheelCollider::Place::FrontLeft,
                                                       TarnWheelCollider::Place::FrontRight,
                                                       TarnWheelCollider::Place::RearLeft,
                                                       TarnWheelCollider::Place::RearRight};
    TarnWheelCollider* wheels[4] = {};
    for (int i = 0; i < 4; ++i) {
        auto* go = GameObject::Create(names[i], wheelsRoot);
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

    auto* car = root->AddComponent<Tarn_CarController>();
    car->FrontLeftWheelCollider = wheels[0];
    car->FrontRightWheelCollider = wheels[1];
    car->RearLeftWheelCollider = wheels[2];
    car->RearRightWheelCollider = wheels[3];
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
    car->totalGears = static_cast<int>(spec.gearRatios.size());
    car->InitGears();
    for (size_t i = 0; i < car->gears.size(); ++i) car->gears[i].maxRatio = spec.gearRatios[i];
    if (options.activate) root->SetActive(true);
    return car;
}

Tarn_CarController* CarFactory::BuildFromFile(const std::string& path, const Vec3& position, const Quat& rotation,
                                              const CarBuildOptions& options) {
    return Build(CarSetup::LoadFromFile(path), position, rotation, options);
}

}  // namespace TarnGame
