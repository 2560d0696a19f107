// Where the two stunt labels find their detector: the one authored, else the player car's.
#include "levels/stunts/CarBestDrift.h"
#include "levels/stunts/CarBestJump.h"
#include "levels/stunts/DriftText.h"
#include "levels/stunts/JumpText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
template <typename Detector>
Detector* OnPlayer() {
    GameObject* player = Runtime::Get().FindWithTag("Player");
    return player ? player->GetComponentInParent<Detector>() : nullptr;
}
}  // namespace

StuntDetector* DriftText::FindDetector() const {
    return _drift ? _drift.Get() : OnPlayer<CarBestDrift>();
}
StuntDetector* JumpText::FindDetector() const {
    return _jump ? _jump.Get() : OnPlayer<CarBestJump>();
}

}  // namespace TarnGame::Game
