#pragma once
// The local test ad network: fills or not as configured after a short simulated load, and
// shows its ads in the game's own UI (LocalAdScreen). Every event is posted through
// SdkDispatcher, so it arrives in a later frame. Each shown ad and each displayed banner
// reports an impression with a small test revenue.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/LocalAdNetworkSettings.h"

namespace TarnEngine {

class LocalAdScreen;

class LocalAdNetwork : public AdMediation {
public:
    static constexpr const char* kNetworkName = "LocalTestNetwork";
    static constexpr const char* kInstanceName = "local-test";

    LocalAdNetwork();
    explicit LocalAdNetwork(LocalAdNetworkSettings settings);
    ~LocalAdNetwork() override;

    // The current provider when it is a local network, else null.
    static LocalAdNetwork* CurrentLocal();

    LocalAdNetworkSettings& settings() { return _settings; }
    void SetSettings(const LocalAdNetworkSettings& s) { _settings = s; }

    void SetConsent(bool personalised) override;
    void Init(const std::string& appKey, const std::vector<AdUnitKind>& units) override;
    void ValidateIntegration() override;
    void SetPaused(bool paused) override;

    void LoadBanner(SdkBannerSize size, SdkBannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return _interstitialReady; }
    void ShowInterstitial() override;

    bool IsRewardedVideoAvailable() const override { return _rewardedAvailable; }
    void ShowRewardedVideo() override;

    // For tests and the bot: what is on screen.
    bool IsPaused() const { return _paused; }
    bool IsInitialized() const { return _initialized; }
    bool PersonalisedAds() const { return _personalised; }
    bool IsBannerVisible() const;
    LocalAdScreen* ShownScreen() const;  // the interstitial or rewarded screen, or null

private:
    // Runs fn later (after delay real seconds) unless the network was restarted or destroyed
    // meanwhile; while paused it waits for the resume.
    void Later(double delay, std::function<void()> fn);
    void Schedule(double delay, std::weak_ptr<int> alive, int epoch,
                  std::shared_ptr<std::function<void()>> fn);
    AdInfo Info(const char* unit, const char* placement) const;
    void Impression(const char* unit, const char* placement, double revenue);
    void StartRewardedLoad(double delay);
    void UpdateBannerStrip();

    LocalAdNetworkSettings _settings;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    int _epoch = 0;     // bumped by Init: timers of an earlier start are void
    int _auctions = 0;  // numbers the impressions' auction ids
    bool _initialized = false;
    bool _paused = false;
    bool _personalised = false;

    SdkBannerSize _bannerSize = SdkBannerSize::Standard;
    SdkBannerPosition _bannerPosition = SdkBannerPosition::Bottom;
    int _bannerLoad = 0;  // id of the latest banner load; older results are dropped
    bool _bannerLoading = false;
    bool _bannerLoaded = false;
    bool _bannerWanted = false;
    bool _bannerImpressionSent = false;

    bool _interstitialLoading = false;
    bool _interstitialReady = false;
    bool _rewardedLoading = false;
    bool _rewardedAvailable = false;

    Ref<LocalAdScreen> _screen;  // interstitial or rewarded, at most one
    Ref<LocalAdScreen> _bannerStrip;
};

}  // namespace TarnEngine
