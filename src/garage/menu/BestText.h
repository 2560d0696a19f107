#pragma once
// The shown car's records panel: hidden while the player browses a car not owned (the price
// is up instead), shown again when an owned car is shown and after a dollar purchase.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Menu {

struct Car;

class BestText : public TarnEngine::ComponentT<BestText> {
public:
    TarnEngine::Ref<TarnEngine::Text> _text;  // authored, may be absent: the panel's caption

    void Awake() override;
    void OnDestroy() override;
    void UpdatePrice(const Car&) {}  // the records update themselves (LoadText)
    void Enable();
    void Disable();

private:
    TarnEngine::SubscriptionId _subs[4] = {};
};

}  // namespace TarnGame::Menu
