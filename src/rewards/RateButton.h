#pragma once
// The star pop-up's buttons: submit sends "RateWindow" with the stars chosen and, above three
// stars, opens the game's store page; close sends "NoThanks".
#include <string>

#include "flow/PrefsKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnGame::Analytics {
class RatePopUpAnalytics;
}

namespace TarnGame::Menu {

class RateButton : public TarnEngine::ComponentT<RateButton> {
public:
    TarnEngine::Ref<Analytics::RatePopUpAnalytics> _analytics;  // authored
    std::string _firstLaunchPref{PrefsKeys::IsFirstLaunch};     // not read

    void Start() override;
    void OnDestroy() override;
    void SetStars(int stars) { _stars = stars; }
    int Stars() const { return _stars; }
    void CheckRateAttendance();
    void TriggerCloseEvent();
    void OpenRatePage();

private:
    int _stars = 0;
    TarnEngine::SubscriptionId _sub = 0;
};

}  // namespace TarnGame::Menu
