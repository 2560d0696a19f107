/*
 * Declares a component that is bound to one checkpoint manager at a time through Init and keeps
 * the total and the subscription of that binding.
 */
#pragma once
// The "passed/total" label of a checkpoint chain.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Game {

class CheckpointManager;

class CheckpointsCounterPresenter : public TarnEngine::ComponentT<CheckpointsCounterPresenter> {
public:
    std::string _checkpointsFormat = "{0}/{1}";  // {0} passed, {1} total
    TarnEngine::Ref<TarnEngine::Text> _checkpointsText;
    TarnEngine::Ref<CheckpointManager> _checkpointManager;
    // Copied once in Init; checkpoints added to the manager later do not change it.
    int _maxCheckpoints = 0;
    int _levelId = 0;

    void Init(CheckpointManager* checkpointManager);
    void OnDisable() override;

private:
    void Show(int passed);
    void Unsubscribe();
    // 0 means that nothing is subscribed.
    TarnEngine::SubscriptionId _sub = 0;
};

}  // namespace TarnGame::Game
