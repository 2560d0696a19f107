/*
 * Picks the loading animation by asking the factory's interstitial unit whether an ad is ready.
 * Awake finds the unit, StartLoading shows the overlay with the fast animation, and
 * ProlongIfAdIsNotReady can later switch it to the long one.
 */
#include "ads/InSceneLoading.h"

#include "ads/IronSourceFactory.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Animator.h"

namespace TarnGame::Ads {

using namespace TarnEngine;

void InSceneLoading::Awake() {
    auto* factory = Runtime::Get().FindObjectOfType<IronSourceFactory>();
    if (!factory) {
        Log::Warning("InSceneLoading: there is no IronSourceFactory; the loading always runs long");
        return;
    }
    _factory = factory;
    _isInterstitial = factory->GetInterstitial();
    _readySub = _isInterstitial->OnInterstitialReady.Subscribe([this] { AllowInterstitial(); });
    Log::Info("InterstitialGet");
}

void InSceneLoading::OnDestroy() {
    // The factory owns the unit, so _factory is tested first: once it is gone, the raw unit
    // pointer must not be touched.
    if (_factory && _isInterstitial && _readySub) _isInterstitial->OnInterstitialReady.Unsubscribe(_readySub);
}

bool InSceneLoading::UnitReady() const {
    return _factory && _isInterstitial && _isInterstitial->IsReady();
}

void InSceneLoading::SetTrigger(const char* trigger) {
    if (_animator) _animator->SetTrigger(trigger);
}

void InSceneLoading::StartLoading() {
    if (_loadingScreen) _loadingScreen->SetActive(true);
    SetTrigger(FastLoadTrigger);
}

// When an ad is ready no trigger is sent, and the animation already chosen goes on. The decision
// comes from the unit itself, not from _interstitialIsReady, which is only reset here.
void InSceneLoading::ProlongIfAdIsNotReady() {
    const bool ready = UnitReady();
    Log::Info(std::string("Interstitial is ready: ") + (ready ? "True" : "False"));
    if (!ready) SetTrigger(LongLoadTrigger);
    _interstitialIsReady = false;
}

void InSceneLoading::ChooseLoading() {
    SetTrigger(UnitReady() ? FastLoadTrigger : LongLoadTrigger);
}

}  // namespace TarnGame::Ads
