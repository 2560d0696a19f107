#pragma once
// Lets authored screens show the banner. HideBanner is deliberately inert: a screen that
// hides it goes through ShowBigBanner.
#include "platform/core/Component.h"

namespace TarnGame::Ads {

class AdInitializer;

class BannerMediator : public TarnEngine::ComponentT<BannerMediator> {
public:
    bool _showBannerAtStart = false;  // authored

    void Start() override;
    void ShowBanner();
    void HideBanner() {}

private:
    TarnEngine::Ref<AdInitializer> _adInitializer;
};

}  // namespace TarnGame::Ads
