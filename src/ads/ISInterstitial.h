#pragma once
// Interstitial unit on the ad-mediation SDK. A failed load is retried after a delay that
// doubles with each failure in a row (from firstDelay up to maxDelay real seconds) and starts
// over once an ad is ready, so an offline device does not ask again and again at once.
#include "ads/IAdInterstitial.h"
#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/sdk/AdMediation.h"

namespace TarnGame::Ads {

struct InterstitialRetry {
    double firstDelay = 2;  // seconds after the first failed load
    double maxDelay = 60;   // the delay grows up to this
};

class ISInterstitial : public IAdInterstitial {
public:
    ISInterstitial(TarnEngine::AdMediation& sdk, TarnEngine::Component* host, InterstitialRetry retry = {});
    ~ISInterstitial() override;

    void Initialize() override;
    void Destroy() override;
    bool TryShowInterstitial(std::function<void()> callback = nullptr) override;
    bool IsReady() override;
    void LoadInterstitial();

    // The delay the next failed load will wait, and whether a retry is waiting now.
    double NextRetryDelay() const { return _nextRetryDelay; }
    bool RetryPending() const { return _retry.IsRunning(); }

private:
    TarnEngine::Routine RetryLoad(double delay);
    void CallBack();

    TarnEngine::AdMediation& _sdk;
    TarnEngine::Component* _host;
    TarnEngine::Ref<TarnEngine::Component> _hostRef;
    InterstitialRetry _retrySettings;
    double _nextRetryDelay;
    std::function<void()> _callback;
    TarnEngine::RoutineHandle _retry;
    TarnEngine::Disposables _subs;
};

}  // namespace TarnGame::Ads
