#pragma once
// The wallet: owns the dollar and coin balances and is the only code that writes them. It
// serves the requests of CurrencyEvents (subscribed on start, released on destroy) and answers
// with the bus broadcasts. Nothing is cached: every read goes to the preference store, and a
// key is first written at the first change of its balance.
//
// Guards: a negative amount is refused (an add never lowers and a spend never raises a
// balance); sums saturate at the largest 32-bit balance instead of overflowing; a balance the
// store cannot write is reported as a failed spend, never as a success; a negative stored
// balance (a damaged store) reads as 0.
//
// Pending dollars: pay a screen has shown but not yet credited ("PendingDollars"). The screen
// stores it as soon as it shows it and clears it once paid; a wallet that starts with some
// left (the game was closed or killed on that screen) credits them, in one write with the
// balance, so shown money is never lost.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace TarnGame::Menu {

class Currency : public TarnEngine::ComponentT<Currency> {
public:
    static constexpr const char* DollarsPref = "Dollars";
    static constexpr const char* CoinsPref = "Coins";

    // Shown, not yet credited pay (replaces what was stored); a negative amount stores 0.
    static void StorePendingDollars(int amount);
    static void ClearPendingDollars();
    static int PendingDollars();
    // Credits the pending dollars, if any, and clears them with the same write.
    void PayPendingDollars();

    int _startingCapital = 4500;  // authored: dollars of a new player
    int _startingCoins = 0;       // authored: coins of a new player

    int Dollars() const;
    int Coins() const;
    // Store the balance and nothing else (no broadcast, no check); false when the store failed.
    bool SetDollars(int value);
    bool SetCoins(int value);

    void AddDollars(int amount);
    void AddCoins(int amount);
    void RemoveDollars(int amount);
    void RemoveCoins(int amount);
    void TryRemoveDollars(int amount, std::function<void(bool)> callback);
    void TryRemoveCoins(int amount, std::function<void(bool)> callback);

    void Start() override;
    void OnDestroy() override;

private:
    struct Kind;
    static const Kind& DollarKind();
    static const Kind& CoinKind();
    int Read(const Kind& k) const;
    bool Write(const Kind& k, int value);
    void Add(const Kind& k, int amount);
    void Remove(const Kind& k, int amount);
    void TryRemove(const Kind& k, int amount, const std::function<void(bool)>& callback);

    TarnEngine::SubscriptionId _subs[6] = {};
    bool _subscribed = false;
};

}  // namespace TarnGame::Menu
