#include "scenes/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "controls/WaypointDriver.h"
#include "flow/LevelUtils.h"
#include "flow/ModeSetter.h"
#include "flow/PrefsKeys.h"
#include "flow/SceneEnum.h"
#include "flow/SceneEvents.h"
#include "flow/SceneTransition.h"
#include "garage/CurrencyEvents.h"
#include "garage/menu/CarSelection.h"
#include "levels/CarChange.h"
#include "levels/GameplayEvents.h"
#include "levels/LevelLayout.h"
#include "levels/LevelPoint.h"
#include "levels/ParkingManager.h"
#include "levels/rewards/RewardPopUp.h"
#include "levels/stunts/CarBestDrift.h"
#include "levels/stunts/CarBestJump.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"
#include "rewards/RateUsAnimation.h"
#include "scenes/FreeDriveBot.h"
#include "scenes/GarageBot.h"
#include "scenes/TouchPilot.h"
#include "vehicle/AICarController.h"
#include "vehicle/Settings.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/TruckTrailer.h"

namespace TarnGame {
using namespace TarnEngine;
using Game::GameplayEvents;
using Game::LevelUtils;

namespace {
constexpr const char* NextButton = "ResultCanvas/ResultWindow/Window/Body/Navigation/Next";
constexpr const char* ClaimButton = "ResultCanvas/ResultWindow/Window/Body/Multiplier/RewardButtons/Claim";
constexpr const char* RewardButtons = "ResultCanvas/ResultWindow/Window/Body/Multiplier/RewardButtons";
constexpr const char* DoubleButton = "ResultCanvas/ResultWindow/Window/Body/Multiplier/RewardButtons/Double";
constexpr const char* CityContinue = "CityResultCanvas/CityResult/Navigation/Continue";
constexpr const char* FailedRetry = "ResultCanvas/FailedWindow/Window/Body/Retry";
constexpr const char* RewardedPath = "LocalAds/Rewarded";
constexpr const char* InterstitialPath = "LocalAds/Interstitial";
constexpr const char* InterstitialClose = "LocalAds/Interstitial/Close";
constexpr const char* NavigationPanel = "ResultCanvas/ResultWindow/Window/Body/Navigation";
constexpr const char* CardWindow = "ResultCanvas/CardWindow";
constexpr const char* CardContinue = "ResultCanvas/CardWindow/Window/Body/Continue";
constexpr const char* RewardCards[] = {"ResultCanvas/CardWindow/Window/Body/CarCards/Items/Card0",
                                       "ResultCanvas/CardWindow/Window/Body/DollarCards/Items/Card0"};
constexpr const char* RateUsBack = "GarageCanvas/RateUs/Panel/Window/Body/Back";

// After the parking levels the bot tries the first level of each track kind, in this order.
struct TourStop {
    Scenes::SceneEnum scene;
    LevelType type;
    const char* name;   // in its report lines
    float cruiseSpeed;  // km/h the waypoint driver keeps on the straights
};
constexpr TourStop Tour[] = {
    {Scenes::SceneEnum::Stunt, LevelType::Stunt, "stunt", 46},
    {Scenes::SceneEnum::Impossible, LevelType::Impossible, "impossible", 32},
};
constexpr int TourLength = static_cast<int>(sizeof Tour / sizeof Tour[0]);

bool IsLevelScene(const std::string& scene) {
    return scene == "Parking" || scene == "Stunt" || scene == "Impossible";
}

std::string Seconds(long long ms) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%02lld", ms / 1000, (ms % 1000) / 10);
    return buf;
}
}  // namespace

