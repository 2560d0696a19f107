#pragma once
// One tuning window of the customization view (paint, glass, neon, rims, stance). While it is
// open the chosen car previews every change; BUY pays for it through the wallet and stores it;
// closing the window (bought or not) shows the stored look again. The stance window asks for
// confirmation and takes its price with a plain dollar spend.
#include <functional>
#include <string>

#include "flow/PrefsKeys.h"
#include "garage/menu/BuyButton.h"
#include "garage/menu/CarLoad.h"
#include "garage/menu/MenuUIEvents.h"
#include "garage/ui/PopUp.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Menu {

class CarSelection;

enum class TuningPart { Paint, Glass, Neon, Rims, Stance };

class TuningWindow : public TarnEngine::ComponentT<TuningWindow, UI::PopUp> {
public:
    TuningPart _part = TuningPart::Paint;
    int _price = 500;       // dollars
    bool _confirm = false;  // ask before paying (stance)
    CamerasEnum _camera = CamerasEnum::Paint;
    TarnEngine::Ref<CarSelection> _carSelection;       // authored
    TarnEngine::Ref<TarnEngine::Text> _rimText;        // authored, rims only: "n/15"
    std::function<void(const CarLookData&)> onEdited;  // the builder refreshes its controls

    void OnEnable() override;
    void OnDisable() override;
    const CarLookData& Edit() const { return _edit; }

    // Edits (each previews at once).
    void SetHue(float h);
    void SetSaturationValue(float s, float v);
    void SetGlass(float opacity);
    void SetNeonOn(bool on);
    void NextRim() { SetRim(_edit.wheel + 1); }
    void PreviousRim() { SetRim(_edit.wheel - 1); }
    void SetRim(int rim);
    void SetCollapse(float metres);
    void SetCamber(float camber);
    void ResetPart();  // back to the car's authored look for this window's part

    // BUY: a direct purchase, or the confirmation first.
    void Purchase();
    // The wallet took the money: store the edit.
    void Store();
    std::string RimCaption() const;

private:
    Hsv& Colour();
    void Changed();
    CarLoad* Shown() const;
    CarLookData _edit;
};

class BuyCustomization : public TarnEngine::ComponentT<BuyCustomization, BuyButton> {
public:
    TarnEngine::Ref<TuningWindow> _window;  // authored
    void Buy() override;
    void RewardedBuy() override;
    int GetPrice() const override;
};

// An upgrade row (engine, speed or brake): level 0..9 per car under _saveKey + car index,
// price by level, MAX (not clickable) at the top level. A click asks for confirmation and
// remembers which row asked ("CurrentUpgrade"); only that row pays and advances.
class UpgradeButton : public TarnEngine::ComponentT<UpgradeButton> {
public:
    static constexpr int Prices[10] = {100, 300, 500, 1000, 1500, 2000, 2500, 3500, 5000, 6500};
    std::string _saveKey = std::string(PrefsKeys::Engine);
    TarnEngine::Ref<CarSelection> _carSelection;       // authored
    TarnEngine::Ref<TarnEngine::Text> _level, _price;  // authored
    std::function<void(int level)> onLevelShown;       // the builder draws the bar

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Click();
    int Level() const { return _levelValue; }
    int Price() const;
    void Refresh();

private:
    bool Mine() const;
    int CarIndex() const;
    int _levelValue = 0;
    TarnEngine::SubscriptionId _subs[3] = {};
};

}  // namespace TarnGame::Menu
