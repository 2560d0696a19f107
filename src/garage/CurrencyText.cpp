/*
 * Keeps a label in step with the coin balance: from Awake until OnDestroy, a CoinsChanged event
 * rewrites its text, and an empty label reference is skipped.
 */
#include "garage/CurrencyText.h"

#include "garage/CurrencyEvents.h"
#include "platform/core/Format.h"
#include "platform/ui/Text.h"

namespace TarnGame::Menu {

void CurrencyText::Awake() {
    if (!_sub) _sub = CurrencyEvents::CoinsChanged.Subscribe([this](int c) { SetCoins(c); });
}

void CurrencyText::OnDestroy() {
    if (_sub) CurrencyEvents::CoinsChanged.Unsubscribe(_sub);
    _sub = 0;
}

void CurrencyText::SetCoins(int coins) {
    if (auto* t = _coinsText.Get()) t->text = TarnEngine::Format(_coinTemplate, std::to_string(coins));
}

}  // namespace TarnGame::Menu
