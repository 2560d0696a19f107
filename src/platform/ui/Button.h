#pragma once
// A clickable widget: onClick runs on a click (press and release on it, without a drag in
// between) while it is active and interactable.
#include "platform/core/Event.h"
#include "platform/ui/AuthoredEvent.h"
#include "platform/ui/Selectable.h"

namespace TarnEngine {

class Button : public ComponentT<Button, Selectable>, public IPointerClickHandler {
public:
    AuthoredEvent<> onClick;
    // Every button's click, just before its own actions run (the UI's click sound listens).
    static inline Event<Button*> AnyClicked;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace TarnEngine
