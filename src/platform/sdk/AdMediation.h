#pragma once
// The ad-mediation SDK as the game calls it: start-up, banner, interstitial and rewarded
// video, and their event streams. Every event reaches subscribers on the main thread in a
// later frame than the call that caused it (implementations post through SdkDispatcher).
//
// One provider is current per process: the local test network unless a test or a real
// adapter installs another with Use().
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/sdk/AdMediationTypes.h"
#include "platform/sdk/ImpressionData.h"

namespace TarnEngine {

class AdMediation {
public:
    virtual ~AdMediation() = default;

    // The current provider (the local test network by default).
    static AdMediation& Current();
    // Replaces the current provider; null goes back to a fresh local test network.
    static void Use(std::unique_ptr<AdMediation> provider);

    // ---- start-up ----
    // Whether ads may be personalised; set before Init from the consent answer.
    virtual void SetConsent(bool personalised) = 0;
    // Starts the SDK for these ad formats; InitializationCompleted follows.
    virtual void Init(const std::string& appKey, const std::vector<AdUnitKind>& units) = 0;
    virtual void ValidateIntegration() = 0;   // diagnostic check, logs only
    virtual void SetPaused(bool paused) = 0;  // application pause: ad timers stand still

    // ---- banner ----
    virtual void LoadBanner(SdkBannerSize size, SdkBannerPosition position) = 0;
    virtual void DisplayBanner() = 0;  // a display before the load takes effect once it loads
    virtual void HideBanner() = 0;

    // ---- interstitial ----
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    // ---- rewarded video: loaded by the SDK itself after Init and after each close ----
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;

    Event<> InitializationCompleted;
    Event<const ImpressionData&> OnImpressionData;

    // Implementations report each impression here (on the main thread): subscribers of
    // OnImpressionData first, then the revenue analytics feed.
    void ReportImpression(const ImpressionData& impression);

    struct BannerEvents {
        Event<const AdInfo&> Loaded;
        Event<const AdError&> LoadFailed;
        Event<const AdInfo&> Clicked;
        Event<const AdInfo&> ScreenPresented;
        Event<const AdInfo&> ScreenDismissed;
        Event<const AdInfo&> LeftApplication;
    } banner;

    struct InterstitialEvents {
        Event<const AdInfo&> Ready;
        Event<const AdError&> LoadFailed;
        Event<const AdInfo&> ShowSucceeded;
        Event<const AdError&, const AdInfo&> ShowFailed;
        Event<const AdInfo&> Clicked;
        Event<const AdInfo&> Opened;
        Event<const AdInfo&> Closed;
    } interstitial;

    struct RewardedEvents {
        Event<const AdInfo&> Opened;
        Event<const AdInfo&> Closed;
        Event<const AdInfo&> Available;
        Event<> Unavailable;
        Event<const AdError&, const AdInfo&> ShowFailed;
        Event<const RewardPlacement&, const AdInfo&> Rewarded;
        Event<const RewardPlacement&, const AdInfo&> Clicked;
    } rewarded;
};

}  // namespace TarnEngine
