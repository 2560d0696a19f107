#pragma once
// An obstacle (cone, barrier, parked car). A hit by the "Player" counts against the level,
// then the obstacle cools down for 3 s of game time (hits meanwhile do not count, and a paused
// game holds the cool-down). The fourth counted hit fails the level on the spot.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class AudioSource;
class Light;
struct Collision;
}  // namespace TarnEngine

namespace TarnGame::Game {

class ParkingManager;

class CollisionItem : public TarnEngine::ComponentT<CollisionItem> {
public:
    static constexpr float CoolDownSeconds = 3;
    static constexpr int AllowedCollisions = 3;

    TarnEngine::Ref<ParkingManager> triggerManager;
    bool CanCollid = false;  // cooling down

    void Start() override;
    void OnCollisionEnter(const TarnEngine::Collision& collision) override;

protected:
    virtual void OnCounted() {}

private:
    TarnEngine::Routine CoolDown();
};

// A parked car: also sounds its own alarm on a counted hit.
class CollisionItemCar : public TarnEngine::ComponentT<CollisionItemCar, CollisionItem> {
public:
    std::vector<TarnEngine::Ref<TarnEngine::Light>> AlarmLights;
    float AlarmDelay = 1;  // seconds between light toggles
    TarnEngine::Ref<TarnEngine::AudioSource> _audio;

    // Toggles the alarm lights every AlarmDelay seconds; nothing in a level starts it.
    TarnEngine::Routine Alarm();

protected:
    void OnCounted() override;
};

}  // namespace TarnGame::Game
