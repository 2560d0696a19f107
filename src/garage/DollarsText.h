#pragma once
// The dollar balance label: _displayTemplate with {0} = the balance with group separators and
// no decimals (4,500), refreshed on every OnDollarsChanged (subscribed on creation).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Menu {

class DollarsText : public TarnEngine::ComponentT<DollarsText> {
public:
    std::string _displayTemplate = "{0}";     // authored composite format
    TarnEngine::Ref<TarnEngine::Text> _text;  // authored

    void Awake() override;
    void OnDestroy() override;
    void SetDollars(int dollars);

private:
    TarnEngine::SubscriptionId _sub = 0;
};

}  // namespace TarnGame::Menu
