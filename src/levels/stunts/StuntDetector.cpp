/*
 * Feeds each frame to a StuntRun and turns the step it returns into events and a stored best.
 * LoadBest has to run before Step, since it sets the key that a new best is written under.
 */
#include "levels/stunts/StuntDetector.h"

#include <algorithm>

#include "flow/PrefsKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void StuntDetector::LoadBest(std::string_view keyPrefix, float gainPerSecond, float endDelay) {
    if (carIndex < 0) carIndex = PlayerPrefs::GetInt(std::string(PrefsKeys::CarIndex), 0);
    _key = PrefsKeys::Indexed(keyPrefix, carIndex);
    _run.gainPerSecond = gainPerSecond;
    _run.endDelay = endDelay;
    _run.allTimeBest = PlayerPrefs::GetFloat(_key, 0);
}

void StuntDetector::Step(bool scoring, float dt) {
    const StuntRun::Step s = _run.Tick(scoring, dt);
    if (s.beatNow) bestBeaten.Raise(true);
    if (s.changed) scoreChanged.Raise(_run.score);
    if (!s.stopped) return;
    // Tick has already zeroed the run's score by now, so the final score comes from the step.
    _bestThisRun = std::max(_bestThisRun, s.finalScore);
    if (s.newBest) PlayerPrefs::SetFloat(_key, _run.allTimeBest);
    bestBeaten.Raise(false);
    stuntStopped.Raise();
}

}  // namespace TarnGame::Game
