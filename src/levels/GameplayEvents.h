#pragma once
// The in-level signal hub, one per level scene: death zones, pickups, the rewarded prompt and
// sounds; plus the outcome of the level for whoever presents or records it.
#include <functional>

#include "platform/core/Event.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnGame::Game {

// What an emitter asks the hub to play (the pickups fill it in).
struct AudioData {
    int clipIndex = 0;
    float volume = 1;
};

class GameplayEvents
    : public TarnEngine::ComponentT<
          GameplayEvents, TarnEngine::PersistentSingleton<GameplayEvents, TarnEngine::SingletonLife::Scene>> {
public:
    TarnEngine::AuthoredEvent<> _activateRewardedPrompt;
    TarnEngine::AuthoredEvent<> _deactivateRewardedPrompt;
    TarnEngine::AuthoredEvent<const AudioData&> _emitSound;

    static inline TarnEngine::Event<> OnDeathZoneEnter;
    TarnEngine::Event<> CoinCollected;
    TarnEngine::Event<int> DollarsCollected;

    // The level's outcome, raised once per attempt: ended at the spot (success = not timed
    // out), or failed on the spot by the fourth obstacle hit.
    static inline TarnEngine::Event<bool> OnLevelEnded;
    static inline TarnEngine::Event<> OnLevelFailed;

    void Awake() override { RegisterSingleton(); }

    static void SendDeathZoneEnter() { OnDeathZoneEnter.Raise(); }
    static void SendLevelEnded(bool success) { OnLevelEnded.Raise(success); }
    static void SendLevelFailed() { OnLevelFailed.Raise(); }
    void SendCoinCollected() { CoinCollected.Raise(); }
    void SendDollarsCollected(int amount) { DollarsCollected.Raise(amount); }
    void EmitSound(const AudioData& audioData) { _emitSound.Invoke(audioData); }

    // The prompt's answer goes to the callback stored here, once.
    void SendRewardedDollarsCollected(std::function<void(bool)> callback);
    void SendRewardedDeactivate();
    void SendRewardedResponse(bool result);
    bool HasPendingRewarded() const { return static_cast<bool>(_rewardedCallback); }

private:
    std::function<void(bool)> _rewardedCallback;
};

}  // namespace TarnGame::Game
