/*
 * Turns a level offer from the event bus into a panel that loads the level unless the player
 * declines in time. ActivatePrompt stores the offer and shows the panel; OnEnable starts Begin,
 * which waits and then hands over to the countdown. Its end leads through OnCountdownFinished to
 * LoadLevel, while a decline goes back over the bus to HidePrompt. Both ways out stop whatever
 * _running holds.
 */
#include "levels/LevelPopUpPrompt.h"

#include <algorithm>

#include "ads/FuelGauge.h"
#include "analytics/LevelNoticeAnalytics.h"
#include "flow/InterstitialAds.h"
#include "flow/LevelType.h"
#include "flow/LevelUtils.h"
#include "flow/SceneEvents.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

void LevelPopUpPrompt::Awake() {
    if (!_panel) _panel = gameObject();
    Subscribe();
    Show(false);
}

void LevelPopUpPrompt::OnDestroy() {
    Unsubscribe();
}

// The handlers capture a bare this, so OnDestroy has to unsubscribe them. A subclass that
// overrides this must override Unsubscribe to match.
void LevelPopUpPrompt::Subscribe() {
    _promptSub = SceneEvents::LevelPrompt.Subscribe(
        [this](const std::string& type, Transform* spawn, int level, int reward, SceneEvents::Callback cb,
               const std::string& hash) { ActivatePrompt(type, spawn, level, reward, std::move(cb), hash); });
    _hideSub = SceneEvents::HideLevelPrompt.Subscribe([this] { HidePrompt(); });
}

void LevelPopUpPrompt::Unsubscribe() {
    SceneEvents::LevelPrompt.Unsubscribe(_promptSub);
    SceneEvents::HideLevelPrompt.Unsubscribe(_hideSub);
}

bool LevelPopUpPrompt::Shown() const {
    return _panel && _panel->activeSelf();
}

void LevelPopUpPrompt::Show(bool shown) {
    if (_panel) _panel->SetActive(shown);
}

// A newer offer overwrites the stored one, and its callback replaces the old one without running
// it.
void LevelPopUpPrompt::ActivatePrompt(const std::string& levelType, Transform* carPosition, int level,
                                      int reward, std::function<void()> callback,
                                      const std::string& levelHash) {
    if (auto* a = _levelNoticeAnalytics.Get()) a->SendEventLevelNoticeTriggered(level);
    _carPosition = carPosition;
    _level = level;
    _callback = std::move(callback);
    _levelHash = levelHash;
    if (Text* t = _levelType.Get()) t->text = levelType;
    if (Text* t = _levelReward.Get()) t->text = FormatNumber(reward, "#,###");
    Show(true);
}

void LevelPopUpPrompt::OnEnable() {
    _running = StartRoutine(Begin());
}

Routine LevelPopUpPrompt::Begin() {
    // Draws a full gauge before the delay, so the last offer's level does not linger on it.
    OnProgressChanged(_secondsInterval);
    co_await WaitForSecondsRealtime(_initialDelay);
    // Reusing _running lets HidePrompt stop the offer in either stage, the initial delay or the
    // countdown.
    _running = _countdown.StartCountdown(
        this, _secondsInterval, [this](int s) { OnProgressChanged(s); }, [this] { OnCountdownFinished(); });
}

void LevelPopUpPrompt::HidePrompt() {
    _running.Stop();
    Show(false);
}

void LevelPopUpPrompt::OnProgressChanged(int seconds) {
    Ads::ShowFuelGauge(Ads::FuelGaugeViewOf(*this, Color(0, 0, 1, 1)),
                       seconds);  // the offer's ad line is blue
}

void LevelPopUpPrompt::DisplayAdWarn(int seconds) {
    // The warning line alone, as the gauge shows it.
    Ads::FuelGaugeView v;
    v.warnText = _adWarnText.Get();
    v.warn = _secondsToDisplayWarn;
    v.adWarn = _secondsToDisplayAdWarn;
    v.lowFuelTemplate = &_lowFuelWarnTemplate;
    v.adWarnTemplate = &_adWarnTemplate;
    v.adWarnColour = Color(0, 0, 1, 1);
    Ads::ShowFuelGauge(v, seconds);
}

void LevelPopUpPrompt::OnCountdownFinished() {
    // Sent here and not in LoadLevel, so a direct LoadLevel call reports no acceptance.
    if (auto* a = _levelNoticeAnalytics.Get()) a->SendEventAcceptOfferTriggered();
    LoadLevel();
}

void LevelPopUpPrompt::LoadLevel() {
    if (_callback) _callback();
    // City levels keep their own type, so their stars and completion never land on the
    // level type last chosen in the garage.
    Game::LevelUtils::SetCurrentLevelWithType(LevelType::Career, _level);
    // Without a spawn transform the pose keeps its default value and the load request still goes
    // out.
    PositionPair pose;
    if (_carPosition) pose = std::make_pair(_carPosition->position(), _carPosition->eulerAngles());
    SceneEvents::SendLoadLevelsNew(pose, _loadMode, _levelHash);
    HidePrompt();
    Vec3 p = _carPosition ? _carPosition->position() : Vec3(0);
    Log::Info("car position in level prompt (" + ToInvariant(p.x) + ", " + ToInvariant(p.y) + ", " +
              ToInvariant(p.z) + ")");
}

// Declines the offer; nothing here starts a new countdown. Hiding goes through the bus, so it
// reaches HidePrompt by way of the subscription, even when there is no ad object to ask.
void LevelPopUpPrompt::RestartCountdown() {
    if (auto* ads = InterstitialAds::Current()) ads->TryShowInterstitial({});
    if (auto* a = _levelNoticeAnalytics.Get()) a->SendEventDenyOfferTriggered();
    SceneEvents::SendHideLevelPrompt();
}

}  // namespace TarnGame::Scenes
