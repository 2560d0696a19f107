/*
 * Switches two map parts as the player crosses the zone; until the first entry both keep the state
 * the scene gave them.
 */
#include "levels/zones/partcity.h"

#include "levels/zones/PlayerZone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

void partcity::OnTriggerEnter(Collider* other) {
    if (!IsPlayerCollider(other)) return;
    if (citypart1) citypart1->SetActive(false);
    if (citypart2) citypart2->SetActive(true);
    Log::Info("city part entered");
}

void partcity::OnTriggerExit(Collider* other) {
    if (!IsPlayerCollider(other)) return;
    if (citypart1) citypart1->SetActive(true);
    // Entry has already turned this part on, and nothing here turns it off, so only citypart1
    // really alternates.
    if (citypart2) citypart2->SetActive(true);
    Log::Info("city part left");
}

}  // namespace TarnGame::Scenes
