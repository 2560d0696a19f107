#pragma once
// Rewarded-video unit on the ad-mediation SDK. The SDK keeps a video loaded by itself. The
// caller's callback gets true once the reward is earned and the video has closed (in either
// order); a video closed early or failing to show calls nothing.
#include "ads/IAdRewarded.h"
#include "platform/core/Signal.h"
#include "platform/sdk/AdMediation.h"

namespace TarnGame::Ads {

class ISRewarded : public IAdRewarded {
public:
    explicit ISRewarded(TarnEngine::AdMediation& sdk);
    ~ISRewarded() override;

    void Initialize() override;
    void Destroy() override;
    void ShowRewarded(std::function<void(bool)> callback) override;
    bool IsAvailable() override;
    bool IsReadyRewarded();
    bool IsInitialized() const { return _subs.Count() > 0; }

private:
    void Grant();

    TarnEngine::AdMediation& _sdk;
    std::function<void(bool)> _callback;
    bool _adClosed = false;
    bool _rewardPending = false;
    TarnEngine::Disposables _subs;
};

}  // namespace TarnGame::Ads
