#pragma once
// The interstitial breaks the scene flow asks for: after a completed level and between two
// scenes. The ads layer sits above flow and answers them: its serving AdInitializer registers
// itself here, so flow never names the ads layer.
#include <functional>

#include "platform/core/Component.h"

namespace TarnGame::Scenes {

class InterstitialAds {
public:
    virtual ~InterstitialAds() = default;

    // Paced: shows one when the pacing allows; true when one shows. The callback runs when it
    // closes, or at once when none shows.
    virtual bool TryShowInterstitial(std::function<void()> callback) = 0;
    // A level was stored as completed: the level's own interstitial, now or at the next
    // scene switch.
    virtual void OnLevelCompleted() = 0;

    // The serving implementation while its component lives, else null.
    static InterstitialAds* Current() { return _owner ? _current : nullptr; }

protected:
    static void Serve(TarnEngine::Component* owner, InterstitialAds* ads) {
        _owner = owner;
        _current = ads;
    }
    static void Withdraw(const InterstitialAds* ads) {
        if (_current != ads) return;
        _owner.Reset();
        _current = nullptr;
    }

private:
    static inline TarnEngine::Ref<TarnEngine::Component> _owner;
    static inline InterstitialAds* _current = nullptr;
};

}  // namespace TarnGame::Scenes
