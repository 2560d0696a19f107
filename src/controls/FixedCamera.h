#pragma once
// The roadside rig of the fixed camera mode: stands still, tracks the car with a zoom that
// narrows with distance, and relocates ahead of the car once it is further than maxDistance.
#include "platform/core/Math.h"
#include "platform/core/PersistentSingleton.h"

namespace TarnGame {

class FixedCamera
    : public TarnEngine::PersistentSingleton<FixedCamera, TarnEngine::SingletonLife::SceneOnDemand> {
public:
    static const char* TypeName() { return "TarnGame.FixedCamera"; }

    float maxDistance = 50;  // m
    float minimumFOV = 20, maximumFOV = 60;
    bool canTrackNow = false;
    float distance = 0;  // m, to the car
    TarnEngine::Vec3 targetPosition{0};

    // Moves the rig ahead of the car: along its forward turned by up to ±15°, onto the first
    // obstacle there (stepping 5 m back toward the car) or 0.9 · maxDistance out.
    void ChangePosition();
    void Awake() override { RegisterSingleton(); }
    void LateUpdate() override;
};

}  // namespace TarnGame
