#pragma once
// The garage's car list: the CarItem entries among its children, one highlighted. An entry's
// ItemSelected moves the highlight to it. The highlight also follows every owned car the
// garage shows, so it always marks the car a level will spawn ("CarIndex"); browsing a car the
// player does not own leaves it where it was.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnGame::Menu {

class CarItem;

class CarItems : public TarnEngine::ComponentT<CarItems> {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnItemSelected(int id);
    int LastSelectedId() const { return _lastSelectedId; }
    const std::vector<TarnEngine::Ref<CarItem>>& Items() const { return _carItems; }

private:
    CarItem* ItemFor(int id) const;
    std::vector<TarnEngine::Ref<CarItem>> _carItems;
    std::vector<TarnEngine::SubscriptionId> _itemSubs;
    TarnEngine::SubscriptionId _shownSub = {};
    int _lastSelectedId = 0;
};

}  // namespace TarnGame::Menu
