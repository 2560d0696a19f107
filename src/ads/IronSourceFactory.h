#pragma once
// The factory on the current ad-mediation provider (AdMediation::Current()). Units are created
// on the first Get call and the same unit is returned from then on. Impressions go to the
// analytics hub; the consent answer goes to the SDK before it starts.
#include <memory>
#include <string>

#include "ads/AdvertisementFactory.h"
#include "ads/ISBanner.h"
#include "ads/ISInterstitial.h"
#include "ads/ISRewarded.h"
#include "platform/core/Signal.h"
#include "platform/sdk/AdMediation.h"

namespace TarnGame::Ads {

class IronSourceFactory : public AdvertisementFactory {
public:
    IronSourceFactory();

    // The SDK's app key: a setting (assets/settings/ads.json "appKey"), never logged.
    void SetKey(std::string key) { _key = std::move(key); }
    void SetInterstitialRetry(InterstitialRetry retry) { _interstitialRetry = retry; }

    void Initialize() override;
    IAdInterstitial* GetInterstitial() override;
    IAdBanner* GetBanner() override;
    IAdRewarded* GetRewarded() override;
    bool IsInitialized() const { return _initialized; }

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    TarnEngine::AdMediation& Sdk();

    std::string _key;
    InterstitialRetry _interstitialRetry;
    TarnEngine::AdMediation* _sdk = nullptr;  // the provider the units were made on
    std::unique_ptr<ISInterstitial> _interstitial;
    std::unique_ptr<ISBanner> _banner;
    std::unique_ptr<ISRewarded> _rewarded;
    TarnEngine::Disposables _subs;
    bool _initialized = false;
};

}  // namespace TarnGame::Ads
