/*
 * Starts the ad SDK once and hands out one banner, interstitial and rewarded unit, all built on
 * the same provider. The constructor takes the key and retry delays from the settings, and the
 * setters can replace them before they are used. The units load nothing until their own Initialize
 * is called.
 */
#include "ads/IronSourceFactory.h"

#include "ads/AdSettings.h"
#include "ads/ConsentService.h"
#include "ads/Listen.h"
#include "analytics/AnalyticsEvents.h"
#include "platform/core/Log.h"

namespace TarnGame::Ads {

using namespace TarnEngine;

IronSourceFactory::IronSourceFactory() {
    const AdSettings& settings = AdSettings::Current();
    _key = settings.appKey;
    _interstitialRetry = settings.interstitialRetry;
}

// Picks the provider on first use and keeps it, so later units and calls stay on the one the first
// was made on.
AdMediation& IronSourceFactory::Sdk() {
    if (!_sdk) _sdk = &AdMediation::Current();
    return *_sdk;
}

void IronSourceFactory::Initialize() {
    if (_initialized) {
        Log::Warning("Ad mediation is already started; a second start is ignored");
        return;
    }
    _initialized = true;
    AdMediation& sdk = Sdk();
    ConsentService* consent = ConsentService::Instance();
    // Without a consent service the answer passed on is false.
    sdk.SetConsent(consent && consent->PersonalisedAdsAllowed());
    // The revenue sinks read the SDK's feed themselves; the hub gets every record unchanged.
    _subs.Add(Listen(sdk.OnImpressionData, [](const ImpressionData& impression) {
        Analytics::AnalyticsEvents::SendImpressionSuccessEvent(impression);
    }));
    // Subscribed before Init, so a completion raised during that call is not missed.
    _subs.Add(Listen(sdk.InitializationCompleted, [this] {
        Sdk().ValidateIntegration();
        if (InitializationCompleted) InitializationCompleted();
    }));
    if (_key.empty()) Log::Warning("Ad mediation app key is empty (setting \"appKey\" in settings/ads.json)");
    sdk.Init(_key, {AdUnitKind::Interstitial, AdUnitKind::Banner, AdUnitKind::RewardedVideo});
}

IAdInterstitial* IronSourceFactory::GetInterstitial() {
    // The retry settings are copied in here, so SetInterstitialRetry has no effect on a unit that
    // already exists.
    if (!_interstitial) _interstitial = std::make_unique<ISInterstitial>(Sdk(), this, _interstitialRetry);
    return _interstitial.get();
}

IAdBanner* IronSourceFactory::GetBanner() {
    if (!_banner) _banner = std::make_unique<ISBanner>(Sdk(), this);
    return _banner.get();
}

IAdRewarded* IronSourceFactory::GetRewarded() {
    if (!_rewarded) _rewarded = std::make_unique<ISRewarded>(Sdk());
    return _rewarded.get();
}

void IronSourceFactory::OnApplicationPause(bool paused) {
    // Before the first use of the provider there is nothing to pause, and this call does not pick
    // one.
    if (_sdk) _sdk->SetPaused(paused);
}

void IronSourceFactory::OnDestroy() {
    _subs.Dispose();
}

}  // namespace TarnGame::Ads
