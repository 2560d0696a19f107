#pragma once
// The garage roster and the chosen car. Start shows every roster car (built by the car kit
// under _carsTransform, one visible at a time), owns car 0, and opens on car 0. Ownership is
// one flag per car in the store ("BoughtCar" + index, never cleared); the chosen car is
// "CarIndex", which the level scene reads to spawn the player's car, so it is stored only for
// a car the player owns.
#include <vector>

#include "flow/PrefsKeys.h"
#include "garage/menu/Car.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class GameObject;
class Transform;
}  // namespace TarnEngine
namespace TarnGame::Analytics {
class CarSelectionAnalytics;
}

namespace TarnGame::Menu {

class CarSelection : public TarnEngine::ComponentT<CarSelection> {
public:
    static constexpr std::string_view CarIndexKey = PrefsKeys::CarIndex;
    static constexpr std::string_view BoughtKey = PrefsKeys::BoughtCar;
    static inline TarnEngine::Event<int> CarUnlocked;

    TarnEngine::Ref<TarnEngine::GameObject> _carsTransform;  // authored: parent and pose of the cars
    std::vector<Car> _cars;                                  // authored: the roster in display order
    TarnEngine::Ref<Analytics::CarSelectionAnalytics> _carSelectionAnalytics;  // authored, may be absent
    std::vector<TarnEngine::Ref<TarnEngine::GameObject>> Cars;  // the shown cars, in roster order

    static bool IsCarUnlocked(int carIndex);
    static void UnlockCarSilent(int carIndex);

    void UnlockCar(int carIndex, bool show = true);
    bool IsOfferCarUnlocked() const;
    void UnlockOfferCar() { UnlockCar(OfferCarIndex(), true); }
    void UnlockSpecialCar() { UnlockCar(_maxCarIndex, true); }
    int OfferCarIndex() const { return _maxCarIndex > 0 ? _maxCarIndex - 1 : 0; }
    void SelectLeft();
    void SelectRight();
    void ChangeCarIndexTo(int index) { SetCarIndex(index, true); }
    void SetCarIndex(int value, bool save);
    int GetCarIndex() const { return _carIndex; }
    int MaxCarIndex() const { return _maxCarIndex; }
    int GetCurrentCarPrice() const;
    const Car& CurrentCar() const;
    const CarEntity& Entity(int index);
    TarnEngine::GameObject* CurrentCarObject() const;

    void Start() override;

private:
    void BuildEntities();
    std::vector<CarEntity> _carEntities;
    int _carIndex = 0;
    int _previousCarIndex = 0;
    int _maxCarIndex = 0;
};

}  // namespace TarnGame::Menu
