#pragma once
// Base of the ad-revenue sinks: a persistent singleton that starts by itself. On start it
// subscribes to the impression feed and initialises its SDK with the settings' credentials;
// every impression whose revenue is a finite number goes to Report.
#include "analytics/AnalyticsSettings.h"
#include "analytics/RevenueFilter.h"
#include "platform/core/Event.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/sdk/ImpressionData.h"
#include "platform/sdk/ImpressionFeed.h"

namespace TarnGame::Analytics {

template <typename T>
class RevenueSink : public TarnEngine::PersistentSingleton<T> {
public:
    void Awake() override { this->RegisterSingleton(); }

    void Start() override {
        if (this->IsDuplicate()) return;
        _feed = TarnEngine::ImpressionFeed::OnImpression.Subscribe(
            [this](const TarnEngine::ImpressionData& i) { OnImpression(i); });
        Initialize();
    }

    void OnDestroy() override {
        if (_feed) TarnEngine::ImpressionFeed::OnImpression.Unsubscribe(_feed);
        _feed = 0;
    }

    // Initialises the SDK with the settings' credentials; later calls do nothing.
    void Initialize() {
        if (this->IsDuplicate() || _initialized) return;
        _initialized = true;
        InitializeSdk(AnalyticsSettings::Load());
    }

    void OnImpression(const TarnEngine::ImpressionData& impression) {
        if (auto revenue = RevenueOf(impression, T::kSinkName)) Report(impression, *revenue);
    }

protected:
    virtual void InitializeSdk(const AnalyticsSettings& settings) = 0;
    virtual void Report(const TarnEngine::ImpressionData& impression, double revenue) = 0;

private:
    bool _initialized = false;
    TarnEngine::SubscriptionId _feed = 0;
};

}  // namespace TarnGame::Analytics
