/*
 * Adds up the distances the car has driven, jumped and drifted in game scenes. LateUpdate hands
 * the position and stunt state to Track, which sums the straight lines between frames. LoadMetrics
 * reads the totals from the prefs, and SaveMetrics passes them to Stats on disable, destroy, pause
 * and quit. Awake sets _isInGame, and outside a game scene nothing is loaded, tracked or saved.
 */
#include "levels/stunts/CarMetrics.h"

#include <cmath>

#include "flow/PrefsKeys.h"
#include "levels/stunts/CarBestDrift.h"
#include "levels/stunts/CarBestJump.h"
#include "levels/stunts/CarStuntSources.h"
#include "levels/stunts/Stats.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void CarMetrics::Awake() {
    // A partial match is enough: with _gameScene "Game", a scene named "Game2" counts too.
    _isInGame = Runtime::Get().ActiveScene().name().find(_gameScene) != std::string::npos;
    if (!_isInGame) return;
    if (Instance && Instance != this) {
        Runtime::Get().Destroy(this);
        return;
    }
    Instance = this;
}

void CarMetrics::OnEnable() {
    if (_isInGame) LoadMetrics();
}

void CarMetrics::Start() {
    if (!_isInGame) return;
    _vehicle = gameObject()->GetComponentInChildren<CarStuntSources>();
    _drift = gameObject()->GetComponent<CarBestDrift>();
    _jump = gameObject()->GetComponent<CarBestJump>();
    LoadMetrics();
}

void CarMetrics::LoadMetrics() {
    _traveledDistance = PlayerPrefs::GetFloat(std::string(PrefsKeys::TravelDistance), 0);
    _jumpedDistance = PlayerPrefs::GetFloat(std::string(PrefsKeys::JumpDistance), 0);
    _driftedDistance = PlayerPrefs::GetFloat(std::string(PrefsKeys::DriftDistance), 0);
}

void CarMetrics::SaveMetrics() {
    if (_isInGame) Stats::SaveStats(_traveledDistance, _jumpedDistance, _driftedDistance);
}

void CarMetrics::Track(const Vec3& p, float speedKmh, bool inAir, bool drifting) {
    if (inAir) {
        // The first airborne frame only records the position, so the gap since the previous jump
        // is not counted. Airborne frames at x = 0, 2 and 5 add 2 and then 3, giving 5.
        if (_jumping) _jumpedDistance += glm::distance(p, _lastJumpPosition);
        _lastJumpPosition = p;
        _jumping = true;
    } else {
        _jumping = false;
    }
    // The absolute value lets reversing count as driving.
    if (std::abs(speedKmh) > MovingSpeed) {
        if (_driving) {
            const float d = glm::distance(p, _lastDistancePosition);
            _traveledDistance += d;
            // Stats receives each driven step at once, whereas this class hands over jump and
            // drift distances only in SaveMetrics.
            Stats::SetTravelDistance(Stats::TravelDistance() + d);
        }
        _lastDistancePosition = p;
        _driving = true;
        // Tested only while the car moves, so skidding on the spot adds no drift distance.
        if (drifting) {
            if (_drifting) _driftedDistance += glm::distance(p, _lastDriftPosition);
            _lastDriftPosition = p;
            _drifting = true;
        } else {
            _drifting = false;
        }
    } else {
        // Clearing both flags makes the next move start from a fresh position, leaving out any
        // shift made while the car was slow.
        _driving = _drifting = false;
    }
}

void CarMetrics::LateUpdate() {
    if (!_isInGame) return;
    // Without a CarStuntSources the speed is 0, so only the jumped distance can grow.
    Track(transform()->position(), _vehicle ? _vehicle->SpeedKmh() : 0.0f, _jump && _jump->IsInAir(),
          _drift && _drift->IsDrifting());
}

void CarMetrics::OnDisable() {
    SaveMetrics();
}
void CarMetrics::OnDestroy() {
    SaveMetrics();
    // Only the registered instance clears the pointer, so destroying a duplicate leaves the first
    // one in place.
    if (Instance == this) Instance = nullptr;
}
void CarMetrics::OnApplicationPause(bool paused) {
    if (paused) SaveMetrics();
}
void CarMetrics::OnApplicationQuit() {
    SaveMetrics();
}

}  // namespace TarnGame::Game
