/*
 * Writes each announced dollar balance into a label, from Awake until OnDestroy; a zero _sub means
 * not subscribed, so a second Awake does not add another handler.
 */
#include "garage/DollarsText.h"

#include "garage/CurrencyEvents.h"
#include "platform/core/Format.h"
#include "platform/ui/Text.h"

namespace TarnGame::Menu {

void DollarsText::Awake() {
    if (!_sub) _sub = CurrencyEvents::OnDollarsChanged.Subscribe([this](int d) { SetDollars(d); });
}

void DollarsText::OnDestroy() {
    if (_sub) CurrencyEvents::OnDollarsChanged.Unsubscribe(_sub);
    _sub = 0;
}

void DollarsText::SetDollars(int dollars) {
    if (auto* t = _text.Get())
        t->text = TarnEngine::Format(_displayTemplate, TarnEngine::FormatNumber(dollars, "N0"));
}

}  // namespace TarnGame::Menu
