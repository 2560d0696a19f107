/*
 * Runs a level from setup to result. Initialize takes the limit and locks the car, and StartLevel
 * builds the save keys and, after a short wait, releases car and clock. Update then advances the
 * clock and looks at the finish flags that CrossedFinish raises; once all are up, EndCheck saves
 * the outcome, ends the level and shows the result. Initialize must come first on a timed level,
 * because it fills _span, and a clock starting at 0 times out on its first step.
 */
#include "levels/ParkingManager.h"

#include <cmath>
#include <cstdio>

#include "flow/LevelButtonState.h"
#include "flow/LevelUtils.h"
#include "flow/PrefsKeys.h"
#include "levels/CheckpointManager.h"
#include "levels/GameplayEvents.h"
#include "levels/SoundFactory.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
const char* ButtonStateName(Menu::ButtonStates s) {
    switch (s) {
        case Menu::ButtonStates::WatchToUnlock:
            return "WatchToUnlock";
        case Menu::ButtonStates::WatchToPlay:
            return "WatchToPlay";
        case Menu::ButtonStates::Unlocked:
            return "Unlocked";
    }
    return "Unknown";
}
void SetActive(const Ref<GameObject>& go, bool active) {
    if (GameObject* g = go.Get()) g->SetActive(active);
}
}  // namespace

// Negative spans show as zero, and minutes do not roll over into hours. For example, 83456 ms
// gives 1 minute, 23 seconds and 456 ms, so "01:23:456".
std::string ParkingManager::FormatSpan(long long ms) {
    if (ms < 0) ms = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%03lld", ms / 60000, (ms / 1000) % 60, ms % 1000);
    return buf;
}

// The chain may be swapped by Initialize; the subscription follows the current one.
void ParkingManager::OnEnable() {
    SubscribeFinish();
}
void ParkingManager::OnDisable() {
    UnsubscribeFinish();
}

void ParkingManager::SubscribeFinish() {
    UnsubscribeFinish();
    if (CheckpointManager* m = _checkpointManager.Get()) {
        _finishSource = m;
        _finishSub = m->FinishPassed.AddListener([this] { CrossedFinish(); });
    }
}

void ParkingManager::UnsubscribeFinish() {
    // The listener is removed from _finishSource, the chain it was added to, because
    // _checkpointManager may already point to another one.
    if (CheckpointManager* m = _finishSource.Get(); m && _finishSub)
        m->FinishPassed.RemoveListener(_finishSub);
    _finishSource.Reset();
    _finishSub = 0;
}

void ParkingManager::Initialize(const LevelParkingData& levelData) {
    timeLimit = levelData.TimeLimited;
    if (timeLimit) {
        minutes = levelData.Minutes;
        seconds = levelData.Seconds;
        if (levelData.CheckpointsHandler) _checkpointManager = levelData.CheckpointsHandler;
        if (levelData.ParkingPlace) ParkRenderer = levelData.ParkingPlace;
    }
    // While disabled nothing is subscribed here; OnEnable does it later with the chain chosen
    // above.
    if (isActiveAndEnabled()) SubscribeFinish();
    if (!_vehicle) {
        // The tagged player is preferred, with the car looked up through its parents; any car in
        // the scene is the fallback.
        if (GameObject* player = Runtime::Get().FindWithTag("Player"))
            _vehicle = player->GetComponentInParent<Tarn_CarController>();
        if (!_vehicle) _vehicle = Runtime::Get().FindObjectOfType<Tarn_CarController>();
    }
    if (Tarn_CarController* car = _vehicle.Get()) {
        _carBody = car->rigid();
        car->canControl = false;
    } else {
        Log::Error("ParkingManager on " + gameObject()->name + ": no player car in the scene");
    }
    // The default 0 minutes and 59 seconds give 59000 ms. An untimed level gets a value too, but
    // its clock and record use _elapsed instead.
    _span = LimitMs();
    if (Text* t = _text.Get()) {
        t->text = FormatSpan(timeLimit ? _span : 0);
        // Kept so that ClockStep can return to it after the near-end colour.
        _defaultCountdownColor = t->color;
    }
    SetActive(TimeDownMenu, false);
}

void ParkingManager::StartLevel() {
    StartRoutine(StartLevelRoutine());
}

