#include "garage/menu/Downbar.h"

#include "garage/menu/MenuUIEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void Downbar::Start() {
    _subs[0] = MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Subscribe([this] { EnablePopUp(); });
    _subs[1] = MenuUIEvents::OnTypeOfRaceButtonClicked.Subscribe([this] { DisablePopUp(); });
}

void Downbar::OnDestroy() {
    MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Unsubscribe(_subs[0]);
    MenuUIEvents::OnTypeOfRaceButtonClicked.Unsubscribe(_subs[1]);
}

Button* Downbar::ShowSlot(const std::string& slot, std::function<void()> onClick) {
    Transform* t = transform()->Find(slot);
    Button* b = t ? t->gameObject()->GetComponent<Button>() : nullptr;
    if (!b) {
        Log::Error("Downbar has no slot named '" + slot + "'");
        return nullptr;
    }
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(onClick));
    t->gameObject()->SetActive(true);
    return b;
}

}  // namespace TarnGame::Menu
