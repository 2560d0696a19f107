/*
 * Turns the player's entry and exit into one flag, which drives the city side and the airport in
 * opposite senses within the same call.
 */
#include "levels/zones/CitytoPort.h"

#include "levels/zones/PlayerZone.h"
#include "platform/core/GameObject.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

void CitytoPort::OnTriggerEnter(Collider* other) {
    if (IsPlayerCollider(other)) InPort(true);
}

void CitytoPort::OnTriggerExit(Collider* other) {
    if (IsPlayerCollider(other)) InPort(false);
}

void CitytoPort::InPort(bool inPort) {
    // Each pointer is tested alone, so an unset one does not stop the others from switching.
    if (city) city->SetActive(!inPort);
    if (traffic) traffic->SetActive(!inPort);
    if (airport) airport->SetActive(inPort);
}

}  // namespace TarnGame::Scenes
