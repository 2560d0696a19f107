#pragma once
// A runtime with a fresh local test network and consent provider, default ad settings and
// empty preferences; the facade is built the way the boot scene builds it.
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdInitializer.h"
#include "ads/AdSettings.h"
#include "ads/IronSourceFactory.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalAdScreen.h"
#include "platform/sdk/LocalConsentProvider.h"

namespace AdsTest {

class AdsFixture : public ::testing::Test {
protected:
    TarnEngine::Runtime rt;
    TarnEngine::LogCapture logs;
    TarnGame::Ads::AdSettings settings;

    AdsFixture() {
        TarnEngine::PlayerPrefs::DeleteAll();
        TarnEngine::AdMediation::Use(nullptr);
        TarnEngine::ConsentProvider::Use(nullptr);
        settings.localNetwork.loadSeconds = 0.5;
        settings.localNetwork.interstitialSeconds = 3;
        settings.localNetwork.interstitialCloseAfter = 1;
        settings.localNetwork.rewardedSeconds = 4;
        settings.localNetwork.rewardedEndCardSeconds = 0.5;
        // The facade's own mechanics: every request may show. The shipped pacing is tested
        // with ShippedPacing().
        settings.enforcePacing = false;
        settings.noneBeforeFirstCompletedLevel = false;
        settings.levelAdAtNextSceneSwitch = false;
        settings.pacingInterval = 15;
        TarnGame::Ads::AdSettings::Apply(settings);
    }
    // The pacing the game ships with (the defaults of AdSettings and settings/ads.json).
    void ShippedPacing() {
        const TarnGame::Ads::AdSettings shipped;
        settings.enforcePacing = shipped.enforcePacing;
        settings.pacingStartDelay = shipped.pacingStartDelay;
        settings.pacingInterval = shipped.pacingInterval;
        settings.noneBeforeFirstCompletedLevel = shipped.noneBeforeFirstCompletedLevel;
        settings.levelAdAtNextSceneSwitch = shipped.levelAdAtNextSceneSwitch;
    }
    ~AdsFixture() override { TarnEngine::PlayerPrefs::DeleteAll(); }

    void Apply() { TarnGame::Ads::AdSettings::Apply(settings); }
    TarnEngine::LocalAdNetwork& net() { return *TarnEngine::LocalAdNetwork::CurrentLocal(); }
    TarnEngine::LocalConsentProvider& consent() { return *TarnEngine::LocalConsentProvider::CurrentLocal(); }

    TarnGame::Ads::AdInitializer* MakeFacade(const char* name = "Ads") {
        auto* go = TarnEngine::GameObject::Create(name);
        go->AddComponent<TarnGame::Ads::IronSourceFactory>();
        return go->AddComponent<TarnGame::Ads::AdInitializer>();
    }

    // The facade built and initialised, its units loaded when the network fills.
    TarnGame::Ads::AdInitializer* StartAds(bool adsOn, bool fill) {
        if (!adsOn) TarnEngine::PlayerPrefs::SetInt(TarnGame::Ads::AdInitializer::kShowAdsKey, 0);
        settings.localNetwork.fill = fill;
        Apply();
        TarnGame::Ads::AdInitializer* ads = MakeFacade();
        ads->InitializeAds();
        RunFor(1);
        return ads;
    }

    void RunFor(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) rt.Frame(1.0 / 60);
    }
    template <typename Pred>
    bool RunUntil(Pred pred, double timeout) {
        for (int i = 0; i < static_cast<int>(timeout * 60); ++i) {
            if (pred()) return true;
            rt.Frame(1.0 / 60);
        }
        return pred();
    }
};

}  // namespace AdsTest
