// BestText and LoadText: the shown car's records in the main view.
#include <cmath>
#include <limits>

#include "flow/PrefsKeys.h"
#include "garage/CurrencyEvents.h"
#include "garage/menu/BestText.h"
#include "garage/menu/CarSelection.h"
#include "garage/menu/LoadText.h"
#include "garage/menu/MenuUIEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void BestText::Awake() {
    _subs[0] = MenuUIEvents::OnSwitchingCar.Subscribe([this](const Car& c) { UpdatePrice(c); });
    _subs[1] = MenuUIEvents::OnChoosingCar.Subscribe([this] { Disable(); });
    // The subscriptions last until OnDestroy rather than ending when the object is hidden, so
    // these events can bring back a text that Disable switched off.
    _subs[2] = MenuUIEvents::OnEndChoosingCar.Subscribe([this] { Enable(); });
    _subs[3] = CurrencyEvents::OnDollarsSuccesfull.Subscribe([this] { Enable(); });
}

void BestText::OnDestroy() {
    MenuUIEvents::OnSwitchingCar.Unsubscribe(_subs[0]);
    MenuUIEvents::OnChoosingCar.Unsubscribe(_subs[1]);
    MenuUIEvents::OnEndChoosingCar.Unsubscribe(_subs[2]);
    CurrencyEvents::OnDollarsSuccesfull.Unsubscribe(_subs[3]);
}

void BestText::Enable() {
    gameObject()->SetActive(true);
}
void BestText::Disable() {
    gameObject()->SetActive(false);
}

void LoadText::Awake() {
    // A text or car selection that is already assigned wins; the lookups only fill empty
    // references.
    if (!_text) _text = gameObject()->GetComponent<Text>();
    if (!_carSelection) _carSelection = Runtime::Get().FindObjectOfType<CarSelection>(true);
    if (_textKey.empty()) Log::Error("LoadText on " + gameObject()->name + " has no key: it shows 0");
    const CarSelection* s = _carSelection.Get();
    // Shows a record at once instead of waiting for the first car switch. With no selection found,
    // car 0 is used.
    Show(s ? s->GetCarIndex() : 0);
    _switchSub = MenuUIEvents::OnSwitchingCar.Subscribe([this](const Car& c) { UpdatePrice(c); });
}

void LoadText::OnDestroy() {
    MenuUIEvents::OnSwitchingCar.Unsubscribe(_switchSub);
}

void LoadText::UpdatePrice(const Car& data) {
    Show(data.Index);
}

// Drops the fraction toward zero, so 12.9 gives "12" and -12.9 gives "-12". Converting a float
// outside the int range is undefined in C++, so such values are caught before the cast and print
// the nearest int limit.
std::string LoadText::Whole(float value) {
    // NaN has to be tested first: it fails both range comparisons below and would reach the cast.
    if (std::isnan(value)) return "0";
    constexpr float lo = static_cast<float>(std::numeric_limits<int>::min());
    // Floats just below 2^31 are 128 apart, and the int maximum itself would round up to 2^31 as a
    // float. This value and anything above it print as 2147483647.
    constexpr float hi = 2147483520.0f;  // the largest float below 2^31
    if (value <= lo) return std::to_string(std::numeric_limits<int>::min());
    if (value >= hi) return std::to_string(std::numeric_limits<int>::max());
    return std::to_string(static_cast<int>(value));
}

void LoadText::Show(int carIndex) {
    Text* t = _text.Get();
    if (!t) return;
    // Each car has its own entry, keyed by _textKey and the car index. A missing entry reads as 0,
    // and an empty key skips the lookup.
    const float v =
        _textKey.empty() ? 0.0f : PlayerPrefs::GetFloat(PrefsKeys::Indexed(_textKey, carIndex), 0);
    t->text = Whole(v);
}

}  // namespace TarnGame::Menu
