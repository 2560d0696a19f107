/*
 * Tells whether the player's car entered a pickup's trigger, then pays out coins or dollars, tells
 * the scene's hub and hides the pickup.
 */
#include "levels/pickups/Collectable.h"

#include "garage/CurrencyEvents.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame::Game {
using namespace TarnEngine;

bool Collectable::IsPlayerCar(const Collider* other) {
    // The body collider only: the nose and tail markers would count the car three times.
    if (!other || other->gameObject()->tag != "Player") return false;
    GameObject* root = other->transform()->root()->gameObject();
    return root->tag == "Player" && root->GetComponent<Tarn_CarController>();
}

void Collectable::OnTriggerEnter(Collider* other) {
    if (!IsPlayerCar(other)) return;
    _interacted.Invoke();
    Collect();
}

void Collectable::Hide() {
    if (GameplayEvents* hub = GameplayEvents::Instance()) hub->EmitSound(_collectSound);
    // Any authored reaction or listener replaces the deactivation, so it has to take the pickup
    // out of play itself.
    if (_hide.AuthoredCount() + _hide.ListenerCount() > 0)
        _hide.Invoke();
    else
        gameObject()->SetActive(false);
}

void Coin::Collect() {
    // The currency event goes out even without a hub; the hub call serves scene listeners such as
    // the coin counter.
    Menu::CurrencyEvents::SendCoinsAdded(Amount);
    if (GameplayEvents* hub = GameplayEvents::Instance()) hub->SendCoinCollected();
    Hide();
}

void Dollar::Collect() {
    Menu::CurrencyEvents::SendDollarsAdded(Amount);
    if (GameplayEvents* hub = GameplayEvents::Instance()) hub->SendDollarsCollected(Amount);
    Hide();
}

}  // namespace TarnGame::Game
