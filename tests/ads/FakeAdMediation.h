/*
 * Commands to the SDK are appended to one list in call order through Record, while the readiness
 * queries return flags and leave no trace. A test sets the flags, drives the code under test, then
 * reads the list directly or through Count and Times.
 */
#pragma once
// A scripted ad-mediation SDK for unit tests: records every call with the real time it came
// at, and lets the test raise the SDK's events directly.
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/sdk/AdMediation.h"

namespace AdsTest {

class FakeAdMediation : public TarnEngine::AdMediation {
public:
    struct Call {
        std::string name;
        double at;
    };
    std::vector<Call> calls;
    // Loading doesn't set these flags and showing doesn't clear them; the test has to change them
    // itself.
    bool interstitialReady = false;
    bool rewardedAvailable = false;
    bool personalised = false;

    // The list keeps only the call's name, so the value passed is held here and the latest one
    // wins.
    void SetConsent(bool p) override { personalised = p, Record("SetConsent"); }
    void Init(const std::string&, const std::vector<TarnEngine::AdUnitKind>&) override { Record("Init"); }
    void ValidateIntegration() override { Record("ValidateIntegration"); }
    // Recorded under two names, so counting "SetPaused" gives 0.
    void SetPaused(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void LoadBanner(TarnEngine::SdkBannerSize, TarnEngine::SdkBannerPosition) override {
        Record("LoadBanner");
    }
    void DisplayBanner() override { Record("DisplayBanner"); }
    void HideBanner() override { Record("HideBanner"); }
    void LoadInterstitial() override { Record("LoadInterstitial"); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override { Record("ShowInterstitial"); }
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    void ShowRewardedVideo() override { Record("ShowRewardedVideo"); }

    int Count(const std::string& name) const {
        int n = 0;
        for (auto& c : calls) n += c.name == name;
        return n;
    }
    // Times come in call order, so neighbouring entries subtract to the wait between two calls.
    std::vector<double> Times(const std::string& name) const {
        std::vector<double> out;
        for (auto& c : calls)
            if (c.name == name) out.push_back(c.at);
        return out;
    }

    static TarnEngine::AdInfo Info() { return {"test", "Fake", "fake", "Default"}; }

private:
    void Record(const std::string& name) {
        calls.push_back({name, TarnEngine::Time::realtimeSinceStartup()});
    }
};

}  // namespace AdsTest
