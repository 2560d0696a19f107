/*
 * Swaps its own window for the next one after a delay, in a routine that Start launches.
 */
#include "levels/ui/LoadNextWindowDelay.h"

#include "platform/core/GameObject.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void LoadNextWindowDelay::Start() {
    StartRoutine(Delay());
}

Routine LoadNextWindowDelay::Delay() {
    co_await WaitForSeconds(_timeTiWait);
    // Read before its own object is hidden.
    GameObject* next = _nextPopUp.Get();
    gameObject()->SetActive(false);
    if (next) next->SetActive(true);
}

}  // namespace TarnGame::Game
