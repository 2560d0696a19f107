#pragma once
// Builds the end-of-level screens of a level scene on their own canvas (over the HUD):
//   "ResultCanvas/ResultWindow"  the result window (LevelStatusPopUp + RewardPopUp): caption,
//                                stars, money counter, x2 rewarded button and Claim, then
//                                Home / Retry / Next;
//   "ResultCanvas/FailedWindow"  the failed window (FailedLevelWindow + FailedLevelStatsPopUp):
//                                time and hit statistics, Home / Retry;
//   "ResultCanvas/CardWindow"    the reward cards (RewardWindow), opened by Next on the levels
//                                listed in cardLevels, closed by its Continue button.
// All three start hidden.
//
// How a level uses it (in its scene builder):
//   ResultWindows w = ResultWindows::Build(settings);
//   parkingManager->LevelResultPopup = w.statusPopUp;           // Init(success), then shown
//   parkingManager->FailedMenu = w.failedWindow;                // shown on the fourth hit
//   parkingManager->CollistionCountText.push_back(w.collisionCounter);
// The buttons pay through CurrencyEvents::SendDollarsAdded (once per screen) and move on with
// the scene's SceneLoader: Next = ContinueRacing (mark completed, next index) + NextLevel,
// Retry = RestartLevel, Home = LoadGarage. The scene needs a Currency component to be paid.
// Button paths, for tests and the bot:
//   ResultCanvas/ResultWindow/Window/Body/Multiplier/RewardButtons/{Double,Claim}
//   ResultCanvas/ResultWindow/Window/Body/Navigation/{Home,Retry,Next}
//   ResultCanvas/FailedWindow/Window/Body/{Home,Retry}
//   ResultCanvas/CardWindow/Window/Body/{CarCards,DollarCards}/Items/Card<i>, .../Body/Continue
#include <string>
#include <vector>

namespace TarnEngine {
class Canvas;
class GameObject;
class Text;
}  // namespace TarnEngine
namespace TarnGame::Ads {
class RewardedConstraint;
}

namespace TarnGame::Game {

class LevelStatusPopUp;
class RewardPopUp;
class RewardedCash;
class FailedLevelStatsPopUp;
class RewardWindow;

struct ResultWindowsSettings {
    std::vector<int> levelsReward;                 // base dollars per level index
    float rewardedMultiplier = 2;                  // applied to the pay after a completed rewarded view
    std::vector<int> cardLevels;                   // level indices whose Next opens the reward cards first
    std::vector<int> carRewardLevels;              // of those, the ones whose cards offer a car
    std::vector<int> cardDollars{250, 500, 1000};  // the dollar cards, one per card
    int carRewardIndex = 1;                        // roster index a car card grants ("BoughtCar" + index)
    int sortingOrder = 50;                         // over the driving HUD and the pause menu
    bool keepUnclaimedPay = true;                  // pay shown stays pending until claimed (off: showcases)
};

struct ResultWindows {
    TarnEngine::Canvas* canvas = nullptr;
    TarnEngine::GameObject* resultWindow = nullptr;
    LevelStatusPopUp* statusPopUp = nullptr;
    RewardPopUp* rewardPopUp = nullptr;
    RewardedCash* rewardedCash = nullptr;
    Ads::RewardedConstraint* doubleGate = nullptr;
    TarnEngine::GameObject* failedWindow = nullptr;
    FailedLevelStatsPopUp* failedStats = nullptr;
    TarnEngine::Text* collisionCounter = nullptr;
    TarnEngine::GameObject* cardWindow = nullptr;
    RewardWindow* rewardWindow = nullptr;

    static ResultWindows Build(const ResultWindowsSettings& settings);
    // Opens the reward cards for the current level (what Next does on a card level).
    void ShowCards() const;
};

}  // namespace TarnGame::Game
