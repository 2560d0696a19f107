#pragma once
// The parking spot: the last checkpoint of a chain, made of body volumes and end volumes. It
// reports "passed" whenever every volume becomes occupied at once (each time the car settles
// fully inside again after leaving one).
#include <vector>

#include "levels/CheckpointChecker.h"
#include "levels/ParkingTrigger.h"
#include "platform/core/Object.h"

namespace TarnGame {
class TruckTrailer;
}

namespace TarnGame::Game {

class ParkingCheckpoint : public TarnEngine::ComponentT<ParkingCheckpoint, CheckpointChecker> {
public:
    std::vector<TarnEngine::Ref<ParkingTrigger>> _triggers;
    std::vector<TarnEngine::Ref<TriggerFrontBack>> _frontBackTriggers;
    int _triggeredTriggers = 0;  // volumes occupied now
    int _triggersAmount = 0;
    // A trailer spot counts only while this trailer is still hooked to the car; it is watched
    // every frame, since hooking changes no volume.
    TarnEngine::Ref<TruckTrailer> _trailer;

    bool AllOccupied() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Recounts the occupied volumes; reports when the last one fills.
    void Refresh();

private:
    void Subscribe();
    void Unsubscribe();
    std::vector<std::pair<TarnEngine::Ref<SpotVolume>, TarnEngine::SubscriptionId>> _subs;
    bool _wasComplete = false;
};

}  // namespace TarnGame::Game
