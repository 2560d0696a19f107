#pragma once
// A per-car number from the store: the float under _textKey + car index (a stunt record such
// as "BestJump" + index), shown as a whole number. It shows the chosen car's value on creation
// and, through UpdatePrice, the value of every car the garage switches to (it follows
// MenuUIEvents::OnSwitchingCar itself, so the number always belongs to the car on show).
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Menu {

struct Car;
class CarSelection;

class LoadText : public TarnEngine::ComponentT<LoadText> {
public:
    std::string _textKey;                         // authored: the key's prefix
    TarnEngine::Ref<CarSelection> _carSelection;  // found in the scene when not authored
    TarnEngine::Ref<TarnEngine::Text> _text;      // the text on the same object when not authored

    void Awake() override;
    void OnDestroy() override;
    void UpdatePrice(const Car& data);
    // The text shown for a stored value: truncated toward zero, saturated to the int range
    // (a stored NaN shows 0).
    static std::string Whole(float value);

private:
    void Show(int carIndex);
    TarnEngine::SubscriptionId _switchSub = {};
};

}  // namespace TarnGame::Menu
