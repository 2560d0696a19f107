#pragma once
// A balance label that counts to a new value instead of jumping: the dollar balance (group
// separators, "{0:N0}") or the coin balance (plain digits), refreshed from the wallet's
// broadcasts (subscribed on creation). The count takes _seconds of real time; the first value
// shows at once.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Menu {

class CountUpText : public TarnEngine::ComponentT<CountUpText> {
public:
    enum class Balance { Dollars, Coins };
    Balance _balance = Balance::Dollars;
    TarnEngine::Ref<TarnEngine::Text> _text;  // authored
    float _seconds = 0.6f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void SetTarget(int value);
    long long Shown() const { return _shown; }

private:
    void Draw();
    long long _from = 0, _to = 0, _shown = 0;
    float _t = 1;
    bool _hasValue = false;
    TarnEngine::SubscriptionId _sub = 0;
};

}  // namespace TarnGame::Menu
