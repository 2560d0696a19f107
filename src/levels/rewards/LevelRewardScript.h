#pragma once
// The money presentation of city (free-roam) levels: no stars, just the pay as a number.
//
// How a level shows it: CityLevelStatusPopUp (or LevelStatusPopUp in free mode) calls
// SetMoney(success) from its Init. The continue button calls ContinueRacing(), which pays and
// keeps the level index; a claim-only button calls SendMoney(). Either pays once.
//
// Money: _levelsReward[LevelID] on success, nothing on failure; DoubleMoney (after a rewarded
// view) pays twice that after a success and the plain reward after a failure. The label
// always shows what will be paid.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class GameObject;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Game {

class LevelRewardScript : public TarnEngine::ComponentT<LevelRewardScript> {
public:
    static constexpr const char* LevelPrefsName = "LevelID";

    std::vector<int> _levelsReward;                          // authored: dollars per level index
    TarnEngine::Ref<TarnEngine::Text> _touchMoneyText;       // authored
    TarnEngine::Ref<TarnEngine::GameObject> _rewardButtons;  // hidden after a doubling

    int TotalMoney() const { return _totalMoney; }
    bool MoneySent() const { return _moneySent; }

    void SetMoney(bool success);
    void SetTouchMoney(int multiplier = 1);
    void DoubleMoney();
    void ContinueRacing();
    void SendMoney();

    void Start() override;

private:
    int Reward();
    int _totalMoney = 0;
    int _currentLevel = 1;
    int _outcomeMultiplier = 1;  // 1 after a success, 0 after a failure
    bool _moneySent = false;
};

}  // namespace TarnGame::Game
