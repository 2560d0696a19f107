#pragma once
// Banner unit on the ad-mediation SDK. Loads in series of _retryAttempts requests one second
// apart, with a _retryDelay pause between series, until a banner has loaded.
#include <map>

#include "ads/IAdBanner.h"
#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/sdk/AdMediation.h"

namespace TarnGame::Ads {

class ISBanner : public IAdBanner {
public:
    // host runs the retry routine (real time); it outlives the unit or stops the routine.
    ISBanner(TarnEngine::AdMediation& sdk, TarnEngine::Component* host);
    ~ISBanner() override;

    void Initialize(BannerProperties properties) override;
    void Destroy() override;
    void ShowBanner() override;
    void HideBanner() override;
    void SetBannerSize(BannerProperties properties) override;

    void CreateBanner(TarnEngine::SdkBannerSize size, TarnEngine::SdkBannerPosition position);
    std::pair<TarnEngine::SdkBannerSize, TarnEngine::SdkBannerPosition> GetBannerProperties(
        BannerProperties p) const;

    bool IsInitialized() const { return _isInitialized; }
    bool InitializationFailed() const { return _bannerInitializationFailed; }

private:
    TarnEngine::Routine ManageBannerInitialization(TarnEngine::SdkBannerSize size,
                                                   TarnEngine::SdkBannerPosition position);

    TarnEngine::AdMediation& _sdk;
    TarnEngine::Component* _host;
    TarnEngine::Ref<TarnEngine::Component> _hostRef;
    std::map<BannerPosition, TarnEngine::SdkBannerPosition> _bannerPositions;
    std::map<BannerSize, TarnEngine::SdkBannerSize> _bannerSizes;
    int _retryAttempts = 5;
    float _retryDelay = 15;  // seconds between series
    bool _isInitialized = false;
    bool _bannerInitializationFailed = false;
    TarnEngine::RoutineHandle _retry;
    TarnEngine::Disposables _subs;
};

}  // namespace TarnGame::Ads
