#pragma once
// The one facade through which the game asks for ads. Owns the banner, interstitial and
// rewarded units (from the AdvertisementFactory on the same object) and the player's switch
// "ShowAds". Switching ads off stops banners and interstitials; rewarded videos keep working,
// because the player asks for those and is paid for them.
// One live instance, kept across scene loads; a second copy destroys its object.
#include <functional>

#include "ads/AdvertisementFactory.h"
#include "ads/BannerProperties.h"
#include "flow/InterstitialAds.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Event.h"
#include "platform/core/PersistentSingleton.h"

namespace TarnGame::Ads {

class AdInitializer : public TarnEngine::PersistentSingleton<AdInitializer>, public Scenes::InterstitialAds {
public:
    static constexpr const char* kShowAdsKey = PrefsKeys::ShowAds.data();
    static constexpr const char* kFirstPlayKey = PrefsKeys::FirstPlay.data();

    AdInitializer();

    TarnEngine::Event<> InterstitialEnded;
    TarnEngine::Event<bool> RewardedAvailabilityChanged;

    // Authored: where the banner goes (settings/ads.json "banner" until a scene sets it).
    void SetBannerProperties(BannerProperties p) { _bannerProperties = p; }

    void Awake() override;
    void OnDestroy() override;

    void InitializeAds();
    void ShowBanner();
    void HideBanner();
    void RemoveAds();
    bool IsAdShowing() const { return _showAds; }
    bool TryShowInterstitial(std::function<void()> callback = nullptr) override;
    void ForceShowInterstitial();
    void ShowInterstitialWithoutCooldown();
    void ShowRewarded(std::function<void(bool)> callback);
    bool IsRewardedAvailable();

    // Pacing (see AdSettings): the pause after an interstitial, and the switches around it.
    void CheckFirstPlay();
    // The first level was completed: ends the first play's interstitial-free time.
    void OnFirstLevelCompleted();
    // A level was stored as completed: opens the gate shut since launch (see AdSettings) and
    // forces an interstitial, at once or at the next paced request (the next scene switch).
    void OnLevelCompleted() override;
    bool LevelInterstitialPending() const { return _levelAdPending; }
    void SetInterstitialDelay(float seconds) { _interstitialDelay = seconds; }
    void AllowInterstitialShowing() { _allowInterstitialShowing = true; }
    void DisableInterstitialShowing() { _allowInterstitialShowing = false; }
    bool InterstitialShowingAllowed() const { return _allowInterstitialShowing; }
    float InterstitialDelay() const { return _interstitialDelay; }
    bool FirstPlay() const { return _firstPlay; }
    bool AdsInitialized() const { return _initialized; }

private:
    bool ShowInterstitial(std::function<void()> callback, bool paced);
    void InterstitialFinished();
    void StartPacingCountdown(float seconds, bool thenLongDelay);
    TarnEngine::Routine PacingCountdown(float seconds, bool thenLongDelay);
    AdvertisementFactory* Factory();

    BannerProperties _bannerProperties{BannerSize::Banner, BannerPosition::TopCenter};
    IAdBanner* _banner = nullptr;
    IAdInterstitial* _interstitial = nullptr;
    IAdRewarded* _rewarded = nullptr;
    AdvertisementFactory* _advertisementFactory = nullptr;
    bool _showAds = true;
    bool _firstPlay = false;
    bool _allowInterstitialShowing = false;
    float _interstitialDelay = 1;
    bool _initialized = false;
    bool _levelCompletedThisRun = false;
    bool _levelAdPending = false;
    TarnEngine::RoutineHandle _countdown;
    TarnEngine::SubscriptionId _firstLevelSub = 0;
};

}  // namespace TarnGame::Ads
