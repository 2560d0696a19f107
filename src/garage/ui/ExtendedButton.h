#pragma once
// A button that can switch itself off: after a click when DisableOnClick is set, or for a
// number of real seconds (the time scale does not slow that down).
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"

namespace TarnGame::UI {

class ExtendedButton : public TarnEngine::ComponentT<ExtendedButton, TarnEngine::Button> {
public:
    bool DisableOnClick = false;  // authored

    void Disable();
    // Not interactable now, interactable again `seconds` real seconds later (even if the
    // object was inactive meanwhile). A later call replaces the earlier deadline.
    void DisableForSeconds(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    TarnEngine::Routine ReenableAfter(double seconds);
    TarnEngine::ListenerId _disableListener = 0;
    TarnEngine::RoutineHandle _reenable;
    double _reenableAt = -1;  // real time, seconds; -1: none pending
};

}  // namespace TarnGame::UI
