#pragma once
// An optional view straight down on the player's car for the last metres into a bay: the car
// stays in the middle of the picture with its nose toward the top. Off by default; Toggle()
// (the V key and the HUD's TOP button) switches it on and off. When on, its camera draws over
// the driving view (a higher depth), so the driving camera keeps tracking underneath and the
// switch back is seamless.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Camera;
}

namespace TarnGame {

class TopDownCamera : public TarnEngine::ComponentT<TopDownCamera> {
public:
    float height = 16;     // m above the car
    float ahead = 2;       // m the view centre leads the car
    float followRate = 6;  // 1/s: how fast the view catches up with the car
    float depth = 10;      // camera depth, above the driving camera's

    bool IsOn() const { return _on; }
    void SetOn(bool on);
    void Toggle() { SetOn(!_on); }

    void Awake() override;
    void Update() override;  // the V key
    void LateUpdate() override;

private:
    TarnEngine::Camera* Cam() const;
    bool _on = false;
    bool _placed = false;
};

}  // namespace TarnGame
