/*
 * Edits one car's look on a working copy and runs the payments for looks and upgrades. Setters
 * change _edit and end in Changed, which previews it on the car; the saved look changes only when
 * Store runs after a purchase. BuyCustomization links the window to the buy flow. UpgradeButton
 * keeps its own path: the click saves its key, the confirmation spends, and the wallet's success
 * event raises the level.
 */
#include "garage/menu/TuningWindow.h"

#include <algorithm>
#include <cmath>

#include "analytics/AnalyticsEvents.h"
#include "flow/PrefsKeys.h"
#include "garage/CurrencyEvents.h"
#include "garage/menu/CarSelection.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace TarnGame::Menu {
using namespace TarnEngine;
namespace K = PrefsKeys;

// Null when there is no selection, no car object or no CarLoad on it, so callers test the result
// before use.
CarLoad* TuningWindow::Shown() const {
    CarSelection* s = _carSelection.Get();
    GameObject* car = s ? s->CurrentCarObject() : nullptr;
    return car ? car->GetComponent<CarLoad>() : nullptr;
}

void TuningWindow::OnEnable() {
    CarSelection* s = _carSelection.Get();
    // Each opening starts from the saved look, which drops edits left unpaid the last time.
    // Without a selection, car 0 is used.
    _edit = CarLookData::Stored(s ? s->GetCarIndex() : 0);
    MenuUIEvents::SendCameraMove(_camera);
    if (onEdited) onEdited(_edit);
}

void TuningWindow::OnDisable() {
    if (CarLoad* c = Shown()) c->Restore();
}

// Returns a reference into _edit, so the setters write straight to the chosen part. Rims and
// stance have no colour case of their own and fall through to the body paint.
Hsv& TuningWindow::Colour() {
    switch (_part) {
        case TuningPart::Glass:
            return _edit.window;
        case TuningPart::Neon:
            return _edit.neon;
        default:
            return _edit.body;
    }
}

void TuningWindow::Changed() {
    if (CarLoad* c = Shown()) c->Preview(_edit);
    if (onEdited) onEdited(_edit);
}

void TuningWindow::SetHue(float h) {
    Colour().h = std::clamp(h, 0.0f, 1.0f);
    Changed();
}
void TuningWindow::SetSaturationValue(float s, float v) {
    Colour().s = std::clamp(s, 0.0f, 1.0f);
    Colour().v = std::clamp(v, 0.0f, 1.0f);
    Changed();
}
void TuningWindow::SetGlass(float opacity) {
    _edit.glass = std::clamp(opacity, 0.05f, 1.0f);
    Changed();
}
void TuningWindow::SetNeonOn(bool on) {
    _edit.neonOn = on;
    Changed();
}
void TuningWindow::SetRim(int rim) {
    const int n = CarLookData::RimCount;
    // Wraps in both directions; the second addition is needed because % keeps the sign in C++.
    // With 15 rims, -1 gives -1 + 15 = 14, the last rim, and 15 gives 0, the first.
    _edit.wheel = ((rim % n) + n) % n;
    if (Text* t = _rimText.Get()) t->text = RimCaption();
    Changed();
}
std::string TuningWindow::RimCaption() const {
    return std::to_string(_edit.wheel + 1) + "/" + std::to_string(CarLookData::RimCount);
}
void TuningWindow::SetCollapse(float m) {
    _edit.collapse = std::clamp(m, -CarLookData::MaxCollapse, CarLookData::MaxCollapse);
    Changed();
}
void TuningWindow::SetCamber(float c) {
    _edit.camber = std::clamp(c, 0.0f, 1.0f);
    Changed();
}

void TuningWindow::ResetPart() {
    CarSelection* s = _carSelection.Get();
    // Colours come from this car's authored look, while the glass opacity comes from a
    // default-constructed one. The reset is an edit like the others: it is previewed here and
    // saved only by Store.
    const CarLookData authored = CarLookData::Defaults(s ? s->GetCarIndex() : 0);
    const CarLookData plain;
    switch (_part) {
        case TuningPart::Paint:
            _edit.body = authored.body;
            break;
        case TuningPart::Glass:
            _edit.window = authored.window;
            _edit.glass = plain.glass;
            break;
        case TuningPart::Neon:
            _edit.neon = authored.neon;
            _edit.neonOn = false;
            break;
        case TuningPart::Rims:
            _edit.wheel = 0;
            break;
        case TuningPart::Stance:
            _edit.collapse = 0;
            _edit.camber = 0;
            break;
    }
    if (Text* t = _rimText.Get()) t->text = RimCaption();
    Changed();
}

