#pragma once
// Starts an ad-mediation SDK and hands out its units. A component on the facade's object.
#include <functional>

#include "ads/IAdBanner.h"
#include "ads/IAdInterstitial.h"
#include "ads/IAdRewarded.h"
#include "platform/core/Component.h"

namespace TarnGame::Ads {

class AdvertisementFactory : public TarnEngine::Component {
public:
    std::function<void()> InitializationCompleted;  // the SDK reported it is ready

    virtual void Initialize() = 0;
    virtual IAdInterstitial* GetInterstitial() = 0;
    virtual IAdBanner* GetBanner() = 0;
    virtual IAdRewarded* GetRewarded() = 0;
};

}  // namespace TarnGame::Ads
