#pragma once
// A pickup with a trigger volume. The player's car driving through (its "Player" body collider
// under a root tagged "Player" carrying a Tarn_CarController; traffic collects nothing) raises _interacted,
// then Collect(). Hiding emits _collectSound through the scene's GameplayEvents hub, then raises _hide; with
// no _hide reaction authored the pickup's object is deactivated, so it is collected once a visit.
#include "levels/GameplayEvents.h"
#include "platform/core/Component.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnGame::Game {

class Collectable : public TarnEngine::Component {
public:
    int Amount = 1;
    TarnEngine::AuthoredEvent<> _interacted;
    TarnEngine::AuthoredEvent<> _hide;
    AudioData _collectSound;

    virtual void Collect() = 0;

    void OnTriggerEnter(TarnEngine::Collider* other) override;
    // Whether the collider belongs to the player's car.
    static bool IsPlayerCar(const TarnEngine::Collider* other);

protected:
    void Hide();
};

class Coin : public TarnEngine::ComponentT<Coin, Collectable> {
public:
    void Collect() override;
};

class Dollar : public TarnEngine::ComponentT<Dollar, Collectable> {
public:
    void Collect() override;
};

}  // namespace TarnGame::Game