void Autoplay::Report(const std::string& line) {
    std::fputs(("autoplay: " + line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void Autoplay::Awake() {
    if (!RegisterSingleton()) return;

    _endedSub = GameplayEvents::OnLevelEnded.Subscribe([this](bool success) {
        if (_phase != Phase::Driving) return;
        _phase = Phase::Ended;
        _success = success;
        _endedAt = Time::unscaledTime();
        if (auto* m = Runtime::Get().FindObjectOfType<Game::ParkingManager>()) {
            _stars = m->CollisionCount < 3 ? 3 - m->CollisionCount : 0;
            _timeMs = m->ElapsedMs();
        }
    });
    _failedSub = GameplayEvents::OnLevelFailed.Subscribe([this] {
        if (_phase != Phase::Driving) return;
        _phase = Phase::Failed;
        _endedAt = Time::unscaledTime();
    });
    // A fall puts the car back on its spawn point: the route starts again from there.
    _deathSub = GameplayEvents::OnDeathZoneEnter.Subscribe([this] {
        if (_phase != Phase::Driving || !_layout) return;
        if (WaypointDriver* d = _driver.Get(); d && !d->BackingUp())
            d->SetPath(Game::LevelRoute(_layout->definition));
        ++_falls;
        Report("fell off, back to the start");
    });
    _dollarsSub = Menu::CurrencyEvents::OnDollarsAdded.Subscribe([this](int amount) {
        if (_phase == Phase::Ended || _phase == Phase::Driving) _dollars += amount;
    });
}

void Autoplay::OnDestroy() {
    GameplayEvents::OnLevelEnded.Unsubscribe(_endedSub);
    GameplayEvents::OnLevelFailed.Unsubscribe(_failedSub);
    Menu::CurrencyEvents::OnDollarsAdded.Unsubscribe(_dollarsSub);
    GameplayEvents::OnDeathZoneEnter.Unsubscribe(_deathSub);
}

bool Autoplay::TryClick(const char* path) {
    Runtime& rt = Runtime::Get();
    GameObject* go = rt.Find(path);
    if (!go) return false;
    // A greyed button takes no tap; wait for it rather than tapping into nothing.
    if (Button* b = go->GetComponent<Button>(); b && !b->interactable()) return false;
    if (!UiTest::IsReachable(rt, path)) return false;
    return UiTest::Click(rt, path);
}

// On the level that asks for it, the x2 offer is taken before moving on: true while the bot
// still waits for the offer, the video or the doubled counter.
bool Autoplay::HandleDoubleOffer() {
    if (_level != DoubleLevelIndex || !_success || _doubleSettled) return false;
    const double now = Time::unscaledTime();
    if (!_doublePressed) {
        if (TryClick(DoubleButton)) {
            _doublePressed = true;
            _doublePressedAt = now;
            Report("pressed Double");
        } else if (now - _endedAt > DoubleOfferWaitSeconds) {
            Report("the x2 offer never became available");
            _doubleSettled = true;
        }
        return !_doubleSettled;
    }
    // The reward buttons go away once the completed view has doubled the pay.
    if (!Runtime::Get().Find(RewardButtons)) {
        _doubleSettled = true;
        return false;
    }
    if (now - _doublePressedAt > DoubleOfferWaitSeconds) {
        Report("the x2 video did not pay");
        _doubleSettled = true;
        return false;
    }
    return true;
}

// On a card level Next opens the reward cards: the bot turns one, reports what it gave, and
// continues once the window has settled.
void Autoplay::HandleRewardCards() {
    Runtime& rt = Runtime::Get();
    GameObject* window = rt.Find(CardWindow);
    if (!window || !window->activeInHierarchy()) return;
    const double now = Time::unscaledTime();
    if (_cardTakenAt < 0) {
        for (const char* card : RewardCards) {
            if (!TryClick(card)) continue;
            _cardTakenAt = now;
            GameObject* label = rt.Find(std::string(card) + "/Unlocked/Reward");
            Text* t = label ? label->GetComponent<Text>() : nullptr;
            Report("took reward card " + (t ? t->text : std::string("?")) + " after level " +
                   std::to_string(_level + 1));
            return;
        }
        return;
    }
    if (now - _cardTakenAt > 1.5 && TryClick(CardContinue)) _cardTakenAt = -1;
}

// The panel slides in over a second; its back button takes the tap once it is there.
bool Autoplay::CloseRateUs() {
    if (_rateUsEpoch != GameObject::HierarchyEpoch()) {
        _rateUs = Runtime::Get().FindObjectOfType<Menu::RateUsAnimation>(true);
        _rateUsEpoch = GameObject::HierarchyEpoch();
    }
    auto* rate = static_cast<Menu::RateUsAnimation*>(_rateUs.Get());
    if (!rate || !rate->isActiveAndEnabled() || !rate->IsOpen()) return false;
    if (TryClick(RateUsBack)) Report("closed the rate-us popup");
    return true;
}

bool Autoplay::DeclineOffer() {
    GameObject* offer = Runtime::Get().Find("GarageCanvas/Offer");
    if (!offer || !offer->activeInHierarchy()) return false;
    if (TryClick("GarageCanvas/Offer/Window/Body/NoThanks")) Report("declined the offer");
    return true;
}

void Autoplay::OnSceneEntered(const std::string& scene) {
    _cardTakenAt = -1;
    _policeReported = false;
    // Decided once, on the first scene after boot (the store is open by then).
    if (!_cityDecided) {
        _cityDecided = true;
        const std::string mode(PrefsKeys::CurrentScene);
        _cityRun = PlayerPrefs::HasKey(mode) && PlayerPrefs::GetString(mode, "") == "City";
        _freeRun = PlayerPrefs::HasKey(mode) && PlayerPrefs::GetString(mode, "") == "FreeMode";
    }
    _scene = scene;
    _sceneSince = Time::unscaledTime();
    _cityMarker = Runtime::Get().FindObjectOfType<Game::ModeSetter>(true);
    _pressedPlay = false;
    if (_garage > GarageStage::Paint) _garage = GarageStage::Play;  // shopped already: straight to a level
    _phase = Phase::None;
    auto parsed = Scenes::ParseSceneEnum(scene);
    bool driving = parsed && *parsed != Scenes::SceneEnum::Garage &&
                   *parsed != Scenes::SceneEnum::GameInitializer && *parsed != Scenes::SceneEnum::FreeMode;
    // Started straight in a track scene (--scene Stunt): that scene's stop of the tour.
    if (_tourStop < 0)
        for (int i = 0; i < TourLength; ++i)
            if (parsed && *parsed == Tour[i].scene) _tourStop = i;
    if (driving)
        Report("scene " + scene + " level " + std::to_string(LevelUtils::GetCurrentLevelIndex() + 1) +
               " type " + LevelTypeName(LevelUtils::GetCurrentLevelType()));
    else
        Report("scene " + scene);
}

// On a touch device the bot drives with its fingers on the on-screen buttons, as a player
// must: there the car reads the touch controls, not the driver's direct pedals.
void Autoplay::DriveByTouchOnPhones(WaypointDriver* driver, Tarn_CarController* car) {
    if (!Application::touchInput() && !Settings::Instance()->mobileControllerEnabled) return;
    auto* pilot = car->gameObject()->GetOrAddComponent<TouchPilot>();
    if (!driver->output) Report("driving with the touch controls");
    driver->output = [pilot](const WaypointDriver::Commands& c) { pilot->Command(c); };
}

// Puts the waypoint driver on the player's car, along the level's route.
void Autoplay::DriveLevel() {
    Runtime& rt = Runtime::Get();
    auto* layout = rt.FindObjectOfType<Game::LevelLayout>();
    GameObject* player = rt.FindWithTag("Player");
    Tarn_CarController* car = player ? player->GetComponentInParent<Tarn_CarController>() : nullptr;
    if (!layout || !car) return;
    _layout = layout;
    _drivingCityLevel = InCityLevel();
    auto* driver = car->gameObject()->GetOrAddComponent<WaypointDriver>();
    driver->car = car;
    driver->SetPath(Game::LevelRoute(layout->definition));
    // A trailer level: back up onto the trailer first; the route starts once it is hooked.
    _trailer =
        layout->definition.trailer ? layout->gameObject()->GetComponentInChildren<TruckTrailer>() : nullptr;
    if (TruckTrailer* t = _trailer.Get())
        if (Transform* coupler = t->transform()->Find("Coupler")) driver->BackUpTo(coupler->position());
    DriveByTouchOnPhones(driver, car);
    // Track levels are driven faster: a ramp needs speed to clear its gap.
    if (_tourStop >= 0) driver->cruiseSpeed = Tour[_tourStop].cruiseSpeed;
    _driver = driver;
    _level = layout->index;
    _levelCount = layout->levelCount;
    _levelSince = Time::time();
    const auto& d = layout->definition;
    _stuckAfter = _levelSince + d.minutes * 60.0 + d.seconds + StuckMarginSeconds;
    _stars = 0;
    _timeMs = 0;
    _dollars = 0;
    _reported = false;
    _doublePressed = _doubleSettled = false;
    if (_level != _retriedLevel) _retried = false;
    _phase = Phase::Driving;
}

// The run's best drift and jump on a track level: " drift D jump J" (whole points).
std::string Autoplay::StuntScores() const {
    if (_tourStop < 0) return "";
    GameObject* player = Runtime::Get().FindWithTag("Player");
    auto* drift = player ? player->GetComponentInParent<Game::CarBestDrift>() : nullptr;
    auto* jump = player ? player->GetComponentInParent<Game::CarBestJump>() : nullptr;
    const auto best = [](float ended, float current) { return static_cast<int>(std::max(ended, current)); };
    return " drift " + std::to_string(drift ? best(drift->BestThisRun(), drift->CurrentScore()) : 0) +
           " jump " + std::to_string(jump ? best(jump->BestThisRun(), jump->CurrentScore()) : 0);
}

void Autoplay::FinishLevel() {
    if (_reported) return;
    _reported = true;
    std::string level = "level " + std::to_string(_level + 1);
    if (_tourStop >= 0) level = std::string(Tour[_tourStop].name) + " " + level;
    if (_drivingCityLevel) level = "city " + level;
    if (_phase == Phase::Failed)
        Report(level + " failed reason collisions");
    else if (_phase == Phase::Ended && !_success)
        Report(level + " failed reason timeout dollars +" + std::to_string(_dollars));
    else if (_phase == Phase::Ended)
        Report(level + " completed stars " + std::to_string(_stars) + " time " + Seconds(_timeMs) +
               " dollars +" + std::to_string(_dollars) + StuntScores());
    else
        Report(level + " failed reason stuck");
    // What the store holds now: every payout so far is written through before this line.
    Report("balance " + std::to_string(PlayerPrefs::GetInt(std::string(PrefsKeys::Dollars), 4500)) +
           " dollars");
    if (auto* pilot = Runtime::Get().FindObjectOfType<TouchPilot>())
        Report(level + " touch presses " + std::to_string(pilot->presses()));
}

// The coin shop's items opened since the bot came into the city (stored at once on unlocking).
void Autoplay::ReportShopItems() {
    constexpr int MaxShopItems = 32;
    const bool first = _shopItemsOpen.empty();
    if (first) _shopItemsOpen.assign(MaxShopItems, false);
    for (int k = 0; k < MaxShopItems; ++k) {
        if (_shopItemsOpen[static_cast<size_t>(k)]) continue;
        if (PlayerPrefs::GetInt(PrefsKeys::Indexed(PrefsKeys::ItemStatus, k), 0) == 0) continue;
        _shopItemsOpen[static_cast<size_t>(k)] = true;
        if (!first) Report("shop item " + std::to_string(k + 1) + " unlocked");
    }
}

bool Autoplay::InCityLevel() const {
    return _scene == "City" &&
           PlayerPrefs::GetString(std::string(PrefsKeys::CurrentScene), "") == "CityLevels";
}

// Free roam: to the nearest level point not yet taken, and stop in it; the offer's gauge runs
// out by itself and the city reloads with the level.
// After the level, to the nearest car-change point, collecting the coins on the way; the
// offer runs out, the video plays and the city reloads with the new car.
// The police car of free roam, once a visit, when the bot's car has come to rest (or an offer
// has paused the game): how far behind it waits (a car that rams or shoves the player shows as a few metres).
void Autoplay::ReportPolice(Tarn_CarController* car) {
    if (_policeReported || _phase != Phase::Driving || (car->speed > 1 && Time::timeScale() > 0) ||
        Time::unscaledTime() - _sceneSince < 4)
        return;
    for (AICarController* ai : Runtime::Get().FindObjectsOfType<AICarController>())
        if (ai->navigationMode == NavigationMode::FollowTarget && ai->targetChase) {
            _policeReported = true;
            const float d = glm::distance(ai->transform()->position(), car->transform()->position());
            Report("police follows " + std::to_string(static_cast<int>(std::lround(d))) + " m behind");
            return;
        }
}

void Autoplay::CityFreeRoam() {
    if (GameObject* p = Runtime::Get().FindWithTag("Player"))
        if (auto* driven = p->GetComponentInParent<Tarn_CarController>()) ReportPolice(driven);
    const std::string coinsKey(PrefsKeys::Coins);
    if (_coinsAtStart < 0) _coinsAtStart = PlayerPrefs::GetInt(coinsKey, 0);
    ReportShopItems();
    if (_switchToCar >= 0 && !_switchReported && _phase == Phase::None) {
        const int driven = PlayerPrefs::GetInt(std::string(PrefsKeys::CarIndex), 0);
        if (driven != _switchToCar) return;  // not switched (yet): the offer comes again
        _switchReported = true;
        Report("coins +" + std::to_string(PlayerPrefs::GetInt(coinsKey, 0) - _coinsAtStart));
        Report("switched to car " + std::to_string(driven));
        return;
    }
    if (_phase != Phase::None) return;
    Runtime& rt = Runtime::Get();
    GameObject* player = rt.FindWithTag("Player");
    Tarn_CarController* car = player ? player->GetComponentInParent<Tarn_CarController>() : nullptr;
    if (!car || !car->canControl) return;
    if (_cityLevelsDone > 0) {
        if (_switchToCar < 0) DriveToCarChange(car);
        return;
    }
    Scenes::LevelPoint* best = nullptr;
    float bestDistance = 0;
    for (Scenes::LevelPoint* p : rt.FindObjectsOfType<Scenes::LevelPoint>()) {
        if (p->entered()) continue;
        float d = glm::distance(p->transform()->position(), car->transform()->position());
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    if (!best) return;
    auto* driver = car->gameObject()->GetOrAddComponent<WaypointDriver>();
    driver->car = car;
    DriveByTouchOnPhones(driver, car);
    driver->SetPath({best->transform()->position()});
    _phase = Phase::Driving;
    _level = best->_level;
    Report("city drives to the level point of level " + std::to_string(best->_level + 1));
}

void Autoplay::DriveToCarChange(Tarn_CarController* car) {
    Scenes::CarChange* best = nullptr;
    float bestDistance = 0;
    for (Scenes::CarChange* c : Runtime::Get().FindObjectsOfType<Scenes::CarChange>()) {
        float d = glm::distance(c->transform()->position(), car->transform()->position());
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    if (!best || !best->newVehicleTransform) return;
    const std::string& name = best->newVehicleTransform->gameObject()->name;
    _switchToCar = std::atoi(name.c_str());
    auto* driver = car->gameObject()->GetOrAddComponent<WaypointDriver>();
    driver->car = car;
    DriveByTouchOnPhones(driver, car);
    driver->SetPath({best->transform()->position()});
    _phase = Phase::Driving;
    Report("city drives to the car-change point of car " + name);
}

// From the garage to the free-drive card: Play, then the mode cards scrolled to their end.
void Autoplay::FreeDriveGarageStep() {
    if (Time::unscaledTime() < _nextGarageStep) return;
    _nextGarageStep = Time::unscaledTime() + 0.3;
    if (_freeGarageStep == 0) {
        if (TryClick("GarageCanvas/PlayButton")) _freeGarageStep = 1;
        return;
    }
    GameObject* modes = Runtime::Get().Find("GarageCanvas/TypeOfRace/Modes");
    if (auto* scroll = modes ? modes->GetComponent<ScrollRect>() : nullptr)
        scroll->SetHorizontalNormalizedPosition(1);
    if (TryClick("GarageCanvas/TypeOfRace/Modes/Content/FREE DRIVE")) {
        _pressedPlay = true;
        Report("drives into free drive");
    }
}

// In the free-drive scene: FreeDriveBot drives; once it is done the bot returns to the garage.
void Autoplay::FreeDrive() {
    if (_freeDone) return;
    Runtime& rt = Runtime::Get();
    auto* bot = rt.FindObjectOfType<FreeDriveBot>();
    if (!bot) bot = GameObject::Create("FreeDriveBot")->AddComponent<FreeDriveBot>();
    if (!bot->finished()) return;
    _freeDone = true;
    _allPlayed = true;
    Scenes::SceneEvents::SendLoadGarage();
}

void Autoplay::GoToNextLevel() {
    _phase = Phase::Done;
    if (InCityLevel()) {
        ++_cityLevelsDone;
        Scenes::SceneEvents::SendLoadGarage();
        return;
    }
    if (_tourStop < 0 && _level + 1 < _levelCount) {
        LevelUtils::IterateCurrentLevel();
        Scenes::SceneEvents::SendLoadLevels(Scenes::SceneEnum::Parking);
        return;
    }
    if (_tourStop < 0) Report("all " + std::to_string(_levelCount) + " levels played");
    NextTourStop();
}

void Autoplay::NextTourStop() {
    if (_tourStop + 1 < TourLength) {
        const TourStop& next = Tour[++_tourStop];
        LevelUtils::SetCurrentLevelWithType(next.type, 0);
        Scenes::SceneEvents::SendLoadLevels(next.scene);
        return;
    }
    _allPlayed = true;
    Scenes::SceneEvents::SendLoadGarage();
}

// Two seconds after the car is freed in the first level: open the menu, check the freeze,
// then answer it a real second later.
bool Autoplay::HandlePausePlan() {
    if (pausePlan.empty() || _pauseStep == 2) return false;
    Tarn_CarController* car = nullptr;
    if (GameObject* p = Runtime::Get().FindWithTag("Player"))
        car = p->GetComponentInParent<Tarn_CarController>();
    if (_pauseStep == 0) {
        if (!car || !car->canControl || Time::time() - _levelSince < 2) return false;
        const bool restart = pausePlan == "restart";
        if (!TryClick(restart ? "LevelCanvas/RestartButton" : "LevelCanvas/PauseButton")) return false;
        _pauseStep = 1;
        _pauseOpenedAt = Time::unscaledTime();
        return true;
    }
    if (Time::unscaledTime() - _pauseOpenedAt < 1) return true;
    if (_pauseStep == 1 && _pauseOpenedAt >= 0) {
        Report(std::string("paused time scale ") + (Time::timeScale() == 0.0f ? "0" : "not 0"));
        _pauseOpenedAt = -1;  // reported; answer on the next frame
        return true;
    }
    const char* answer = pausePlan == "resume"    ? "LevelCanvas/LeavePopup/StayButton"
                         : pausePlan == "restart" ? "LevelCanvas/RestartPopup/RestartButton"
                                                  : "LevelCanvas/LeavePopup/LeaveButton";
    if (!TryClick(answer)) return true;
    _pauseStep = 2;
    if (pausePlan == "resume")
        Report(std::string("resumed time scale ") + (Time::timeScale() == 1.0f ? "1" : "not 1"));
    else if (pausePlan == "restart")
        Report("restarted the level");
    else
        Report("left for the garage");
    return pausePlan != "resume";
}

// Once the N-th result window shows its pay and buttons, the bot stops there unclaimed.
bool Autoplay::HoldOnResult() {
    if (holdAfterLevels <= 0) return false;
    if (_holding) return true;
    if (_levelsEnded + 1 < holdAfterLevels) return false;
    GameObject* nav = Runtime::Get().Find(NavigationPanel);
    if (!nav || !nav->activeInHierarchy()) return true;
    _holding = true;
    long long pay = 0;
    if (auto* popup = Runtime::Get().FindObjectOfType<Game::RewardPopUp>()) pay = popup->TotalMoney();
    Report("holding on the result window of level " + std::to_string(_level + 1) + " pay " +
           std::to_string(pay));
    return true;
}

// One garage action per call, each after the previous one took effect: buy the cheapest car
// the wallet affords (once per run), paint it, then Play -> a mode -> the level in progress.
void Autoplay::GarageStep() {
    Runtime& rt = Runtime::Get();
    if (Time::unscaledTime() < _nextGarageStep) return;
    _nextGarageStep = Time::unscaledTime() + 0.3;
    auto* selection = rt.FindObjectOfType<Menu::CarSelection>();
    if (!selection) return;
    switch (_garage) {
        case GarageStage::Rewards:
            if (RewardsBot::Step(*this, _rewards)) _garage = GarageStage::Shop;
            break;
        case GarageStage::Shop: {
            const int target = GarageBot::CheapestAffordable(
                *selection, PlayerPrefs::GetInt(std::string(PrefsKeys::Dollars), 4500));
            if (target < 0) {
                _garage = GarageStage::Paint;
                break;
            }
            if (selection->GetCarIndex() != target) {
                TryClick("GarageCanvas/SelectRight");
                break;
            }
            if (TryClick("GarageCanvas/PlayButton")) _garage = GarageStage::Confirm;
            break;
        }
        case GarageStage::Confirm:
            if (TryClick("GarageCanvas/ConfirmPurchase/Window/Body/Confirm")) {
                const int car = selection->GetCarIndex();
                if (Menu::CarSelection::IsCarUnlocked(car)) {
                    Report("bought car " + std::to_string(car));
                    _spent += selection->CurrentCar().Cost;
                }
                _garage = GarageStage::Paint;
            }
            break;
        case GarageStage::Paint:
            if (GarageBot::Paint(*this, *selection, _paintStep)) _garage = GarageStage::Play;
            break;
        case GarageStage::Play:
            if (RewardsBot::CloseOpenWindows(*this)) break;
            if (_spent > 0) {
                Report("spent " + std::to_string(_spent) + " dollars");
                _spent = 0;
            }
            if (TryClick("GarageCanvas/PlayButton")) _garage = GarageStage::Mode;
            break;
        case GarageStage::Mode:
            if (TryClick("GarageCanvas/TypeOfRace/Modes/Content/PARKING")) _garage = GarageStage::Level;
            break;
        case GarageStage::Level:
            if (TryClick("GarageCanvas/LevelsParking/Play")) {
                Report("chose level " + std::to_string(LevelUtils::GetCurrentLevelIndex() + 1) + " type " +
                       LevelTypeName(LevelUtils::GetCurrentLevelType()));
                _pressedPlay = true;
                Report("pressed Play");
            }
            break;
    }
}

void Autoplay::Update() {
    const std::string& active = Runtime::Get().ActiveScene().name();
    // The city reloads under its own name (a level taken, a car switched, free roam again).
    const bool cityReloaded = active == "City" && _scene == "City" && !_cityMarker;
    if (active != _scene || cityReloaded) OnSceneEntered(active);
    // The consent dialog waits for a tap.
    if (!_answeredConsent && TryClick("LocalConsent/Dialog/Accept")) {
        _answeredConsent = true;
        Report("consent accepted");
    }
    // A test interstitial covers everything until its close button unlocks.
    if (GameObject* ad = Runtime::Get().Find(InterstitialPath); ad && ad->activeInHierarchy()) {
        GameObject* close = Runtime::Get().Find(InterstitialClose);
        Button* b = close ? close->GetComponent<Button>() : nullptr;
        // Once a second, and not under a transition's fade (a tap would not reach it).
        if (b && b->interactable() && Time::unscaledTime() >= _nextAdTap &&
            !Scenes::SceneTransition::IsSwitching()) {
            _nextAdTap = Time::unscaledTime() + 1;
            if (TryClick(InterstitialClose)) Report("closed an interstitial");
        }
        return;
    }
    // A rewarded video plays to its end and closes itself.
    if (GameObject* video = Runtime::Get().Find(RewardedPath); video && video->activeInHierarchy()) return;
    if (Scenes::SceneTransition::IsSwitching()) return;
    if (_scene == "Garage" && (CloseRateUs() || DeclineOffer())) return;
    if (_scene == "Garage" && _cityRun && !_pressedPlay && _cityLevelsDone == 0 &&
        Time::unscaledTime() - _sceneSince > 1.0) {
        _pressedPlay = true;
        Report("drives into the city");
        Scenes::SceneEvents::SendLoadLevels(Scenes::SceneEnum::City);
    }
    if (_scene == "Garage" && _freeRun && !_freeDone && !_pressedPlay &&
        Time::unscaledTime() - _sceneSince > 1.0)
        FreeDriveGarageStep();
    if (_scene == "Garage" && !_cityRun && !_freeRun && !_pressedPlay && !_allPlayed && !_tourPending &&
        _tourStop < 0 && Time::unscaledTime() - _sceneSince > 1.0)
        GarageStep();
    if (_scene == "FreeMode") {
        FreeDrive();
        return;
    }
    if (_scene == "Garage" && _tourPending && Time::unscaledTime() - _sceneSince > 1.0) {
        _tourPending = false;
        NextTourStop();
    }
    if (_scene == "City" && !InCityLevel()) {
        CityFreeRoam();
        return;
    }
    if (!IsLevelScene(_scene) && !InCityLevel()) return;
    // A reload of the same scene (next level, restart) replaces the level under the bot.
    if (_phase != Phase::None && !_layout) _phase = Phase::None;
    switch (_phase) {
        case Phase::None:
            DriveLevel();
            break;
        case Phase::Driving:
            if (HandlePausePlan()) break;
            if (TruckTrailer* t = _trailer.Get(); t && t->attached) {
                _trailer.Reset();
                Report("trailer attached");
                if (WaypointDriver* d = _driver.Get()) d->SetPath(Game::LevelRoute(_layout->definition));
            }
            if (Time::time() > _stuckAfter) {
                FinishLevel();
                GoToNextLevel();
            }
            break;
        case Phase::Ended:
            if (HoldOnResult()) break;
            // The result window pays on its next button; without one the bot moves on alone.
            if (!InCityLevel() && HandleDoubleOffer()) break;
            if (InCityLevel()) {
                if (TryClick(CityContinue)) {
                    FinishLevel();
                    _phase = Phase::Done;
                    ++_cityLevelsDone;
                }
                break;
            }
            if (_tourStop >= 0) {
                // One level of each track kind: claim the pay, then on to the next kind.
                if (TryClick(ClaimButton) || Time::unscaledTime() - _endedAt > ResultWaitSeconds) {
                    FinishLevel();
                    GoToNextLevel();
                }
                break;
            }
            if (TryClick(NextButton)) {
                ++_levelsEnded;
                FinishLevel();
                _phase = Phase::Done;
                if (_level + 1 >= _levelCount) {
                    // Next on the last level returns to the garage; the tour goes on from there.
                    Report("all " + std::to_string(_levelCount) + " levels played");
                    _tourPending = true;
                }
            } else if (Time::unscaledTime() - _endedAt > ResultWaitSeconds) {
                FinishLevel();
                GoToNextLevel();
            }
            break;
        case Phase::Failed:
            // The failed window's Retry once per level; a second failure moves on.
            if (Time::unscaledTime() - _endedAt > 2) {
                FinishLevel();
                if (!_retried && TryClick(FailedRetry)) {
                    _retried = true;
                    _retriedLevel = _level;
                    _phase = Phase::Done;
                    Report("level " + std::to_string(_level + 1) + " retried");
                } else if (Time::unscaledTime() - _endedAt > 4 || _retried) {
                    GoToNextLevel();
                }
            }
            break;
        case Phase::Done:
            HandleRewardCards();
            break;
    }
}

}  // namespace TarnGame
