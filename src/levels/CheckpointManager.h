#pragma once
// The ordered chain of a level's checkpoints. Only the next checkpoint is shown and listened
// to, so a gate further on that the car drives through does not count. After each checkpoint
// but the last it raises _checkpointPassed; after the last, FinishPassed.
#include <vector>

#include "levels/CheckpointChecker.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnEngine {
class AudioClip;
}

namespace TarnGame::Game {

class FlashLight;

class CheckpointManager : public TarnEngine::ComponentT<CheckpointManager> {
public:
    TarnEngine::AuthoredEvent<> _checkpointPassed;
    TarnEngine::AuthoredEvent<> FinishPassed;
    std::vector<TarnEngine::Ref<CheckpointChecker>> _checkpoints;
    TarnEngine::Event<int> CheckpointPassed;  // checkpoints passed so far, 1..n
    TarnEngine::Ref<FlashLight> _flashLight;

    int CheckpointsAmount() const { return static_cast<int>(_checkpoints.size()); }
    int CurrentCheckpoint() const { return _currentCheckpoint; }
    bool CheckpointsRemains() const { return _currentCheckpoint < CheckpointsAmount(); }
    // The checkpoint to pass next, or null once the finish is signalled.
    CheckpointChecker* NextTarget() const;

    void Start() override;
    void OnDestroy() override;
    void NextCheckpoint();
    void ActivateCheckpoint(CheckpointChecker* checkpoint);
    // Through the sound pool; on the finish mixer once no checkpoint remains.
    void PlayCheckpointSound(const std::shared_ptr<TarnEngine::AudioClip>& clip);

private:
    TarnEngine::Routine StartChain();
    void AimGuide();
    void Unsubscribe();

    int _currentCheckpoint = 0;
    TarnEngine::Ref<CheckpointChecker> _listening;
    TarnEngine::SubscriptionId _sub = 0;
};

}  // namespace TarnGame::Game
