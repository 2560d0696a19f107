#pragma once
// The in-scene loading overlay: plays a short ("FastLoad") or a long ("LongLoad") loading
// animation depending on whether an interstitial is ready to cover the wait.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace TarnEngine {
class Animator;
}

namespace TarnGame::Ads {

class IAdInterstitial;

class InSceneLoading : public TarnEngine::ComponentT<InSceneLoading> {
public:
    static constexpr const char* FastLoadTrigger = "FastLoad";
    static constexpr const char* LongLoadTrigger = "LongLoad";

    TarnEngine::Ref<TarnEngine::Animator> _animator;         // authored
    TarnEngine::Ref<TarnEngine::GameObject> _loadingScreen;  // authored overlay

    void Awake() override;
    void OnDestroy() override;

    void StartLoading();
    void ProlongIfAdIsNotReady();
    void ChooseLoading();
    void AllowInterstitial() { _interstitialIsReady = true; }
    bool InterstitialIsReady() const { return _interstitialIsReady; }

private:
    void SetTrigger(const char* trigger);
    bool UnitReady() const;

    IAdInterstitial* _isInterstitial = nullptr;
    TarnEngine::Ref<TarnEngine::Component> _factory;  // owns the unit; null once it is gone
    TarnEngine::SubscriptionId _readySub = 0;
    bool _interstitialIsReady = false;
};

}  // namespace TarnGame::Ads
