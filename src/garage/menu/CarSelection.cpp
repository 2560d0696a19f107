/*
 * Keeps the roster, the ownership flags and the visible model in step. Start builds one hidden
 * model per roster car, grants car 0 and selects it. After that the arrows, direct choices and
 * unlocks that show the car go through SetCarIndex, which reads ownership from PlayerPrefs, tells
 * the menu and swaps the models. _cars, _carEntities and Cars share one index, so their order must
 * stay the same.
 */
#include "garage/menu/CarSelection.h"

#include "analytics/CarSelectionAnalytics.h"
#include "garage/menu/CarLoad.h"
#include "garage/menu/MenuUIEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/CarKit.h"
#include "vehicle/CarFactory.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

namespace {
std::string BoughtKeyOf(int i) {
    return PrefsKeys::Indexed(CarSelection::BoughtKey, i);
}
const Car& FallbackCar() {
    static const Car car;
    return car;
}
}  // namespace

bool CarSelection::IsCarUnlocked(int carIndex) {
    return PlayerPrefs::GetInt(BoughtKeyOf(carIndex), 0) != 0;
}
// Static, so it has no roster to check against and refuses only negative indexes; UnlockCar checks
// the upper bound. It writes the flag alone, with no event and no change to a cached entity.
void CarSelection::UnlockCarSilent(int carIndex) {
    if (carIndex < 0) {
        Log::Error("UnlockCarSilent: car index " + std::to_string(carIndex) + " is not a roster slot");
        return;
    }
    PlayerPrefs::SetInt(BoughtKeyOf(carIndex), 1);
}

void CarSelection::BuildEntities() {
    // Entities are rebuilt only when the counts differ. The second test lets an empty roster,
    // where both counts are 0, go on to receive its starter car.
    if (_carEntities.size() == _cars.size() && !_carEntities.empty()) return;
    if (_cars.empty()) _cars.push_back(Car{});  // a garage always has its starter car
    _carEntities.clear();
    for (size_t i = 0; i < _cars.size(); ++i) {
        // Must come before the entity is made from this record, so that the entity carries the
        // right index.
        _cars[i].Index = static_cast<int>(i);  // keys follow the display order
        CarEntity e{_cars[i], IsCarUnlocked(static_cast<int>(i))};
        _carEntities.push_back(e);
    }
    _maxCarIndex = static_cast<int>(_cars.size()) - 1;
}

// Out-of-range indexes clamp here rather than wrap: with three cars, 7 gives car 2 and -1 gives
// car 0.
const CarEntity& CarSelection::Entity(int index) {
    BuildEntities();
    return _carEntities[static_cast<size_t>(Mathf::Clamp(index, 0, _maxCarIndex))];
}

const Car& CarSelection::CurrentCar() const {
    // The roster can be empty until BuildEntities has run, and this const method cannot build it,
    // so a default car stands in.
    if (_carIndex < 0 || _carIndex >= static_cast<int>(_cars.size())) return FallbackCar();
    return _cars[static_cast<size_t>(_carIndex)];
}
int CarSelection::GetCurrentCarPrice() const {
    return CurrentCar().Cost;
}
GameObject* CarSelection::CurrentCarObject() const {
    return _carIndex >= 0 && _carIndex < static_cast<int>(Cars.size())
               ? Cars[static_cast<size_t>(_carIndex)].Get()
               : nullptr;
}

