#pragma once
// The coin balance label: _coinTemplate with {0} = the balance in plain digits, refreshed on
// every CoinsChanged (subscribed on creation, so a wallet starting in the same scene load
// fills it on the first frame).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Menu {

class CurrencyText : public TarnEngine::ComponentT<CurrencyText> {
public:
    std::string _coinTemplate = "{0}";             // authored composite format
    TarnEngine::Ref<TarnEngine::Text> _coinsText;  // authored

    void Awake() override;
    void OnDestroy() override;
    void SetCoins(int coins);

private:
    TarnEngine::SubscriptionId _sub = 0;
};

}  // namespace TarnGame::Menu
