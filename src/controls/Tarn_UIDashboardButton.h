#pragma once
// One on-screen dashboard button acting on the active player car (engine, aids, lights,
// indicators, gears) or on the game (quality, slow motion, record/replay, camera). The Gear
// type is a three-position scrollbar instead: reverse, neutral, first. Check() greys a
// feature's button while the feature is off.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace TarnEngine {
class Scrollbar;
}

namespace TarnGame {

class Tarn_UIDashboardButton : public TarnEngine::ComponentT<Tarn_UIDashboardButton>,
                               public TarnEngine::IPointerClickHandler {
public:
    enum class ButtonType {
        Start = 0,
        ABS = 1,
        ESP = 2,
        TCS = 3,
        Headlights = 4,
        LeftIndicator = 5,
        RightIndicator = 6,
        Gear = 7,
        Low = 8,
        Med = 9,
        High = 10,
        SH = 11,
        GearUp = 12,
        GearDown = 13,
        HazardLights = 14,
        SlowMo = 15,
        Record = 16,
        Replay = 17,
        Neutral = 18,
        ChangeCamera = 19,
        TrailerDetach = 20  // drops the hooked trailer
    };

    ButtonType _buttonType = ButtonType::Start;
    int gearDirection = 0;
    TarnEngine::Ref<TarnEngine::Scrollbar> gearSlider;

    // The rendering quality level the Low/Med/High buttons chose (1, 3, 5); sun shadows
    // follow it.
    static int QualityLevel();

    void OnClicked();
    void Check();
    // The Gear type's scrollbar moved to `value` (0..1).
    void ChangeGear(float value);

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(TarnEngine::PointerEventData&) override;

private:
    std::uint64_t _gearSub = 0;
};

}  // namespace TarnGame
