#pragma once
// The bot behind --autoplay: answers the consent dialog, waits for the garage, buys the
// cheapest car it can afford and paints it, presses Play, picks the parking mode and the level
// in progress, drives each parking level with the waypoint driver through its checkpoints into the spot,
// collects the reward (on level 2 after the rewarded x2 video) and takes the next level; a
// level failed on hits is retried once from the failed window. After the parking levels it plays
// the first stunt level and the first sky track, with the best drift and jump of each run. It
// reports each milestone:
//   autoplay: scene Garage
//   autoplay: bought car 1
//   autoplay: painted car 1
//   autoplay: spent 3500 dollars
//   autoplay: daily reward day 1 +500 dollars (when a day is ready; see RewardsBot)
//   autoplay: spin prize 250 dollars
//   autoplay: chose level 1 type Parking
//   autoplay: level 1 completed stars 3 time 24.38 dollars +300
//   autoplay: pressed Double
// The rate-us panel that asks on the second garage visit is closed before anything else:
//   autoplay: closed the rate-us popup
//   autoplay: level 2 failed reason collisions
// On a trailer level it first backs up onto the trailer, then tows it into the spot:
//   autoplay: trailer attached
// With the stored mode "City" at start-up it drives into the city from the garage instead:
// to the nearest level point, lets the offer's gauge run out (the level is taken), drives
// that city level and continues from its result window:
//   autoplay: city drives to the level point of level 1
//   autoplay: city level 1 completed stars 3 time 9.12 dollars +150
// and, when the coins of one drive open an item of the city's coin shop:
//   autoplay: shop item 1 unlocked
//   autoplay: stunt level 1 completed stars 3 time 31.20 dollars +150 drift 12 jump 9
// In the free-drive scene (--scene FreeMode, or from the garage's free-drive card when the stored
// mode is "FreeMode") it drives the simple legacy car through FreeDriveBot's steps and returns
// to the garage, where it stays:
//   autoplay: drives into free drive
//   autoplay: free drive landed ... autoplay: free drive done
// With pausePlan ("resume", "restart", "leave") it opens the level's pause (or restart) menu
// once, two seconds into its first level, and answers it:
//   autoplay: paused time scale 0
//   autoplay: resumed time scale 1 | restarted the level | left for the garage
// With holdAfterLevels = N it stops on the N-th result window once its pay is shown:
//   autoplay: holding on the result window of level 1 pay 100
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/PersistentSingleton.h"
#include "scenes/RewardsBot.h"

namespace TarnGame::Game {
class LevelLayout;
}

namespace TarnGame {

class Tarn_CarController;
class TruckTrailer;
class WaypointDriver;

class Autoplay : public TarnEngine::PersistentSingleton<Autoplay> {
public:
    // Seconds the bot gives a level beyond its time limit before it calls it stuck.
    static constexpr double StuckMarginSeconds = 90;
    // Seconds it waits for the result window's next button before moving on by itself.
    static constexpr double ResultWaitSeconds = 20;
    // Index of the level whose pay the bot doubles with the rewarded video.
    static constexpr int DoubleLevelIndex = 1;
    // Real seconds it waits for the x2 offer to be usable, and then for the video to pay.
    static constexpr double DoubleOfferWaitSeconds = 15;

    std::string pausePlan;    // "", "resume", "restart", "leave"
    int holdAfterLevels = 0;  // 0: play on

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // One line on stdout, flushed at once (tests read it while the game runs).
    static void Report(const std::string& line);
    bool TryClick(const char* path);
    void AddSpent(int dollars) { _spent += dollars; }

private:
    enum class Phase { None, Driving, Ended, Failed, Done };
    void OnSceneEntered(const std::string& scene);
    bool HandleDoubleOffer();
    // The garage's timed offer, when it is up: the bot says no thanks (it keeps its money
    // plan); true while the pop-up is in the way.
    bool DeclineOffer();
    bool CloseRateUs();  // true while the rate-us panel is up
    void GarageStep();
    void DriveLevel();
    void DriveByTouchOnPhones(WaypointDriver* driver, Tarn_CarController* car);
    void FinishLevel();
    void GoToNextLevel();
    bool HandlePausePlan();  // true while the plan keeps the bot from driving on
    bool HoldOnResult();
    void HandleRewardCards();
    void CityFreeRoam();
    void ReportShopItems();
    void DriveToCarChange(Tarn_CarController* car);
    void ReportPolice(Tarn_CarController* car);
    void FreeDriveGarageStep();
    void FreeDrive();
    bool InCityLevel() const;
    void NextTourStop();
    std::string StuntScores() const;

