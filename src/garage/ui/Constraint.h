#pragma once
// Base of unlock requirements: a subclass checks its condition in CheckRequirement() and
// invokes RequirementSatisfied when it holds.
#include "platform/core/Component.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnGame::UI {

class Constraint : public TarnEngine::Component {
public:
    TarnEngine::AuthoredEvent<> RequirementSatisfied;
    virtual void CheckRequirement() = 0;
};

}  // namespace TarnGame::UI
