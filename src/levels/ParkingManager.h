#pragma once
// The rules of one parking level: the level clock and its time limit, the finish (all volumes
// of the spot occupied at once, signalled by the chain's FinishPassed), stars from obstacle
// collisions, the record time, and the end of the level with its result window.
//
// Times are kept in whole milliseconds. The record ("Minutes"/"Seconds" + type + level) is the
// best time of a finish within the limit: it is written when there is none yet or when the new
// time is shorter, never for a finish after a time-out, and an untimed level records the time
// it took (it never stores 0:00).
//
// The live clock (_text) counts a timed level down and, on an untimed one (which has no
// clock to run), shows the time taken so far, counting up.
#include <memory>
#include <string>
#include <vector>

#include "flow/LevelType.h"
#include "levels/LevelParkingData.h"
#include "levels/LevelResultPopup.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class AudioClip;
class AudioSource;
class GameObject;
class MeshRenderer;
class Rigidbody;
class Text;
}  // namespace TarnEngine

namespace TarnGame {
class Tarn_CarController;
}

namespace TarnGame::Game {

class CheckpointManager;

class ParkingManager : public TarnEngine::ComponentT<ParkingManager> {
public:
    static constexpr const char* SpanTimeFormat = "mm\\:ss\\:fff";
    static constexpr long long CloseToEndMs = 10000;

    LevelType _levelType = LevelType::Parking;
    bool t1 = false, t2 = false, t3 = false, t0 = false, tFront = false, tBack = false;
    TarnEngine::Ref<Game::LevelResultPopup> LevelResultPopup;
    TarnEngine::Ref<TarnEngine::GameObject> FinishMenu, TimerCountMen, Controller, FailedMenu;
    // Shown when a timed level's clock runs out (the level goes on); hidden at its end.
    TarnEngine::Ref<TarnEngine::GameObject> TimeDownMenu;
    TarnEngine::Ref<CheckpointManager> _checkpointManager;
    TarnEngine::Ref<TarnEngine::Text> CountDownText;
    std::vector<TarnEngine::Ref<TarnEngine::Text>> CollistionCountText;
    int CollisionCount = 0;
    TarnEngine::Ref<TarnEngine::MeshRenderer> ParkRenderer;
    TarnEngine::Ref<TarnEngine::GameObject> Helper;
    TarnEngine::Ref<TarnEngine::AudioSource> AlarmSound;
    std::shared_ptr<TarnEngine::AudioClip> clipLost;
    bool timeLimit = false;
    TarnEngine::Ref<TarnEngine::Text> bestTime, currentTime, _text;
    int seconds = 59, minutes = 0;  // the limit
    TarnEngine::Ref<TarnEngine::Rigidbody> _carBody;
    TarnEngine::Color _closeToEndColor{1, 0, 0, 1};
    TarnEngine::Color _defaultCountdownColor{1, 1, 1, 1};
    int _levelId = 0;
    bool _levelStarted = false;
    std::string _minutesKey, _secondsKey, _starsKey;
    long long _span = 0;  // ms left on the level clock
    bool _timeFailed = false;
    TarnEngine::Ref<Tarn_CarController> _vehicle;
    TarnEngine::Ref<TarnEngine::AudioSource> As;
    double endTime = 0;
    bool isFinish = false, FinisheD = false, Score = false;
    // The hold countdown always reads 0, so it stays hidden.
    bool canLoadinnn = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Initialize(const LevelParkingData& levelData);
    void StartLevel();
    void CrossedFinish();
    void TimeFailed();
    void SuccessfullyFinish(int starsCount);
    void SaveStarsCount(int starsCount);
    void LevelFailed();
    void LockCarControls(bool isActive);
    void EndLevel();
    void SetLevelEndAudio(const std::shared_ptr<TarnEngine::AudioClip>& clip);

    bool AllFlags() const { return t0 && t1 && t2 && t3 && tFront && tBack; }
    long long LimitMs() const { return (static_cast<long long>(minutes) * 60 + seconds) * 1000; }
    long long ElapsedMs() const { return _elapsed; }
    // The stored record in whole seconds, -1 when there is none; whether the last end wrote it.
    long long RecordSeconds() const;
    bool NewRecord() const { return _newRecord; }
    bool TimedOut() const { return _timeFailed; }
    bool ClockRunning() const { return _clockRunning; }
    static std::string FormatSpan(long long ms);

private:
    TarnEngine::Routine StartLevelRoutine();
    void ClockStep();
    void FinishStep();
    void EndCheck();
    void MarkCompletion();
    void SubscribeFinish();
    void UnsubscribeFinish();
    void SetMarking(const TarnEngine::Color& c);

    bool _clockRunning = false;
    bool _newRecord = false;
    long long _elapsed = 0;  // ms since the start, scaled time
    long long _frameMs = 0;  // whole ms of this frame
    double _carry = 0;       // fraction of a ms left over from earlier frames
    TarnEngine::Ref<CheckpointManager> _finishSource;
    std::uint64_t _finishSub = 0;
};

}  // namespace TarnGame::Game
