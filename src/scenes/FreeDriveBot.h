#pragma once
// The bot's stage in the free-drive scene: on the legacy car's on-screen hooks it waits for the
// landing, drives up through the gears, throws a handbrake turn until the tyres skid, sounds the
// horn, brakes to a stop and reports each step:
//   autoplay: free drive landed
//   autoplay: free drive 42 km/h in gear 2
//   autoplay: free drive skid marks 2
//   autoplay: free drive horn sounded
//   autoplay: free drive stopped
//   autoplay: free drive done
// A step that does not happen within StepSeconds is reported as "free drive stuck at <step>"
// and the run ends there.
#include <string>

#include "platform/core/Component.h"

namespace TarnGame {

class FreeDriveBot : public TarnEngine::ComponentT<FreeDriveBot> {
public:
    static constexpr double StepSeconds = 25;  // scaled seconds a step may take
    static constexpr float CruiseSpeed = 42;   // km/h before the turn

    bool finished() const { return _step == Step::Done; }

    void Update() override;

private:
    enum class Step { Land, Accelerate, Skid, Horn, Stop, Done };
    void Next(Step s);
    void Finish(const std::string& stuckAt);

    Step _step = Step::Land;
    double _since = 0;  // scaled seconds when the step began
    bool _begun = false;
};

}  // namespace TarnGame
