#include "levels/stunts/CarBestDrift.h"

#include <algorithm>

#include "flow/PrefsKeys.h"
#include "levels/stunts/CarBestJump.h"
#include "levels/stunts/CarStuntSources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
int StoredCarIndex() { return PlayerPrefs::GetInt(std::string(PrefsKeys::CarIndex), 0); }
}  // namespace

void CarBestDrift::Awake() {
    if (carIndex < 0) carIndex = StoredCarIndex();
    _run.gainPerSecond = _bestGainSpeed;
    _run.endDelay = _driftDelay;
    _run.allTimeBest = PlayerPrefs::GetFloat(PrefsKeys::Indexed(BestDriftKey, carIndex), 0);
    _skid = gameObject()->GetComponentInChildren<CarStuntSources>();
    _jump = gameObject()->GetComponent<CarBestJump>();
}

void CarBestDrift::Update() {
    if (!_jump) _jump = gameObject()->GetComponent<CarBestJump>();
    Tick(_skid && _skid->IsSkidding(), Time::deltaTime());
}

void CarBestDrift::Tick(bool skidding, float dt) {
    const CarBestJump* jump = _jump.Get();
    const bool scoring = skidding && !(jump && jump->IsInAir());
    const StuntRun::Step s = _run.Tick(scoring, dt);
    if (s.beatNow) BeatedBestDrift.Raise(true);
    if (s.changed) OnDriftChanged.Raise(_run.score);
    if (!s.stopped) return;
    _bestThisRun = std::max(_bestThisRun, s.finalScore);
    if (s.newBest) PlayerPrefs::SetFloat(PrefsKeys::Indexed(BestDriftKey, carIndex), _run.allTimeBest);
    BeatedBestDrift.Raise(false);
    OnDriftStopped.Raise();
}

}  // namespace TarnGame::Game
