#pragma once
// An old-style trailer for the simple car: the trailer model with a Trailer component and, at its
// coupler, the one-shot TrailerConnection that waits for the car's "Connect_Trigger". Until then
// its hitch joint holds the coupler where it stands; the support legs are left behind in the yard
// as a stand. Its lamps glow with their lights, so the car's brake and reverse lamps show on it
// once hitched.
#include "platform/core/Math.h"

namespace TarnEngine {
class GameObject;
class Transform;
}  // namespace TarnEngine
namespace TarnGame {
struct TrailerSetup;
}
namespace TarnGame::Game {
class Trailer;
}

namespace TarnGame::Scenes {

// `position` (world) is the ground point under the body's middle; the trailer and its stand are
// made under `parent`.
Game::Trailer* BuildYardTrailer(const TrailerSetup& setup, const TarnEngine::Vec3& position,
                                const TarnEngine::Quat& rotation, TarnEngine::Transform* parent);
// The car's half of the hitch: a small trigger named "Connect_Trigger" at `local` in car space.
TarnEngine::GameObject* AddConnectTrigger(TarnEngine::GameObject* car, const TarnEngine::Vec3& local);

}  // namespace TarnGame::Scenes
