/*
 * Tests the tag of the collider's own object, not its root's; null counts as not the player.
 */
#include "levels/zones/PlayerZone.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace TarnGame::Scenes {

bool IsPlayerCollider(const TarnEngine::Collider* other) {
    return other && other->gameObject()->tag == "Player";
}

}  // namespace TarnGame::Scenes
