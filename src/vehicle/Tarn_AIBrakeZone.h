#pragma once
// A zone where AI cars keep below a speed: within `distance` of it a faster car brakes fully.
// Enabled zones are listed for the AI cars' detection.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame {

class Tarn_AIBrakeZone : public TarnEngine::ComponentT<Tarn_AIBrakeZone> {
public:
    float targetSpeed = 50;  // km/h
    float distance = 100;    // m
    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Tarn_AIBrakeZone*>& Enabled();
};

// Puts its zones on the "Ignore Raycast" layer, so the obstacle rays never see them.
class Tarn_AIBrakeZonesContainer : public TarnEngine::ComponentT<Tarn_AIBrakeZonesContainer> {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    std::vector<TarnEngine::Transform*> brakeZones;
    void Awake() override;
};

}  // namespace TarnGame
