#pragma once
// Creates the player's stored car ("CarIndex" in the roster) at a spawn transform, as the
// registered, engine-running player vehicle, locked until the level frees it. The car is tagged
// "Player" and carries what the parking rules and the guide read: nose and tail markers
// ("Front"/"Back") and the two turn-signal lamps of a FlashLight. A death zone the car enters
// puts it back on the spawn transform, at rest.
#include <string>

#include "flow/PrefsKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Transform;
}
namespace TarnGame {
class Tarn_CarController;
}

namespace TarnGame::Game {

class StoredCarSpawner : public TarnEngine::ComponentT<StoredCarSpawner> {
public:
    static constexpr const char* CarIndexKey = PrefsKeys::CarIndex.data();

    TarnEngine::Transform* _spawnTransform = nullptr;  // where the car is placed
    // The level needs a car that can tow: when the stored car has no tow ball, this car file
    // (a path) is lent instead. Empty: the stored car always drives.
    std::string towCarFile;

    void SetSpawnTransform(TarnEngine::Transform* t) { _spawnTransform = t; }
    // Null (and logged) when there is no spawn transform or the car could not be built. A
    // stored index outside the roster is logged and the first car drives.
    Tarn_CarController* SpawnCar();

    // A death zone puts the spawned car back on the spawn transform, at rest.
    void Awake() override;
    void OnDestroy() override;
    void ReturnCarToSpawn();

private:
    TarnEngine::Ref<Tarn_CarController> _car;
    TarnEngine::SubscriptionId _deathZone = 0;
};

}  // namespace TarnGame::Game
