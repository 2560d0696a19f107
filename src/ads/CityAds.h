#pragma once
// A periodic interstitial in the free-roaming city, announced by a countdown popup: after
// _secondsInterval - _adWarnInterval real seconds the popup shows N, N-1, ... 0 (N =
// _adWarnInterval, one real second each), then hides; _showAdvertisement is raised and an
// interstitial asked for. When none shows the next cycle starts at once; when one shows it
// starts when that ad ends (the facade's InterstitialEnded). Only this component's own ad
// restarts the cycle, and a new delay replaces a pending one, so other interstitials (a
// declined offer, a scene switch) never add cycles. A delay below 0 runs as 0.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnEngine {
class GameObject;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Ads {

class AdInitializer;

class CityAds : public TarnEngine::ComponentT<CityAds> {
public:
    TarnEngine::Ref<AdInitializer> _ad;  // the scene's facade when unset
    TarnEngine::AuthoredEvent<> _showAdvertisement;
    int _secondsInterval = 180;
    int _adWarnInterval = 5;
    TarnEngine::Ref<TarnEngine::Text> _adCountdownText;
    std::string _adCountdownTemplate = "AD BREAK IN {0}";
    TarnEngine::GameObject* _countdownPopup = nullptr;

    int currentCountdown() const { return _currentCountdown; }
    int adsAsked() const { return _adsAsked; }

    void Start() override;
    void OnDestroy() override;
    void StartDelay();
    void ActivateCountdown();
    void ShowAd();

private:
    TarnEngine::Routine Delay();
    TarnEngine::Routine Count();
    AdInitializer* Facade() const;

    double _delay = 0;  // real seconds
    int _currentCountdown = 0;
    int _adsAsked = 0;
    bool _awaitingOwnAd = false;
    TarnEngine::RoutineHandle _pending;
    TarnEngine::SubscriptionId _endedSub = 0;
    TarnEngine::Ref<AdInitializer> _subscribedTo;
};

}  // namespace TarnGame::Ads
