#pragma once
// Settings of the ads and consent layer, read from assets/settings/ads.json on first use.
// A missing file keeps the defaults below; a bad value is reported by name and keeps its default.
#include <string>
#include <vector>

#include "ads/BannerProperties.h"
#include "ads/ISInterstitial.h"
#include "platform/sdk/ConsentProvider.h"
#include "platform/sdk/LocalAdNetworkSettings.h"

namespace TarnGame::Ads {

struct AdSettings {
    static constexpr const char* kFile = "settings/ads.json";

    std::string appKey = "local-test-app";  // the mediation SDK's app key, never logged
    BannerProperties banner{BannerSize::Banner, BannerPosition::BottomCenter};

    // Interstitial pacing: with enforcePacing, TryShowInterstitial refuses while the gate is
    // shut (ForceShowInterstitial still shows). The gate shuts for pacingInterval real seconds
    // after every interstitial and, with noneBeforeFirstCompletedLevel, from launch until a
    // level is completed in this run. With levelAdAtNextSceneSwitch the interstitial a
    // completed level forces waits for the next scene switch (leaving the result window)
    // instead of covering the park and the result.
    bool enforcePacing = true;
    double pacingStartDelay = 1;  // seconds after InitializeAds before the first one is allowed
    double pacingInterval = 60;   // seconds after each interstitial
    bool noneBeforeFirstCompletedLevel = true;
    bool levelAdAtNextSceneSwitch = true;

    InterstitialRetry interstitialRetry;

    // The garage's timed offer: real seconds before it shows on the first menu visit of a launch.
    double offerCountdown = 60;

    double consentTimeout = 10;   // real seconds an SDK answer may take before consent settles
    bool consentRequired = true;  // local provider: the player is in a region that asks
    TarnEngine::DebugGeography debugGeography = TarnEngine::DebugGeography::EEA;
    std::vector<std::string> testDeviceHashedIds;

    TarnEngine::LocalAdNetworkSettings localNetwork;
    std::string consentMode;  // local provider: "", "accept", "decline", "unavailable"

    // The settings in use; loaded from the assets folder on first use.
    static AdSettings& Current();
    // Reads a file; problems are logged with the file and field, and defaults kept.
    static AdSettings Load(const std::string& path);
    // Parses JSON text; source names the origin in messages.
    static AdSettings Parse(const std::string& text, const std::string& source);
    // Replaces the settings in use and hands them to the local providers.
    static void Apply(const AdSettings& settings);

    // From the command line: --ads fill|no-fill and --consent accept|decline|unavailable
    // (empty: ask the player).
    static void Configure(bool fill, const std::string& consentMode);
    static void Configure(const std::string& ads, const std::string& consentMode);
};

}  // namespace TarnGame::Ads
