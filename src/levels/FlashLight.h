#pragma once
// The car's turn-signal guide: blinks the lamp nearer to the next checkpoint (0.47 s dark,
// 0.47 s lit) and keeps the other one dark. Element 0 of flashLights is the left lamp,
// element 1 the right.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class GameObject;
class Light;
class Transform;
}  // namespace TarnEngine

namespace TarnGame::Game {

class FlashLight : public TarnEngine::ComponentT<FlashLight> {
public:
    std::vector<TarnEngine::Ref<TarnEngine::Light>> flashLights;
    float distanceRight = 0, distanceLeft = 0;  // metres from each lamp to the target
    TarnEngine::Transform* tLeft = nullptr;
    TarnEngine::Transform* tRight = nullptr;
    TarnEngine::Ref<TarnEngine::GameObject> targetOwner;  // keeps tTarget from dangling
    TarnEngine::Transform* tTarget = nullptr;
    float flashTime = 0.47f;                        // seconds per half period
    static constexpr float EqualTolerance = 0.05f;  // m: closer than this counts as equal
    bool isActive = true;
    bool fRight = false, fLeft = false;

    void SetTarget(TarnEngine::Transform* newTarget);
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    TarnEngine::Routine TakeLamps();
    TarnEngine::Routine Flashing(int lamp);
    void StartSide(int lamp);
    void StopBoth();
    void SetIntensity(int lamp, float value);
    TarnEngine::Transform* Target() const;

    TarnEngine::RoutineHandle _leftFlashing, _rightFlashing;  // "LeftFlashing", "RightFlashing"
    bool _cancelled = false;  // "Cancel" (both stopped on a tie) is logged once per target
};

}  // namespace TarnGame::Game
