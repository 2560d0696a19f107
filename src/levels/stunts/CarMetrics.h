#pragma once
// Counts the metres the player car drives, drifts and jumps, in scenes whose name contains
// _gameScene, into the lifetime totals: loaded when enabled, saved when disabled, destroyed,
// paused by the system and on quit. Distance counts while |speed| > 0.1 km/h.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnGame::Game {

class CarBestDrift;
class CarBestJump;
class ISpeedSource;

class CarMetrics : public TarnEngine::ComponentT<CarMetrics> {
public:
    static constexpr float MovingSpeed = 0.1f;  ///< km/h above which distance counts
    static inline CarMetrics* Instance = nullptr;

    std::string _gameScene = "City";
    float DroveDistance() const { return _traveledDistance; }
    float JumpDistance() const { return _jumpedDistance; }
    float DriftDistance() const { return _driftedDistance; }
    bool IsInGame() const { return _isInGame; }

    void SaveMetrics();
    void LoadMetrics();
    // One late update with the car at `p` (tests drive it; LateUpdate reads the car).
    void Track(const TarnEngine::Vec3& p, float speedKmh, bool inAir, bool drifting);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    bool _isInGame = false;
    bool _jumping = false, _driving = false, _drifting = false;
    float _traveledDistance = 0, _jumpedDistance = 0, _driftedDistance = 0;  // m
    TarnEngine::Vec3 _lastDistancePosition{0}, _lastJumpPosition{0}, _lastDriftPosition{0};
    ISpeedSource* _vehicle = nullptr;
    TarnEngine::Ref<CarBestDrift> _drift;
    TarnEngine::Ref<CarBestJump> _jump;
};

}  // namespace TarnGame::Game
