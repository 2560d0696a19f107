#include "garage/ui/ExtendedButton.h"

#include "platform/core/Time.h"

namespace TarnGame::UI {
using namespace TarnEngine;

void ExtendedButton::Disable() {
    SetInteractable(false);
}

void ExtendedButton::DisableForSeconds(float seconds) {
    SetInteractable(false);
    _reenableAt = Time::realtimeSinceStartup() + (seconds > 0 ? seconds : 0);
    _reenable.Stop();
    if (isActiveAndEnabled()) _reenable = StartRoutine(ReenableAfter(seconds));
}

Routine ExtendedButton::ReenableAfter(double seconds) {
    co_await WaitForSecondsRealtime(seconds);
    _reenableAt = -1;
    SetInteractable(true);
}

void ExtendedButton::OnEnable() {
    Button::OnEnable();
    // One listener however often the button is enabled: Disable is idempotent, a growing
    // list of copies is not useful.
    if (DisableOnClick && _disableListener == 0)
        _disableListener = onClick.AddListener([this] { Disable(); });
    if (_reenableAt >= 0) {
        // The wait stopped while the object was inactive: honour the original deadline.
        double left = _reenableAt - Time::realtimeSinceStartup();
        if (left <= 0) {
            _reenableAt = -1;
            SetInteractable(true);
        } else {
            _reenable.Stop();
            _reenable = StartRoutine(ReenableAfter(left));
        }
    }
}

void ExtendedButton::OnDisable() {
    Button::OnDisable();
}

}  // namespace TarnGame::UI