Routine ParkingManager::StartLevelRoutine() {
    _levelId = LevelUtils::GetCurrentLevelIndex();
    _levelType = LevelUtils::GetCurrentLevelType();
    // Type and level together keep the records of equal level numbers in different types apart.
    // Until these keys are built, EndLevel and SaveStarsCount write nothing.
    const std::string suffix = LevelTypeName(_levelType) + std::to_string(_levelId);
    _minutesKey = std::string(PrefsKeys::Minutes) + suffix;
    _secondsKey = std::string(PrefsKeys::Seconds) + suffix;
    _starsKey = std::string(PrefsKeys::Star) + suffix;
    endTime = Time::time();
    if (Text* t = CountDownText.Get()) t->text = "0";
    if (!As) {
        AudioSource* a = gameObject()->AddComponent<AudioSource>();
        a->playOnAwake = false;
        a->loop = false;
        a->spatialBlend = 0;
        As = a;
    }
    co_await WaitForSeconds(0.03);
    // Update does nothing before this flag is set, so the wait costs the player no time.
    _levelStarted = true;
    _elapsed = 0;
    if (Tarn_CarController* car = _vehicle.Get()) car->canControl = true;
    _clockRunning = timeLimit;
}

void ParkingManager::Update() {
    if (!_levelStarted || FinisheD) return;
    // Whole milliseconds per frame, with the fraction carried to the next frame: truncating
    // each frame alone would slow the clock by up to a millisecond a frame (3 s a minute at
    // 60 fps).
    _carry += static_cast<double>(Time::deltaTime()) * 1000.0;
    // A frame of 16.7 ms counts 16 and carries 0.7; the next reaches 17.4, counts 17 and carries
    // 0.4. The tiny addition keeps a sum that rounding left just under a whole number from losing
    // a millisecond; the carry may then dip slightly below zero, which the next frame evens out.
    _frameMs = static_cast<long long>(std::floor(_carry + 1e-6));
    _carry -= static_cast<double>(_frameMs);
    _elapsed += _frameMs;
    // The clock goes first, so a time-out in this frame is already known when the finish is
    // judged.
    ClockStep();
    FinishStep();
}

void ParkingManager::ClockStep() {
    if (!timeLimit) {
        if (Text* t = _text.Get()) t->text = FormatSpan(_elapsed);
        return;
    }
    if (!_clockRunning) return;
    // Tested before the subtraction, so the time-out comes one frame after _span reaches 0. A
    // finish handled in the frame that brings it to 0 still counts as a success.
    if (_span <= 0) {
        TimeFailed();
        _clockRunning = false;
        return;
    }
    _span -= _frameMs;
    if (_span < 0) _span = 0;
    if (Text* t = _text.Get()) {
        t->color = _span <= CloseToEndMs ? _closeToEndColor : _defaultCountdownColor;
        t->text = FormatSpan(_span);
    }
}

// Marks the time-out without ending the level: FinisheD stays as it is, so Update keeps looking
// for the finish. A later finish then reports success as false and writes no record.
void ParkingManager::TimeFailed() {
    _timeFailed = true;
    if (Text* t = _text.Get()) t->text = "00:00:00";
    if (!FinisheD) SetActive(TimeDownMenu, true);
}

// Raises the flags for the next Update to act on. Nothing here lowers them again, so a finish
// signalled before the level has started is handled as soon as it has.
void ParkingManager::CrossedFinish() {
    t0 = t1 = t2 = t3 = tFront = tBack = true;
}

void ParkingManager::FinishStep() {
    if (AllFlags()) {
        isFinish = true;
        // Sets FinisheD, after which Update returns early; the green marking set next therefore
        // stays.
        EndCheck();
        SetMarking(Color(0, 1, 0, 1));
        return;
    }
    isFinish = false;
    SetActive(TimerCountMen, false);
    endTime = Time::time();
    if (Text* t = CountDownText.Get()) t->text = "0";
    SetMarking(Color(1, 1, 1, 1));
}

void ParkingManager::SetMarking(const Color& c) {
    if (MeshRenderer* r = ParkRenderer.Get())
        if (Material* m = r->material()) m->SetColor(c);
}

void ParkingManager::MarkCompletion() {
    auto* gate = Menu::LevelButtonState::Instance();
    // Without a LevelButtonState the level is treated as unlocked and its completion is saved.
    Menu::ButtonStates state = gate ? gate->_buttonStates : Menu::ButtonStates::Unlocked;
    switch (state) {
        case Menu::ButtonStates::WatchToPlay:
            // A level in this state leaves the completion data untouched.
            break;
        case Menu::ButtonStates::WatchToUnlock:
            LevelUtils::SetCurrentLevelCompleted();
            LevelUtils::SetPreviousLevelCompleted();  // writes nothing before the first level
            break;
        default:
            Log::Info(std::string("Level completed with ") + ButtonStateName(state));
            LevelUtils::SetCurrentLevelCompleted();
            break;
    }
}

