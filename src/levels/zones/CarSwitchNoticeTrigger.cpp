/*
 * Both trigger callbacks go through the same player test and then set the notice's active state
 * directly, with no state kept between them.
 */
#include "levels/zones/CarSwitchNoticeTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

bool CarSwitchNoticeTrigger::IsPlayer(const Collider* other) {
    // The root's tag counts too: a "Player" collider parented under an untagged root is ignored.
    // Null fails first, before anything is read from it.
    return other && other->gameObject()->tag == Tag && other->transform()->root()->gameObject()->tag == Tag;
}

void CarSwitchNoticeTrigger::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other)) return;
    Log::Info(" " + other->gameObject()->name + " + " + other->gameObject()->tag + " triggered");
    if (carSwitchNotice) carSwitchNotice->SetActive(true);
}

void CarSwitchNoticeTrigger::OnTriggerExit(Collider* other) {
    if (IsPlayer(other) && carSwitchNotice) carSwitchNotice->SetActive(false);
}

}  // namespace TarnGame::Scenes
