/*
 * Shows the window of a won car and records the car as owned when it is claimed. ActivateReward
 * keeps the car index for ClaimReward; the picture index is a separate number.
 */
#include "levels/shop/CoinReward.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void CoinReward::ActivateReward(int index, int carIndex) {
    if (Image* image = _carImage.Get()) {
        if (index >= 0 && index < static_cast<int>(_carSprites.size()))
            image->sprite = _carSprites[static_cast<size_t>(index)];
        else
            Log::Warning("Coin reward: no car picture for milestone " + std::to_string(index + 1));
    }
    // Stored even when the picture is absent, so the car can still be claimed.
    _rewardedCarIndex = carIndex;
    gameObject()->SetActive(true);
}

void CoinReward::ClaimReward() {
    // Still -1 before the first ActivateReward, and then a claim only closes the window.
    if (_rewardedCarIndex >= 0) {
        const std::string key = PrefsKeys::Indexed(BoughtKey, _rewardedCarIndex);
        if (PlayerPrefs::GetInt(key, 0) == 0) PlayerPrefs::SetInt(key, 1);
    }
    gameObject()->SetActive(false);
}

}  // namespace TarnGame::Game
