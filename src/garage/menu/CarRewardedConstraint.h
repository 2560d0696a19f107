#pragma once
// The garage's rewarded gate for cars unlocked by ads: its button (an ExtendedButton on the same
// object) plays a video; a MultipleRewardedViewsConstraints beside it counts the views per car
// (the chosen car's index is the target). Choosing a car copies its record and asks for its
// AdsAmount views (0 for a car without the ad flag, which closes the gate at once); once the
// views are in, the car is unlocked and the gate closes.
#include <string>

#include "ads/rewarded/IMultipleRewardTargetConstrainted.h"
#include "ads/rewarded/RewardedConstraint.h"
#include "garage/menu/Car.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
}
namespace TarnGame::Menu {
class CarSelection;
}
namespace TarnGame::UI {
class ExtendedButton;
}

namespace TarnGame::Ads {

class CarRewardedConstraint : public TarnEngine::ComponentT<CarRewardedConstraint, RewardedConstraint>,
                              public IMultipleRewardTargetConstrainted {
public:
    TarnEngine::Ref<Menu::CarSelection> _carSelection;          // authored
    TarnEngine::Ref<TarnEngine::GameObject> _watchRewardImage;  // authored, may be absent
    TarnEngine::Ref<TarnEngine::Text> _adButtonText;            // authored, may be absent
    std::string _watchAdText = "WATCH AD";
    int _currentAds = 0;

    CarRewardedConstraint() {
        _rememberResult = true;
        _neededViews = 1;
    }

    void OnDestroy() override;
    void UpdateConstraint(const Menu::CarEntity& car);
    const Menu::Car& CurrentCar() const { return _currentCarData; }

    TarnEngine::Event<int>& OnTargetChanged() override { return _onTargetChanged; }
    void ActivateConstraint() override;
    void DeactivateConstrained() override;
    void AdFinishedSuccess() override;

protected:
    void Initialize() override;

private:
    void SetOpen(bool open);
    TarnEngine::Ref<UI::ExtendedButton> _button;
    Menu::Car _currentCarData;
    TarnEngine::Event<int> _onTargetChanged;
    TarnEngine::SubscriptionId _subs[3] = {};
    TarnEngine::ListenerId _click = 0;
};

}  // namespace TarnGame::Ads
