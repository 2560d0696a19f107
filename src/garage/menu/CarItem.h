#pragma once
// One entry of the garage's car list. An entry whose car is owned when it is created plays its
// silent-unlock reaction; otherwise it waits for CarSelection::CarUnlocked with its own index
// and plays its unlock reaction. Both then raise ItemSelected. A click raises ItemSelected
// only for an owned car.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnGame::Menu {

class CarItem : public TarnEngine::ComponentT<CarItem> {
public:
    TarnEngine::Event<int> ItemSelected;
    int _carIndex = 0;  // authored: the roster slot this entry stands for
    TarnEngine::AuthoredEvent<> _carSilentUnlocked, _carUnlocked, _deselect, _select;

    void Awake() override;
    void OnDestroy() override;
    void OnCarSilentUnlocked(int index);
    void OnCarUnlocked(int index);
    void OnClick();
    void SetItemSelected(bool selected);

private:
    TarnEngine::SubscriptionId _unlockSub = {};
    bool _subscribed = false;
};

}  // namespace TarnGame::Menu
