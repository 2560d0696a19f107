#pragma once
// Lifetime distances driven, drifted and jumped (metres), cached and stored under
// "travelDistance", "driftDistance" and "jumpDistance"; changes are announced on the events.
#include "platform/core/Event.h"

namespace TarnGame::Game {

class Stats {
public:
    static inline TarnEngine::Event<float> DriftDistanceChanged, JumpDistanceChanged, TravelDistanceChanged;

    static float TravelDistance();  // the cached value when non-zero, else the stored one
    static void SetTravelDistance(float metres);
    static float DriftDistance();
    static void SetDriftDistance(float metres);
    static float JumpDistance();  // stored value, read once
    static float GetTraveledDistance() { return TravelDistance(); }
    static float GetJumpedDistance() { return JumpDistance(); }
    static float GetDriftedDistance() { return DriftDistance(); }
    static void SaveStats(float travel, float jump, float drift);
    static void ResetCache();  // a new store (tests, a fresh profile)

private:
    static inline float _driftDistance = 0, _travelDistance = 0, _jumpDistance = 0;
    static inline bool _jumpLoaded = false;
};

}  // namespace TarnGame::Game
