/*
 * Hides and shows the bar as the type-of-race window opens and closes, and manages the state of
 * its button slots. Slot operations first resolve the name through Slot, so an unknown name is
 * logged and otherwise ignored. Ready state has no field of its own: it lives in the slot's Dot
 * child, which SetReady toggles and IsReady reads.
 */
#include "garage/menu/Downbar.h"

#include "garage/menu/MenuUIEvents.h"
#include "garage/ui/PulseAnimation.h"
#include "garage/ui/ShakeUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void Downbar::Start() {
    _subs[0] = MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Subscribe([this] { EnablePopUp(); });
    _subs[1] = MenuUIEvents::OnTypeOfRaceButtonClicked.Subscribe([this] { DisablePopUp(); });
}

// The events are static and can outlive the bar, and the handlers capture this, so a subscription
// left behind would call into a destroyed object.
void Downbar::OnDestroy() {
    MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Unsubscribe(_subs[0]);
    MenuUIEvents::OnTypeOfRaceButtonClicked.Unsubscribe(_subs[1]);
}

GameObject* Downbar::Slot(const std::string& slot) const {
    Transform* t = transform()->Find(slot);
    if (!t || !t->gameObject()->GetComponent<Button>()) {
        Log::Error("Downbar has no slot named '" + slot + "'");
        return nullptr;
    }
    return t->gameObject();
}

Button* Downbar::ShowSlot(const std::string& slot, std::function<void()> onClick) {
    GameObject* go = Slot(slot);
    if (!go) return nullptr;
    Button* b = go->GetComponent<Button>();
    // Old listeners go first, so wiring a slot again replaces its action instead of running both
    // on one tap.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(onClick));
    go->SetActive(true);
    return b;
}

void Downbar::SetReady(const std::string& slot, bool ready) {
    GameObject* go = Slot(slot);
    if (!go) return;
    Transform* dot = go->transform.Find("Dot");
    if (!dot && ready) {
        // A red dot on the slot's top-right corner, 30 canvas units across.
        Image* d =
            UiFactory::CreatePanel("Dot", go, {1, 1}, {-2, -2}, {30, 30}, Color(0.92f, 0.16f, 0.14f, 1), 15);
        // Keeps the dot from taking taps meant for the slot beneath it.
        d->raycastTarget = false;
        dot = d->transform();
    }
    if (dot) dot->gameObject()->SetActive(ready);
    // A slot that was never ready gets no pulse component just to have it switched off.
    if (ready || go->GetComponent<UI::PulseAnimation>()) {
        auto* pulse = go->GetOrAddComponent<UI::PulseAnimation>();
        pulse->_pulseScale = 1.08f;
        pulse->_pulseDuration = 0.6f;
        pulse->SetPulsing(ready);
    }
}

bool Downbar::IsReady(const std::string& slot) const {
    GameObject* go = Slot(slot);
    Transform* dot = go ? go->transform.Find("Dot") : nullptr;
    return dot && dot->gameObject()->activeSelf();
}

void Downbar::ShakeSlot(const std::string& slot) {
    GameObject* go = Slot(slot);
    if (!go) return;
    auto* shake = go->GetOrAddComponent<UI::ShakeUI>();
    shake->_rotateByFirstStroke = 12;
    shake->_shakeDuration = 0.08f;
    shake->_shakeBackDuration = 0.45f;
    shake->ShakeOnce();
}

}  // namespace TarnGame::Menu
