#pragma once
// Lets authored events ask for an interstitial; both operations force one.
#include "platform/core/Component.h"

namespace TarnGame::Ads {

class AdInitializer;

class InterstitialMediator : public TarnEngine::ComponentT<InterstitialMediator> {
public:
    void Start() override;
    void ShowInterstitial();
    void ShowInterstitialWithoutCooldown();

private:
    TarnEngine::Ref<AdInitializer> _adInitializer;
};

}  // namespace TarnGame::Ads
