// Lock and CarStatsDisplay: the two views of the chosen car's price and figures.
#include "garage/menu/CarStatsDisplay.h"
#include "garage/menu/Lock.h"
#include "garage/menu/MenuUIEvents.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

// Ad cars disable the lock just as owned cars do, so it appears only for cars bought with dollars
// or VIP currency. Nothing is hidden here; the first chosen-car event sets the state.
void Lock::Awake() {
    _canvasGroup = gameObject()->GetOrAddComponent<CanvasGroup>();
    _subs[0] = MenuUIEvents::ChoseLockedCar.Subscribe([this](const CarEntity& e) { Activate(e); });
    _subs[1] = MenuUIEvents::ChoseUnlockedCar.Subscribe([this](const CarEntity& e) { Disable(e); });
    _subs[2] = MenuUIEvents::ChoseAdConstrainedCar.Subscribe([this](const CarEntity& e) { Disable(e); });
}

void Lock::OnDestroy() {
    MenuUIEvents::ChoseLockedCar.Unsubscribe(_subs[0]);
    MenuUIEvents::ChoseUnlockedCar.Unsubscribe(_subs[1]);
    MenuUIEvents::ChoseAdConstrainedCar.Unsubscribe(_subs[2]);
}

void Lock::Activate(const CarEntity& entity) {
    // Fetched again if missing, so the method does not depend on Awake having run.
    if (!_canvasGroup) _canvasGroup = gameObject()->GetOrAddComponent<CanvasGroup>();
    _canvasGroup->alpha = Visible;
    _canvasGroup->blocksRaycasts = true;
    if (entity.CarData.Vip)
        _changedToVip.Invoke();
    else
        _changedToDollars.Invoke();
    // The Vip flag that picked the event above also picks the template, which keeps the currency
    // look and the price text in agreement.
    if (Text* t = _cost.Get())
        t->text = Format(entity.CarData.Vip ? _vipCostTemplate : _costTemplate, entity.CarData.Cost);
}

void Lock::Disable(const CarEntity&) {
    if (!_canvasGroup) _canvasGroup = gameObject()->GetOrAddComponent<CanvasGroup>();
    _canvasGroup->alpha = Invisible;
    // An invisible lock must also stop blocking raycasts, or it could swallow presses meant for
    // controls beneath it.
    _canvasGroup->blocksRaycasts = false;
}

void CarStatsDisplay::Awake() {
    _subs[0] =
        MenuUIEvents::ChoseLockedCar.Subscribe([this](const CarEntity& e) { UpdateSliders(e, false); });
    _subs[1] =
        MenuUIEvents::ChoseUnlockedCar.Subscribe([this](const CarEntity& e) { UpdateSliders(e, true); });
    _subs[2] = MenuUIEvents::ChoseAdConstrainedCar.Subscribe(
        [this](const CarEntity& e) { UpdateSliders(e, false); });
    // The figures go to the sliders unscaled, so these ranges set the proportions: a speed of 450
    // fills 45 % of its bar.
    if (auto* s = _speedSlider.Get()) s->SetRange(0, 1000);
    if (auto* s = _handlingSlider.Get()) s->SetRange(0, 10000);
    if (auto* s = _offroadSlider.Get()) s->SetRange(0, 10000);
}

// Each id must go back to the event that issued it, in the same order as in Awake.
void CarStatsDisplay::OnDestroy() {
    MenuUIEvents::ChoseLockedCar.Unsubscribe(_subs[0]);
    MenuUIEvents::ChoseUnlockedCar.Unsubscribe(_subs[1]);
    MenuUIEvents::ChoseAdConstrainedCar.Unsubscribe(_subs[2]);
}

// Refreshes the bars and name for each chosen car, then picks one cost display. The order of the
// tests matters: ownership beats the ad flag, and the ad flag beats Vip, so an ad car also marked
// Vip shows its views and not a price. In the branches that write a text, it is set before the
// event is invoked.
void CarStatsDisplay::UpdateSliders(const CarEntity& entity, bool isUnlocked) {
    const Car& car = entity.CarData;
    if (auto* s = _speedSlider.Get()) s->SetValueWithoutNotify(car.speedStat);
    if (auto* s = _handlingSlider.Get()) s->SetValueWithoutNotify(car.handlingStat);
    if (auto* s = _offroadSlider.Get()) s->SetValueWithoutNotify(car.setup.mass);
    if (Text* t = _name.Get()) t->text = car.setup.displayName;
    if (isUnlocked) {
        // The cost texts keep their old content here; hiding them is left to the event's
        // listeners.
        _selectedUnlockedCar.Invoke();
    } else if (car.AdConstrained) {
        // With AdsAmount 3 the default template gives "WATCH 3 ADS", written into the dollar
        // label.
        if (Text* t = _cost.Get()) t->text = Format(_adTemplate, car.AdsAmount);
        _selectedLockedCar.Invoke();
    } else if (car.Vip) {
        if (Text* t = _vipCost.Get()) t->text = Format(_vipCostTemplate, car.Cost);
        _selectedVIPCar.Invoke();
    } else {
        if (Text* t = _cost.Get()) t->text = Format(_costTemplate, car.Cost);
        _selectedLockedCar.Invoke();
    }
}

}  // namespace TarnGame::Menu
