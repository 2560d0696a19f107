#pragma once
// The player-car spawner of every driving scene: creates the stored car ("CarIndex" in the
// roster) at a spawn transform, as the registered, engine-running player vehicle (locked until
// the level frees it). The car is tagged "Player" and carries what the parking rules and the
// guide read: nose and tail markers ("Front"/"Back") and the two turn-signal lamps of a
// FlashLight. A death zone the car enters puts it back on the spawn transform, at rest, and
// shows _levelfailed.
//
// On creation (unless a StateSetter on the object or a parent names another game state) it
// spawns at once when it already has a spawn transform; a scene whose spawn point is chosen
// later (LevelsSetup) calls SpawnCar itself. Spawning is idempotent: a second call hands back
// the car already spawned, so the creation order of the two never makes two cars.
//
// A switched car (CarSwitchData) starts at the stored switch pose only where _honourSwitch is
// set (the city's free roam): a level's own spawn point is never moved to city coordinates.
#include <string>

#include "flow/PrefsKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace TarnEngine
namespace TarnGame {
class Tarn_CarController;
}

namespace TarnGame::Game {

class InstantiateCar : public TarnEngine::ComponentT<InstantiateCar> {
public:
    static constexpr const char* ModeName = PrefsKeys::CurrentScene.data();
    static constexpr const char* CustomPosition = PrefsKeys::CustomPosition.data();
    static constexpr const char* CarIndexKey = PrefsKeys::CarIndex.data();
    static constexpr const char* Position = PrefsKeys::PlayerPosition.data();
    static constexpr const char* Rotation = PrefsKeys::PlayerRotation.data();

    TarnEngine::Transform* _spawnTransform = nullptr;  // where the car is placed
    TarnEngine::GameObject* _levelfailed = nullptr;    // shown on a death-zone respawn, or none
    bool _honourSwitch = false;                        // a pending car switch may move the spawn
    // The level needs a car that can tow: when the stored car has no tow ball, this car file
    // (a path) is lent instead. Empty: the stored car always drives.
    std::string towCarFile;

    void SetSpawnTransform(TarnEngine::Transform* t) { _spawnTransform = t; }
    // Null (and logged) when there is no spawn transform or the car could not be built. A
    // stored index outside the roster is logged and the first car drives.
    Tarn_CarController* SpawnCar();
    Tarn_CarController* SpawnedCar() const { return _car.Get(); }
    bool carSpawned() const { return _carSpawned; }

    void Awake() override;
    void OnDestroy() override;
    // A death zone: the car back on the spawn transform, at rest, and the notice shown.
    void RespawnCar();
    // The car back on the spawn transform, at rest, without the notice.
    void ReturnCarToSpawn();
    void ResetVelocity();

private:
    TarnEngine::Ref<Tarn_CarController> _car;
    TarnEngine::Ref<TarnEngine::Rigidbody> _spawnedCar;
    bool _carSpawned = false;
    TarnEngine::SubscriptionId _deathZone = 0;
};

}  // namespace TarnGame::Game
