#pragma once
// The main view's bottom bar: hidden while the type-of-race window is up, back when it
// closes. Its slots are named children ("Shop", "DailyReward", "Spin", "FreeReward", "Rate",
// "Link") that stay hidden until a window is wired to them: ShowSlot makes one visible and
// gives it its click, so the bar never shows a button that does nothing. A slot whose reward
// is ready shows a red dot and pulses (SetReady); a tap on a slot whose action is locked just
// now shakes it once (ShakeSlot).
#include <functional>
#include <string>

#include "garage/ui/PopUp.h"
#include "platform/core/Event.h"

namespace TarnEngine {
class Button;
class GameObject;
}  // namespace TarnEngine

namespace TarnGame::Menu {

class Downbar : public TarnEngine::ComponentT<Downbar, UI::PopUp> {
public:
    void Start() override;
    void OnDestroy() override;
    // The slot's button, activated and bound to onClick; null (logged) for an unknown slot.
    TarnEngine::Button* ShowSlot(const std::string& slot, std::function<void()> onClick);
    void SetReady(const std::string& slot, bool ready);
    bool IsReady(const std::string& slot) const;
    void ShakeSlot(const std::string& slot);

private:
    TarnEngine::GameObject* Slot(const std::string& slot) const;  // null (logged) when unknown
    TarnEngine::SubscriptionId _subs[2] = {};
};

}  // namespace TarnGame::Menu