    std::string _scene;
    double _sceneSince = 0;  // real seconds when the current scene became active
    bool _pressedPlay = false;
    bool _answeredConsent = false;
    bool _allPlayed = false;  // the last level is behind: stay in the garage
    bool _cityDecided = false;
    bool _cityRun = false;  // the stored mode asked for the city: the bot drives there
    bool _freeRun = false;  // the stored mode asked for free drive: the bot goes there from the garage
    bool _freeDone = false;
    int _freeGarageStep = 0;  // 0 press Play, 1 scroll to the card and press it
    int _cityLevelsDone = 0;
    int _switchToCar = -1;  // the car of the car-change point the bot drove to, once asked
    bool _switchReported = false;
    int _coinsAtStart = -1;            // the coin balance when the bot first entered the city
    std::vector<bool> _shopItemsOpen;  // coin shop items unlocked (at start, or reported since)
    // Something of the city scene the bot is in: gone when the city reloads under the same name.
    TarnEngine::Ref<TarnEngine::Component> _cityMarker;
    // The garage's rate-us popup, looked for again only after the hierarchy changed (a scan of
    // every component on each garage frame cost more than the rest of the bot).
    TarnEngine::Ref<TarnEngine::Component> _rateUs;
    unsigned long long _rateUsEpoch = 0;
    bool _drivingCityLevel = false;  // the level being driven is a city level
    int _tourStop = -1;              // index into the track-kind tour after the parking levels; -1 before
    bool _tourPending = false;       // the parking levels are done; the tour starts from the garage
    enum class GarageStage { Rewards, Shop, Confirm, Paint, Play, Mode, Level };
    GarageStage _garage = GarageStage::Rewards;  // the shopping is done once per run
    double _nextGarageStep = 0;                  // real seconds
    int _spent = 0;                              // dollars paid in the garage, reported before playing
    int _paintStep = 0;
    RewardsBot::Progress _rewards;

    Phase _phase = Phase::None;
    int _level = 0;  // index of the level being driven
    int _levelCount = 0;
    double _levelSince = 0;  // scaled seconds at the start of driving
    double _endedAt = 0;     // real seconds at the end
    double _stuckAfter = 0;  // scaled seconds
    bool _success = false;
    int _stars = 0;
    long long _timeMs = 0;
    long long _dollars = 0;  // paid through the wallet bus in this level
    bool _reported = false;
    double _nextAdTap = 0;  // real seconds
    bool _doublePressed = false, _doubleSettled = false;
    double _doublePressedAt = 0;  // real seconds
    bool _retried = false;        // the failed window's Retry was used on _retriedLevel
    int _retriedLevel = -1;
    int _pauseStep = 0;         // 0 waiting, 1 menu open, 2 answered
    double _pauseOpenedAt = 0;  // real seconds
    int _levelsEnded = 0;
    bool _holding = false;
    TarnEngine::Ref<Game::LevelLayout> _layout;  // the level being driven
    TarnEngine::Ref<WaypointDriver> _driver;
    bool _policeReported = false;
    TarnEngine::Ref<TruckTrailer> _trailer;  // a trailer level's trailer, until the car hooks it
    double _cardTakenAt = -1;                // real seconds a reward card was turned; -1 before
    int _falls = 0;                          // death zones entered on the level being driven
    TarnEngine::SubscriptionId _endedSub = 0, _failedSub = 0, _dollarsSub = 0, _deathSub = 0;
};

}  // namespace TarnGame
