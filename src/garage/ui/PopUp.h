#pragma once
// Base of the garage's pop-up windows: showing one activates its object, hiding deactivates
// it. Subclasses subscribe these to the bus events that ask for them.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace TarnGame::UI {

class PopUp : public TarnEngine::Component {
public:
    virtual void EnablePopUp() { gameObject()->SetActive(true); }
    virtual void DisablePopUp() { gameObject()->SetActive(false); }
};

}  // namespace TarnGame::UI
