/*
 * Forwards earnings and purchases to whichever wallet is subscribed, checking first that there is
 * one. Purchases in either currency share one helper, which passes the price and callback on or
 * refuses at once. Adds have no callback to answer, so an unheard one is only logged.
 */
#include "garage/CurrencyEvents.h"

#include <string>

#include "platform/core/Log.h"

namespace TarnGame::Menu {
using TarnEngine::Log;

namespace {
// The subscriber check comes before the callback is moved into the event; once a handler has it,
// answering is that handler's job.
void Buy(TarnEngine::Event<int, CurrencyEvents::BuyCallback>& request, const char* what, int price,
         CurrencyEvents::BuyCallback callback) {
    if (!request.HasSubscribers()) {
        // Without a wallet nobody would ever answer: the buyer must hear that nothing was bought.
        Log::Warning(std::string(what) + " of " + std::to_string(price) +
                     " with no wallet in the scene: refused");
        if (callback) callback(false);
        return;
    }
    request.Raise(price, std::move(callback));
}
}  // namespace

void CurrencyEvents::SendDollarsAdded(int dollarsAmount) {
    if (!OnDollarsAdded.HasSubscribers())
        Log::Warning("Dollars added with no wallet in the scene: " + std::to_string(dollarsAmount) + " lost");
    // Raised even after the warning, since a raise with no subscribers does nothing.
    OnDollarsAdded.Raise(dollarsAmount);
}

void CurrencyEvents::SendCoinsAdded(int coinsAmount) {
    if (!CoinsAdded.HasSubscribers())
        Log::Warning("Coins added with no wallet in the scene: " + std::to_string(coinsAmount) + " lost");
    CoinsAdded.Raise(coinsAmount);
}

void CurrencyEvents::TryBuy(int price, BuyCallback callback) {
    Buy(BuyOperation, "Purchase", price, std::move(callback));
}

void CurrencyEvents::TryBuyWithCoins(int price, BuyCallback callback) {
    Buy(CoinsBuyOperation, "Coin purchase", price, std::move(callback));
}

}  // namespace TarnGame::Menu
