#pragma once
// The lock overlay over a car the player does not own: visible with the price for a locked
// car (dollar or VIP template), hidden for an owned or an ad-unlocked car.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnEngine {
class CanvasGroup;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Menu {

struct CarEntity;

class Lock : public TarnEngine::ComponentT<Lock> {
public:
    static constexpr float Visible = 1, Invisible = 0;
    TarnEngine::AuthoredEvent<> _changedToVip, _changedToDollars;
    TarnEngine::Ref<TarnEngine::Text> _cost;  // authored
    std::string _costTemplate = "${0:N0}";
    std::string _vipCostTemplate = "{0} COINS";

    void Awake() override;
    void OnDestroy() override;
    void Activate(const CarEntity& entity);
    void Disable(const CarEntity& entity);

private:
    TarnEngine::Ref<TarnEngine::CanvasGroup> _canvasGroup;
    TarnEngine::SubscriptionId _subs[3] = {};
};

}  // namespace TarnGame::Menu
