/*
 * Relays a click, if enabled and interactable, to AnyClicked, then onClick.
 */
#include "platform/ui/Button.h"

namespace TarnEngine {

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    AnyClicked.Raise(this);
    onClick.Invoke();
}

}  // namespace TarnEngine
