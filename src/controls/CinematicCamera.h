#pragma once
// The orbiting rig of the cinematic camera mode: swings round to face the car from 10 m in
// front, its "Pivot" child carrying the driving camera; the field of view comes from the rig's
// shot (Tarn_FOVForCinematicCamera on a parent or child writes it every frame).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/PersistentSingleton.h"

namespace TarnGame {

class CinematicCamera
    : public TarnEngine::PersistentSingleton<CinematicCamera, TarnEngine::SingletonLife::SceneOnDemand> {
public:
    static const char* TypeName() { return "TarnGame.CinematicCamera"; }

    TarnEngine::GameObject* pivot = nullptr;
    float targetFOV = 60;
    TarnEngine::Vec3 targetPosition{0};

    void Awake() override { RegisterSingleton(); }
    void Start() override;
    void Update() override;
};

// Holds one shot's field of view and writes it into the cinematic rig above it every frame.
class Tarn_FOVForCinematicCamera : public TarnEngine::Component {
public:
    float FOV = 30;
    CinematicCamera* cinematicCamera = nullptr;

    void Awake() override;
    void Update() override;
};

}  // namespace TarnGame
