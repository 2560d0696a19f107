/*
 * Walks a list of checkpoints in order, with one index and one subscription as its state. Start
 * shows the first checkpoint and hides the others; a pass then moves the index, the subscription
 * and the guide on to the next one. When the index reaches the size of the list, FinishPassed is
 * raised instead.
 */
#include "levels/CheckpointManager.h"

#include "levels/FlashLight.h"
#include "levels/SoundFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace TarnGame::Game {
using namespace TarnEngine;

CheckpointChecker* CheckpointManager::NextTarget() const {
    if (!CheckpointsRemains()) return nullptr;
    return _checkpoints[static_cast<size_t>(_currentCheckpoint)].Get();
}

void CheckpointManager::Start() {
    if (_checkpoints.empty()) {
        Log::Error("CheckpointManager on " + gameObject()->name +
                   " has no checkpoints; the chain cannot start");
        return;
    }
    StartRoutine(StartChain());
}

Routine CheckpointManager::StartChain() {
    for (size_t i = 1; i < _checkpoints.size(); ++i)
        if (CheckpointChecker* c = _checkpoints[i].Get()) c->gameObject()->SetActive(false);
    ActivateCheckpoint(_checkpoints[0].Get());
    // Waiting for the end of the frame lets a player that is created or activated during this
    // frame still be found by its tag.
    co_await EndOfFrame();
    if (!_flashLight)
        if (GameObject* player = Runtime::Get().FindWithTag("Player"))
            _flashLight = player->GetComponentInChildren<FlashLight>();
    AimGuide();
}

void CheckpointManager::ActivateCheckpoint(CheckpointChecker* checkpoint) {
    // The old subscription goes before the null check, so at most one gate can advance the chain,
    // and none can once a checkpoint is missing.
    Unsubscribe();
    if (!checkpoint) {
        Log::Error("CheckpointManager on " + gameObject()->name + ": checkpoint " +
                   std::to_string(_currentCheckpoint) + " is missing; the chain stops here");
        return;
    }
    checkpoint->gameObject()->SetActive(true);
    _listening = checkpoint;
    _sub = checkpoint->CheckpointPassed.Subscribe([this] { NextCheckpoint(); });
}

void CheckpointManager::NextCheckpoint() {
    if (!CheckpointsRemains()) return;
    Unsubscribe();
    // Advanced before the event, so listeners receive the number passed: in a chain of 3 the first
    // pass raises 1, and the last raises 3 with no checkpoint remaining.
    ++_currentCheckpoint;
    CheckpointPassed.Raise(_currentCheckpoint);
    if (CheckpointsRemains()) {
        _checkpointPassed.Invoke();
        ActivateCheckpoint(_checkpoints[static_cast<size_t>(_currentCheckpoint)].Get());
        AimGuide();
    } else {
        FinishPassed.Invoke();
    }
}

void CheckpointManager::AimGuide() {
    FlashLight* guide = _flashLight.Get();
    if (!guide) return;
    CheckpointChecker* next = NextTarget();
    guide->SetTarget(next ? next->transform() : nullptr);
}

void CheckpointManager::PlayCheckpointSound(const std::shared_ptr<AudioClip>& clip) {
    if (SoundFactory* pool = SoundFactory::Instance()) pool->PlayAudio(clip, !CheckpointsRemains());
}

void CheckpointManager::Unsubscribe() {
    if (CheckpointChecker* c = _listening.Get(); c && _sub) c->CheckpointPassed.Unsubscribe(_sub);
    _sub = 0;
    _listening.Reset();
}

void CheckpointManager::OnDestroy() {
    Unsubscribe();
}

}  // namespace TarnGame::Game