void TuningWindow::Purchase() {
    auto* buy = gameObject()->GetComponent<BuyCustomization>();
    if (!buy) return;
    Analytics::AnalyticsEvents::SendSingleEventTriggered("Customization");
    // Without confirmation, the buy button handles the payment by itself.
    if (!_confirm) {
        buy->TryBuy();
        return;
    }
    // Confirmed, the price is a plain spend; the success broadcast runs the buy button's Buy.
    const int price = _price;
    // The answer can come after this object is gone, so the callback holds a Ref it can test, and
    // a copy of the price that was shown.
    Ref<BuyCustomization> self(buy);
    MenuUIEvents::SendPurchaseConfirmation(price, false, [price, self](bool ok) {
        if (!ok || !self) return;
        // Read before the spend, which changes the balance: with 700 dollars and a price of 500, a
        // later look could find 200 and report a failure.
        const bool enough = PlayerPrefs::GetInt(std::string(K::Dollars), 4500) >= price;
        CurrencyEvents::SendDollarsRemoved(price);
        // Tested again because listeners of the spend may have destroyed the button.
        if (!self) return;
        if (enough)
            self->_purchaseSuccessful.Invoke();
        else
            self->_purchaseFailed.Invoke();
    });
}

void TuningWindow::Store() {
    CarSelection* s = _carSelection.Get();
    _edit.Store(s ? s->GetCarIndex() : 0);
    // The edit is saved by now, so restoring shows the look just bought.
    if (CarLoad* c = Shown()) c->Restore();
}

void BuyCustomization::Buy() {
    if (auto* w = _window.Get()) w->Store();
}
// Saves the look and reports success with no spend here.
void BuyCustomization::RewardedBuy() {
    Buy();
    _purchaseSuccessful.Invoke();
}
int BuyCustomization::GetPrice() const {
    auto* w = _window.Get();
    return w ? w->_price : 0;
}

void UpgradeButton::Awake() {
    // Confirming only asks for the money. The level waits for the wallet's success event, so a
    // refused spend leaves it unchanged.
    _subs[0] = MenuUIEvents::OnConfirmButtonClicked.Subscribe([this] {
        if (isActiveAndEnabled() && Mine()) CurrencyEvents::SendDollarsRemoved(Price());
    });
    _subs[1] = CurrencyEvents::OnDollarsSuccesfull.Subscribe([this] {
        // Each row hears every successful dollar spend, so it must check that the saved key is its
        // own.
        if (!isActiveAndEnabled() || !Mine() || _levelValue >= CarUpgrades::MaxLevel) return;
        _levelValue = std::min(_levelValue + 1, CarUpgrades::MaxLevel);
        PlayerPrefs::SetInt(K::Indexed(_saveKey, CarIndex()), _levelValue);
        PlayerPrefs::SetString(std::string(K::CurrentUpgrade), "");  // paid once
        Refresh();
    });
    // A cancelled confirmation forgets the row, so a later spend never upgrades it for free.
    _subs[2] = MenuUIEvents::OnCancelPurchaseButtonClicked.Subscribe(
        [] { PlayerPrefs::SetString(std::string(K::CurrentUpgrade), ""); });
}

void UpgradeButton::OnDestroy() {
    MenuUIEvents::OnConfirmButtonClicked.Unsubscribe(_subs[0]);
    CurrencyEvents::OnDollarsSuccesfull.Unsubscribe(_subs[1]);
    MenuUIEvents::OnCancelPurchaseButtonClicked.Unsubscribe(_subs[2]);
}

int UpgradeButton::CarIndex() const {
    CarSelection* s = _carSelection.Get();
    return s ? s->GetCarIndex() : 0;
}
bool UpgradeButton::Mine() const {
    return PlayerPrefs::GetString(std::string(K::CurrentUpgrade), "") == _saveKey;
}
int UpgradeButton::Price() const {
    // The price is that of the next step from the current level: level 0 costs 100 and level 3
    // costs 1000. The clamp keeps the index inside the ten entries.
    return Prices[std::clamp(_levelValue, 0, 9)];
}

void UpgradeButton::OnEnable() {
    // Read on every enable, as another car may have been chosen meanwhile; a saved value out of
    // range is pulled back.
    _levelValue =
        std::clamp(PlayerPrefs::GetInt(K::Indexed(_saveKey, CarIndex()), 0), 0, CarUpgrades::MaxLevel);
    Refresh();
}

void UpgradeButton::Refresh() {
    const bool max = _levelValue >= CarUpgrades::MaxLevel;
    if (Text* t = _level.Get())
        t->text = "LV " + std::to_string(_levelValue) + "/" + std::to_string(CarUpgrades::MaxLevel);
    if (Text* t = _price.Get()) t->text = max ? "MAX" : Format("${0:N0}", Price());
    if (auto* b = gameObject()->GetComponent<Button>()) b->SetInteractable(!max);
    if (onLevelShown) onLevelShown(_levelValue);
}

void UpgradeButton::Click() {
    if (_levelValue >= CarUpgrades::MaxLevel) return;  // nothing left to pay for
    // Saved before the confirmation opens, since the confirm and success handlers find the paying
    // row by this key.
    PlayerPrefs::SetString(std::string(K::CurrentUpgrade), _saveKey);
    MenuUIEvents::SendPurchaseConfirmation(Price(), false);
}

}  // namespace TarnGame::Menu