void CarSelection::Start() {
    BuildEntities();
    GameObject* parentGo = _carsTransform.Get();
    Transform* parent = parentGo ? &parentGo->transform : nullptr;
    Cars.clear();
    for (const Car& car : _cars) {
        CarLook look;
        look.paint = car.setup.paint;
        look.addLights = false;  // the garage lights the cars itself
        CarParts parts = CarKit::Build(car.setup.id, CarFactory::ShapeOf(car.setup), look, parent);
        if (parent) parts.root->transform.SetLocalPosition({0, 0, 0});
        auto* load = parts.root->AddComponent<CarLoad>();
        load->_index = car.Index;
        load->_authored.body = Hsv::From(car.setup.paint);
        // Each model starts hidden; SetCarIndex turns on the chosen one.
        parts.root->SetActive(false);
        Cars.emplace_back(parts.root);
    }
    _maxCarIndex = static_cast<int>(Cars.size()) - 1;
    // Granted without being shown, so the initialized event goes out before the first chosen-car
    // event.
    UnlockCar(0, false);
    MenuUIEvents::SendCarsInitialized(this);
    _previousCarIndex = 0;
    // Car 0 is owned by now, so this call also writes 0 to the stored "CarIndex" at each Start.
    SetCarIndex(0, true);
}

void CarSelection::UnlockCar(int carIndex, bool show) {
    BuildEntities();
    if (carIndex < 0 || carIndex > _maxCarIndex) {
        Log::Error("UnlockCar: car index " + std::to_string(carIndex) + " is not in the roster of " +
                   std::to_string(_maxCarIndex + 1));
        return;
    }
    // The stored flag and the cached entity are both updated before the car is shown, so
    // SetCarIndex announces it as owned. CarUnlocked is raised last, even for a car that was
    // already owned.
    if (!IsCarUnlocked(carIndex)) UnlockCarSilent(carIndex);
    _carEntities[static_cast<size_t>(carIndex)].SetCarLocked(false);
    if (show) SetCarIndex(carIndex, true);
    CarUnlocked.Raise(carIndex);
}

bool CarSelection::IsOfferCarUnlocked() const {
    return IsCarUnlocked(OfferCarIndex());
}

void CarSelection::SelectLeft() {
    // Sent before the index moves, so the analytics receive the car being left.
    if (auto* a = _carSelectionAnalytics.Get()) a->SendEventCarSelected(_carIndex);
    SetCarIndex(_carIndex - 1, true);
}
void CarSelection::SelectRight() {
    if (auto* a = _carSelectionAnalytics.Get()) a->SendEventCarSelected(_carIndex);
    SetCarIndex(_carIndex + 1, true);
}

void CarSelection::SetCarIndex(int value, bool save) {
    BuildEntities();
    // Overshoot goes to the opposite end, not by modulo: with four cars, 4 and 9 both give 0, and
    // -1 gives 3.
    if (value > _maxCarIndex)
        value = 0;
    else if (value < 0)
        value = _maxCarIndex;
    _previousCarIndex = _carIndex;
    _carIndex = value;
    CarEntity& entity = _carEntities[static_cast<size_t>(value)];
    const bool owned = IsCarUnlocked(value);
    // Refreshed from the store because UnlockCarSilent can change the flag without touching the
    // entity.
    entity.IsUnlocked = owned;
    if (owned)
        MenuUIEvents::SendChoseUnlockedCar(entity);
    else if (entity.CarData.AdConstrained)
        MenuUIEvents::SendChoseAdConstrainedCar(entity);
    else
        MenuUIEvents::SendChoseLockedCar(entity);
    // The price and record labels follow the shown car: browsing a car the player does not own
    // puts its price up, an owned car puts its records up.
    MenuUIEvents::SendOnSwitchingCar(entity.CarData);
    if (owned)
        MenuUIEvents::SendOnEndChoosingCar();
    else
        MenuUIEvents::SendOnChoosingCar();
    // The level spawns "CarIndex": a car the player does not own is never stored.
    if (save && owned) PlayerPrefs::SetInt(std::string(CarIndexKey), value);
    auto show = [this](int i, bool on) {
        if (i >= 0 && i < static_cast<int>(Cars.size()))
            if (GameObject* go = Cars[static_cast<size_t>(i)].Get()) go->SetActive(on);
    };
    // Hide first, then show: when both indexes are equal, as in Start, the reverse order would
    // leave the car hidden.
    show(_previousCarIndex, false);
    show(_carIndex, true);
}

}  // namespace TarnGame::Menu
