#pragma once
// The shared test of the city's trigger zones: a collider counts as the player when it is
// tagged "Player" (the car's body collider; the nose and tail markers and traffic do not).
namespace TarnEngine {
class Collider;
}

namespace TarnGame::Scenes {

bool IsPlayerCollider(const TarnEngine::Collider* other);

}  // namespace TarnGame::Scenes
