#pragma once
// The window of a car won with coins: ActivateReward(index, car) shows the milestone's car
// picture (_carSprites[index]) and the window; ClaimReward() makes the car owned ("BoughtCar"
// + car = 1, written only while it is 0) and closes the window.
#include <string_view>
#include <vector>

#include "flow/PrefsKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace TarnEngine {
class Image;
}

namespace TarnGame::Game {

class CoinReward : public TarnEngine::ComponentT<CoinReward> {
public:
    static constexpr std::string_view BoughtKey = PrefsKeys::BoughtCar;

    TarnEngine::Ref<TarnEngine::Image> _carImage;
    std::vector<TarnEngine::SpritePtr> _carSprites;  // one per milestone

    void ActivateReward(int index, int carIndex);
    void ClaimReward();
    int rewardedCarIndex() const { return _rewardedCarIndex; }

private:
    int _rewardedCarIndex = -1;
};

}  // namespace TarnGame::Game
