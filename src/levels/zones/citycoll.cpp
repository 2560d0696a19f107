/*
 * Routes the player's entry and exit into one call that gives three objects the same active state.
 */
#include "levels/zones/citycoll.h"

#include "levels/zones/PlayerZone.h"
#include "platform/core/GameObject.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

void citycoll::OnTriggerEnter(Collider* other) {
    if (IsPlayerCollider(other)) Show(true);
}

void citycoll::OnTriggerExit(Collider* other) {
    if (IsPlayerCollider(other)) Show(false);
}

void citycoll::Show(bool shown) {
    // Unset entries are skipped, so a zone can switch fewer than three objects.
    for (GameObject* go : {city, container, level})
        if (go) go->SetActive(shown);
}

}  // namespace TarnGame::Scenes
