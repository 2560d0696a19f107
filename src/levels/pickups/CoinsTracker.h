#pragma once
// Counts the scene's coins toward milestones: every _coinsCollectedStepAmount coins (20, 40,
// 60, ...) a milestone fires, while the target shown to the player doubles (20, 40, 80, ...)
// until every coin is collected. The counter shows _coinsTemplate with {0} = collected,
// {1} = target. A milestone shows its banner for _notifyTime (scaled) seconds when there is
// one, then raises _collectedEvents[k] with (k, _rewardCarIndexes[k]); a milestone without an
// authored event or car index is logged and skipped. Counts live for one scene visit.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnEngine {
class GameObject;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Game {

class Coin;
class GameplayEvents;
using CarRewardedEvent = TarnEngine::AuthoredEvent<int, int>;  // milestone index, car index

class CoinsTracker : public TarnEngine::ComponentT<CoinsTracker> {
public:
    std::string _coinsTemplate = "{0}/{1}";
    TarnEngine::Ref<TarnEngine::Text> _coinsText;
    std::vector<TarnEngine::Ref<Coin>> _coins;  // every coin of the scene
    std::vector<CarRewardedEvent> _collectedEvents;
    int _coinsCollectedStepAmount = 20;
    TarnEngine::GameObject* _notifyPanel = nullptr;
    float _notifyTime = 1.5f;  // s
    std::vector<int> _rewardCarIndexes;
    TarnEngine::GameObject* _milestonePanel = nullptr;
    TarnEngine::Ref<TarnEngine::Text> _milestoneText;
    std::string _milestoneTemplate = "{0} COINS! NEXT {1}";

    int coinsAmount() const { return _coinsAmount; }
    int collectedAmount() const { return _collectedAmount; }
    int currentTargetAmount() const { return _currentTargetAmount; }

    void Start() override;
    void OnDestroy() override;
    void OnCoinCollected();

private:
    TarnEngine::Routine Milestone(int count, int target);
    TarnEngine::Routine Flash();
    void ShowCounter();

    int _coinsAmount = 0;
    int _collectedAmount = 0;
    int _currentTargetAmount = 0;
    int _flashes = 0;  // notify flashes under way; the panel hides when the last one ends
    TarnEngine::SubscriptionId _sub = 0;
    TarnEngine::Ref<GameplayEvents> _hub;
};

}  // namespace TarnGame::Game
