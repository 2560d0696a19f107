/*
 * Writes a chain's progress into a text label. Init subscribes to the manager's event and shows
 * zero, and later passes redraw the label until OnDisable drops the subscription; Init must then
 * run again for the label to follow the chain.
 */
#include "levels/CheckpointsCounterPresenter.h"

#include "flow/LevelUtils.h"
#include "levels/CheckpointManager.h"
#include "platform/core/Format.h"
#include "platform/ui/Text.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void CheckpointsCounterPresenter::Init(CheckpointManager* checkpointManager) {
    // Must come before the manager is replaced, because the old subscription is removed through
    // the stored reference.
    Unsubscribe();
    _checkpointManager = checkpointManager;
    _levelId = LevelUtils::GetCurrentLevelIndex();
    _maxCheckpoints = checkpointManager ? checkpointManager->CheckpointsAmount() : 0;
    if (checkpointManager) _sub = checkpointManager->CheckpointPassed.Subscribe([this](int k) { Show(k); });
    Show(0);
}

void CheckpointsCounterPresenter::Show(int passed) {
    if (Text* t = _checkpointsText.Get()) t->text = Format(_checkpointsFormat, passed, _maxCheckpoints);
}

void CheckpointsCounterPresenter::Unsubscribe() {
    if (CheckpointManager* m = _checkpointManager.Get(); m && _sub) m->CheckpointPassed.Unsubscribe(_sub);
    _sub = 0;
}

void CheckpointsCounterPresenter::OnDisable() {
    Unsubscribe();
}

}  // namespace TarnGame::Game
