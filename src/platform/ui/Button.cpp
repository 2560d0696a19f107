#include "platform/ui/Button.h"

namespace TarnEngine {

void Button::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace TarnEngine
