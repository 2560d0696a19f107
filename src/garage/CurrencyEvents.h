#pragma once
// The static wallet bus. A part of the game that earns or spends money raises a request here;
// the one live Currency component (the only writer of the balances) handles it and answers
// with the broadcasts the labels and shop widgets listen to. Subscribers are called in the
// order they subscribed; a raise with no subscriber does nothing, with two exceptions that
// must not lose a result silently: a purchase (TryBuy, TryBuyWithCoins) that reaches no
// wallet answers its callback with false, and an add that reaches no wallet is logged.
#include <functional>

#include "platform/core/Event.h"

namespace TarnGame::Menu {

class CurrencyEvents {
public:
    using BuyCallback = std::function<void(bool)>;

    // Broadcasts of the wallet, and the requests it serves, in declaration order.
    static inline TarnEngine::Event<int> CoinsChanged;      // new coin balance
    static inline TarnEngine::Event<int> OnDollarsChanged;  // new dollar balance
    static inline TarnEngine::Event<int> OnDollarsAdded;    // dollars to add
    static inline TarnEngine::Event<int> OnDollarsRemoved;  // dollars to spend
    static inline TarnEngine::Event<int> CoinsAdded;        // coins to add
    static inline TarnEngine::Event<int> CoinsRemoved;      // coins to spend
    static inline TarnEngine::Event<> UnableToUpgrade;
    static inline TarnEngine::Event<int, BuyCallback> BuyOperation;       // price in dollars
    static inline TarnEngine::Event<int, BuyCallback> CoinsBuyOperation;  // price in coins
    static inline TarnEngine::Event<> CoinsDeficient;
    static inline TarnEngine::Event<> OnDollarsDeficient;
    static inline TarnEngine::Event<> OnDollarsSuccesfull;
    static inline TarnEngine::Event<> CoinsSuccessfull;

    static void SendCoinsChanged(int coinsAmount) { CoinsChanged.Raise(coinsAmount); }
    static void SendDollarsChanged(int dollarsAmount) { OnDollarsChanged.Raise(dollarsAmount); }
    static void SendDollarsAdded(int dollarsAmount);
    static void SendDollarsRemoved(int dollarsAmount) { OnDollarsRemoved.Raise(dollarsAmount); }
    static void SendCoinsAdded(int coinsAmount);
    static void SendCoinsRemoved(int coinsAmount) { CoinsRemoved.Raise(coinsAmount); }
    static void SendUnableToUpgrade() { UnableToUpgrade.Raise(); }
    static void TryBuy(int price, BuyCallback callback);
    static void TryBuyWithCoins(int price, BuyCallback callback);
    static void SendCoinsDeficient() { CoinsDeficient.Raise(); }
    static void SendDollarsDeficient() { OnDollarsDeficient.Raise(); }
    static void SendDollarsSuccesfull() { OnDollarsSuccesfull.Raise(); }
    static void SendCoinsSuccessfull() { CoinsSuccessfull.Raise(); }
};

}  // namespace TarnGame::Menu
