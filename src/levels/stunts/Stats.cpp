/*
 * Keeps three lifetime distances in static caches in front of the player preferences. Travel and
 * drift take a cached 0 to mean "not loaded" and go to the store for it, while jump has a flag of
 * its own. The setters change only the cache and raise an event; SaveStats writes both store and
 * cache and raises none.
 */
#include "levels/stunts/Stats.h"

#include <string>

#include "flow/PrefsKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Game {
using namespace TarnEngine;

float Stats::TravelDistance() {
    return _travelDistance != 0 ? _travelDistance
                                : PlayerPrefs::GetFloat(std::string(PrefsKeys::TravelDistance), 0);
}
void Stats::SetTravelDistance(float m) {
    _travelDistance = m;
    TravelDistanceChanged.Raise(m);
}
float Stats::DriftDistance() {
    return _driftDistance != 0 ? _driftDistance
                               : PlayerPrefs::GetFloat(std::string(PrefsKeys::DriftDistance), 0);
}
void Stats::SetDriftDistance(float m) {
    _driftDistance = m;
    DriftDistanceChanged.Raise(m);
}
float Stats::JumpDistance() {
    if (!_jumpLoaded) {
        _jumpDistance = PlayerPrefs::GetFloat(std::string(PrefsKeys::JumpDistance), 0);
        _jumpLoaded = true;
    }
    return _jumpDistance;
}
void Stats::SaveStats(float travel, float jump, float drift) {
    PlayerPrefs::SetFloat(std::string(PrefsKeys::TravelDistance), travel);
    PlayerPrefs::SetFloat(std::string(PrefsKeys::JumpDistance), jump);
    PlayerPrefs::SetFloat(std::string(PrefsKeys::DriftDistance), drift);
    _travelDistance = travel;
    _driftDistance = drift;
    _jumpDistance = jump;
    _jumpLoaded = true;
}
// Clears only the memory; the stored figures stay, and the next reads fetch them.
void Stats::ResetCache() {
    _driftDistance = _travelDistance = _jumpDistance = 0;
    _jumpLoaded = false;
}

}  // namespace TarnGame::Game
