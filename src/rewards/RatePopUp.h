#pragma once
// The star pop-up: a row of stars, a submit and a close button (RateButton). It counts how
// often its scene has been left ("LaunchCount", +1 on destroy; the daily reward reads it) and
// shows itself on the scene's second load, when _showOnSecondLaunch is set (a scene whose
// rate-us panel asks on that visit turns it off, so one question is asked at a time).
#include <vector>

#include "garage/ui/PopUp.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnGame::Menu {

class Star;

class RatePopUp : public TarnEngine::ComponentT<RatePopUp, UI::PopUp> {
public:
    std::vector<TarnEngine::Ref<Star>> _stars;  // authored, left to right
    bool _showOnSecondLaunch = true;

    void Awake() override;
    void OnDestroy() override;
    void SetStars(int stars);
    int LaunchNumber() const { return _launchNum; }

private:
    int _launchNum = 0;
    TarnEngine::SubscriptionId _sub = 0;
};

}  // namespace TarnGame::Menu
