#pragma once
// The bot's stage in the free-drive scene: on the legacy car's on-screen hooks it waits for the
// landing, drives up through the gears, throws a handbrake turn until the tyres skid, sounds the
// horn and brakes to a stop; then it drives to the trailer yard, lines up in front of the nearest
// trailer, backs onto its coupler, tows it a few metres and presses CAMERA. Each step is reported:
//   autoplay: free drive landed
//   autoplay: free drive 42 km/h in gear 2
//   autoplay: free drive skid marks 2
//   autoplay: free drive horn sounded
//   autoplay: free drive stopped
//   autoplay: free drive trailer attached      (backed onto the nearest yard trailer)
//   autoplay: free drive towed 6 m
//   autoplay: free drive camera 1               (the CAMERA button, once)
//   autoplay: free drive done
// A step that does not happen within StepSeconds is reported as "free drive stuck at <step>"
// and the run ends there.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame {

class FreeDriveBot : public TarnEngine::ComponentT<FreeDriveBot> {
public:
    static constexpr double StepSeconds = 25;  // scaled seconds a step may take
    static constexpr float CruiseSpeed = 42;   // km/h before the turn
    static constexpr float YardSpeed = 18;     // km/h on the way to the trailer
    static constexpr float BackingSpeed = 5;   // km/h backing onto it

    bool finished() const { return _step == Step::Done; }

    void Update() override;

private:
    enum class Step { Land, Accelerate, Skid, Horn, Stop, ToYard, Turn, Back, Tow, Camera, Done };
    void Next(Step s);
    void Finish(const std::string& stuckAt);
    // The yard's legs: in line ahead of the nearest trailer's coupler, then back onto it.
    bool PickTrailer();
    void Steer(const TarnEngine::Vec3& target, bool backing);
    void Cruise(float kmh, bool backing);

    Step _step = Step::Land;
    TarnEngine::Vec3 _coupler{0}, _axis{0, 0, 1};  // the trailer's coupler and its heading
    TarnEngine::Vec3 _towStart{0};
    TarnEngine::Ref<TarnEngine::GameObject> _trailer;
    double _since = 0;  // scaled seconds when the step began
    bool _begun = false;
    float _steer = 0;  // -1..1 on the touch steering axis while the bot steers
};

}  // namespace TarnGame
