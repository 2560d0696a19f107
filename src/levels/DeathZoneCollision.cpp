/*
 * Turns a trigger entry into the static death-zone event when the entered object carries
 * _deathZoneTag; null and other tags are ignored.
 */
#include "levels/DeathZoneCollision.h"

#include "levels/GameplayEvents.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace TarnGame::Game {

void DeathZoneCollision::OnTriggerEnter(TarnEngine::Collider* other) {
    if (other && other->gameObject()->CompareTag(_deathZoneTag)) GameplayEvents::SendDeathZoneEnter();
}

}  // namespace TarnGame::Game
