#pragma once
// The ghost of a level scene: records every timed run of the player car, keeps the fastest
// finished run of each level (data directory, ghosts/<type><index>.ghost) and races it as a
// see-through car in the next attempt. Answers the registry's record and replay commands and
// the record/replay keys: Record starts a new recording, Play shows the ghost, Stop ends both.
#include <optional>
#include <string>

#include "levels/ghost/GhostRun.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnGame {
class Tarn_CarController;
}
namespace TarnEngine {
class GameObject;
}

namespace TarnGame::Game {

class GhostRecorder;
class GhostCar;

class GhostDirector : public TarnEngine::ComponentT<GhostDirector> {
public:
    bool showGhost = true;  ///< race the stored best run when there is one

    // "Stunt0": the level type's name and the level index the scene was entered for.
    static std::string CurrentLevelKey();
    GhostCar* Ghost() const { return _ghost.Get(); }
    GhostRecorder* Recorder() const { return _recorder.Get(); }
    const std::optional<GhostRun>& Best() const { return _best; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLevelEnded(bool success);
    void ShowGhost(bool shown);
    void Fit(Tarn_CarController* car);
    std::string _key;
    bool _timed = true;
    std::optional<GhostRun> _best;
    TarnEngine::Ref<Tarn_CarController> _player;
    TarnEngine::Ref<GhostRecorder> _recorder;
    TarnEngine::Ref<GhostCar> _ghost;
    TarnEngine::SubscriptionId _ended = 0, _record = 0, _play = 0, _stop = 0, _recordKey = 0, _replayKey = 0;
};

}  // namespace TarnGame::Game
