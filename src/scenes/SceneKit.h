#pragma once
// Pieces every routed scene shares: the router with its animated transition (a full-screen
// fade and a loading bar), a camera and a sun, and a caption canvas.
#include <string>

#include "platform/core/Math.h"

namespace TarnEngine {
class Canvas;
class Light;
class Camera;
class GameObject;
}  // namespace TarnEngine
namespace TarnGame {
class Tarn_Camera;
}
namespace TarnGame::Scenes {
class SceneLoader;
class SceneTransition;
}  // namespace TarnGame::Scenes

namespace TarnGame::SceneKit {

struct Flow {
    Scenes::SceneLoader* loader = nullptr;
    Scenes::SceneTransition* transition = nullptr;
    TarnEngine::GameObject* object = nullptr;
};

// "Flow": SceneLoader + SceneTransition; the transition's canvas fades to black on closing
// (0.4 s, real time, so a switch from the pause menu never stalls), shows a loading bar while
// the next scene builds, and fades in again in the next scene.
Flow AddFlow();

// A perspective camera tagged MainCamera, looking from `position` at `target`.
TarnEngine::Camera* AddCamera(const TarnEngine::Vec3& position, const TarnEngine::Vec3& target,
                              float fov = 50);
// The driving rig of a level: the vehicle registry (made first, so it hears of the camera), a
// roadside and a cinematic rig to cycle through, and "Driving Camera" with its "Main Camera"
// (tagged MainCamera, with the audio listener) that the registry points at the player's car.
// `position` is where the rig waits until a car is registered.
Tarn_Camera* AddDrivingCamera(const TarnEngine::Vec3& position, const TarnEngine::Vec3& fixedRigPosition);
// Sky, fog and a shadow-casting sun (object "Sun") in the house style; distances in metres.
TarnEngine::Light* AddDaylight(float fogStart = 40, float fogEnd = 160, float shadowDistance = 30);
// A clear night: dark sky and fog, a dim moon (object "Moon") and little ambient light, so
// lamps light the ground.
TarnEngine::Light* AddNight(float fogStart = 30, float fogEnd = 140);
// A drive-through repair station: a green pad of width × length (m) centred on `centre`, two
// posts and a sign bar over it, and the trigger volume with Tarn_RepairStation.
TarnEngine::GameObject* AddRepairStation(const TarnEngine::Vec3& centre, float yaw, float width,
                                         float length);
// A screen canvas for the scene's own UI.
TarnEngine::Canvas* AddCanvas(const std::string& name, int sortingOrder = 0);

}  // namespace TarnGame::SceneKit