void ParkingManager::EndCheck() {
    // Score makes the ending run once, so stars, completion and the ended event are not repeated.
    if (Score) return;
    MarkCompletion();
    FinisheD = true;
    Score = true;
    // No hits give 3 stars, one gives 2 and two give 1. From three hits on no star count is
    // written, so a stored one stays.
    if (CollisionCount < 3)
        SaveStarsCount(3 - CollisionCount);
    else
        SetLevelEndAudio(clipLost);
    // Comes before the window's Init, so the record, NewRecord and the final time text are settled
    // when the window reads them.
    EndLevel();
    const bool success = !_timeFailed;
    Log::Info(std::string("Level ended: ") + (success ? "parked" : "parked after the time ran out") + ", " +
              std::to_string(CollisionCount) + " hits");
    if (Game::LevelResultPopup* popup = LevelResultPopup.Get()) {
        // The outcome is handed over before the object becomes active, so the window never appears
        // without it.
        popup->Init(success);
        popup->gameObject()->SetActive(true);
    }
    SetActive(TimerCountMen, false);
    if (Text* t = CountDownText.Get()) t->gameObject()->SetActive(false);
    SetActive(Controller, false);
    SetActive(TimeDownMenu, false);
    // Sent last, when listeners can rely on the saved results and the final state of the menus.
    GameplayEvents::SendLevelEnded(success);
}

void ParkingManager::SuccessfullyFinish(int starsCount) {
    SaveStarsCount(starsCount);
    EndLevel();
}

void ParkingManager::SaveStarsCount(int starsCount) {
    if (_starsKey.empty()) return;  // the level never started
    PlayerPrefs::SetInt(_starsKey, starsCount);
}

void ParkingManager::LevelFailed() {
    SetLevelEndAudio(clipLost);
    EndLevel();
}

// True makes the body kinematic, so forces no longer move the car; false gives it back to the
// physics. It needs the body that Initialize stored.
void ParkingManager::LockCarControls(bool isActive) {
    if (Rigidbody* rb = _carBody.Get()) rb->SetIsKinematic(isActive);
}

void ParkingManager::EndLevel() {
    // A finish after the time ran out is no record; otherwise the record is the time taken,
    // kept only when it beats the stored one (compared in whole seconds, as stored).
    if (!_timeFailed && !_minutesKey.empty()) {
        // With a limit of 2:00 and 45500 ms left, 74500 ms were used. That is 74 whole seconds,
        // stored as 1 minute and 14 seconds.
        const long long used = timeLimit ? LimitMs() - _span : _elapsed;
        const long long usedSeconds = used / 1000;
        const bool hasRecord = PlayerPrefs::HasKey(_minutesKey) && PlayerPrefs::HasKey(_secondsKey);
        const long long stored = hasRecord
                                     ? static_cast<long long>(PlayerPrefs::GetFloat(_minutesKey, 0)) * 60 +
                                           static_cast<long long>(PlayerPrefs::GetFloat(_secondsKey, 0))
                                     : 0;
        // An equal time is no new record: against a stored 74, a run of 74.9 s also counts as 74
        // and changes nothing.
        if (!hasRecord || usedSeconds < stored) {
            PlayerPrefs::SetFloat(_minutesKey, static_cast<float>(usedSeconds / 60));
            PlayerPrefs::SetFloat(_secondsKey, static_cast<float>(usedSeconds % 60));
            _newRecord = true;
        }
    }
    // A timed level shows the time left here, although its record holds the time taken.
    if (Text* t = currentTime.Get()) t->text = FormatSpan(timeLimit ? _span : _elapsed);
    LockCarControls(true);
}

long long ParkingManager::RecordSeconds() const {
    // Both halves must exist, since a minute value alone is no usable time. The -1 keeps "no
    // record" apart from a record under one second, which reads as 0.
    if (_minutesKey.empty() || !PlayerPrefs::HasKey(_minutesKey) || !PlayerPrefs::HasKey(_secondsKey))
        return -1;
    return static_cast<long long>(PlayerPrefs::GetFloat(_minutesKey, 0)) * 60 +
           static_cast<long long>(PlayerPrefs::GetFloat(_secondsKey, 0));
}

void ParkingManager::SetLevelEndAudio(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    // The shared pool is preferred; the manager's own source, which StartLevelRoutine adds when
    // none is set, serves scenes without one.
    if (SoundFactory* pool = SoundFactory::Instance())
        pool->PlayAudio(clip, true);
    else if (AudioSource* a = As.Get()) {
        a->clip = clip;
        a->Play();
    }
}

}  // namespace TarnGame::Game
