/*
 * Keeps two integer balances in the preference store and turns bus requests into checked, durable
 * writes followed by broadcasts. One set of routines serves both balances, steered by a Kind
 * record that holds the key, the starting amount and the events to raise. An add or spend reads
 * the stored balance afresh, computes the new one, writes it, and announces the change only after
 * the write succeeded. Start settles leftover pending pay before it subscribes to requests, and
 * OnDestroy releases those same subscriptions.
 */
#include "garage/Currency.h"

#include <cstdint>
#include <limits>

#include "flow/PrefsKeys.h"
#include "garage/CurrencyEvents.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Menu {
using TarnEngine::Log;
using TarnEngine::PlayerPrefs;

namespace {
const std::string& PendingKey() {
    static const std::string key(PrefsKeys::PendingDollars);
    return key;
}
}  // namespace

// What differs between the two balances: the key, the starting amount and the broadcasts.
struct Currency::Kind {
    const char* key;
    const char* name;
    // A pointer to member, because the starting amounts belong to the component instance while the
    // Kind records are static and shared.
    int Currency::*starting;
    void (*changed)(int);
    void (*deficient)();
    void (*successful)();
};

const Currency::Kind& Currency::DollarKind() {
    static const Kind k{DollarsPref,
                        "Dollars",
                        &Currency::_startingCapital,
                        &CurrencyEvents::SendDollarsChanged,
                        &CurrencyEvents::SendDollarsDeficient,
                        &CurrencyEvents::SendDollarsSuccesfull};
    return k;
}

const Currency::Kind& Currency::CoinKind() {
    static const Kind k{CoinsPref,
                        "Coins",
                        &Currency::_startingCoins,
                        &CurrencyEvents::SendCoinsChanged,
                        &CurrencyEvents::SendCoinsDeficient,
                        &CurrencyEvents::SendCoinsSuccessfull};
    return k;
}

int Currency::Read(const Kind& k) const {
    // The starting amount stands in for an absent key and is not written here: with 4500 authored,
    // a new player reads 4500 until the first change stores a balance.
    int v = PlayerPrefs::GetInt(k.key, this->*k.starting);
    if (v < 0) {
        Log::Warning(std::string("Stored \"") + k.key + "\" is negative (" + std::to_string(v) +
                     "); reading 0");
        return 0;
    }
    return v;
}

bool Currency::Write(const Kind& k, int value) {
    // Money is written through to the disk before anyone is told it changed.
    if (PlayerPrefs::SetIntDurable(k.key, value)) return true;
    Log::Error(std::string("\"") + k.key + "\" could not be stored; the balance stays as it was");
    return false;
}

int Currency::Dollars() const {
    return Read(DollarKind());
}
int Currency::Coins() const {
    return Read(CoinKind());
}
bool Currency::SetDollars(int value) {
    return Write(DollarKind(), value);
}
bool Currency::SetCoins(int value) {
    return Write(CoinKind(), value);
}

void Currency::Add(const Kind& k, int amount) {
    if (amount < 0) {
        Log::Warning(std::string("Add") + k.name + ": negative amount " + std::to_string(amount) +
                     " refused");
        return;
    }
    // Summed in 64 bits so the cap can be tested before narrowing: 2147483000 + 1000 gives
    // 2147484000, above the maximum, so 2147483647 is stored.
    const std::int64_t sum = static_cast<std::int64_t>(Read(k)) + amount;
    const std::int64_t max = std::numeric_limits<int>::max();
    if (sum > max) Log::Warning(std::string(k.name) + " balance capped at " + std::to_string(max));
    const int stored = static_cast<int>(sum > max ? max : sum);
    if (!Write(k, stored)) return;
    // Listeners get the stored, possibly capped, balance rather than the raw sum.
    k.changed(stored);
}

void Currency::Remove(const Kind& k, int amount) {
    if (amount < 0) {
        Log::Warning(std::string("Remove") + k.name + ": negative amount " + std::to_string(amount) +
                     " refused");
        return;
    }
    // Both operands are non-negative by now, so the subtraction cannot overflow. A shortage
    // short-circuits before the write: with 4500, a spend of 5000 stores nothing, while a spend of
    // 4500 passes and stores 0.
    const int balance = Read(k);
    // A store that cannot take the new balance is a spend that did not happen: the widgets
    // waiting on the answer put their preview back as they do for a shortage.
    if (balance < amount || !Write(k, balance - amount)) {
        k.deficient();
        return;
    }
    k.changed(balance - amount);
    k.successful();
}

// Unlike Remove, a shortage or failed write raises no deficient broadcast; the callback alone
// carries that answer. On success the broadcasts go out first, so listeners have the new balance
// before the buyer hears true.
void Currency::TryRemove(const Kind& k, int amount, const std::function<void(bool)>& callback) {
    bool ok = false;
    if (amount < 0) {
        Log::Warning(std::string("TryRemove") + k.name + ": negative price " + std::to_string(amount) +
                     " refused");
    } else {
        const int balance = Read(k);
        ok = balance >= amount && Write(k, balance - amount);
        if (ok) {
            k.changed(balance - amount);
            k.successful();
        }
    }
    // Reached on every path, a refused negative price included, so a buyer waiting on the answer
    // gets one. An empty callback is allowed.
    if (callback) callback(ok);
}

void Currency::AddDollars(int amount) {
    Add(DollarKind(), amount);
}
void Currency::AddCoins(int amount) {
    Add(CoinKind(), amount);
}
void Currency::RemoveDollars(int amount) {
    Remove(DollarKind(), amount);
}
void Currency::RemoveCoins(int amount) {
    Remove(CoinKind(), amount);
}
void Currency::TryRemoveDollars(int amount, std::function<void(bool)> callback) {
    TryRemove(DollarKind(), amount, callback);
}
void Currency::TryRemoveCoins(int amount, std::function<void(bool)> callback) {
    TryRemove(CoinKind(), amount, callback);
}

void Currency::StorePendingDollars(int amount) {
    if (!PlayerPrefs::SetIntDurable(PendingKey(), amount < 0 ? 0 : amount))
        Log::Warning("\"PendingDollars\" could not be stored; the pay shown is credited only when claimed");
}

void Currency::ClearPendingDollars() {
    if (PlayerPrefs::HasKey(PendingKey())) PlayerPrefs::DeleteKey(PendingKey());
}

int Currency::PendingDollars() {
    const int v = PlayerPrefs::GetInt(PendingKey(), 0);
    return v < 0 ? 0 : v;
}

void Currency::PayPendingDollars() {
    const int pending = PendingDollars();
    // Nothing to credit, but the key is still dropped so that a stored zero or negative value does
    // not linger.
    if (pending <= 0) {
        ClearPendingDollars();
        return;
    }
    const std::int64_t sum = static_cast<std::int64_t>(Dollars()) + pending;
    const std::int64_t max = std::numeric_limits<int>::max();
    const int stored = static_cast<int>(sum > max ? max : sum);
    // Both keys change in one write: 4500 with 300 pending becomes 4800 and 0. Written separately,
    // a stop in between could pay the 300 twice or lose it.
    if (!PlayerPrefs::SetInts({{DollarsPref, stored}, {PendingKey(), 0}}, true)) {
        Log::Error("Pending dollars could not be credited; they stay pending");
        return;
    }
    // The pending value is already 0, so stopping before this delete credits nothing on the next
    // start.
    ClearPendingDollars();
    Log::Info("Credited " + std::to_string(pending) + " dollars shown but not claimed last time");
    CurrencyEvents::SendDollarsChanged(stored);
}

void Currency::Start() {
    // Runs first so that requests and the opening broadcasts below work on a balance that already
    // includes the pending pay.
    PayPendingDollars();
    using E = CurrencyEvents;
    // The slot order in _subs must match the events in OnDestroy, which unsubscribes by index.
    _subs[0] = E::OnDollarsAdded.Subscribe([this](int a) { AddDollars(a); });
    _subs[1] = E::OnDollarsRemoved.Subscribe([this](int a) { RemoveDollars(a); });
    _subs[2] =
        E::BuyOperation.Subscribe([this](int a, E::BuyCallback cb) { TryRemoveDollars(a, std::move(cb)); });
    _subs[3] = E::CoinsBuyOperation.Subscribe(
        [this](int a, E::BuyCallback cb) { TryRemoveCoins(a, std::move(cb)); });
    _subs[4] = E::CoinsAdded.Subscribe([this](int a) { AddCoins(a); });
    _subs[5] = E::CoinsRemoved.Subscribe([this](int a) { RemoveCoins(a); });
    _subscribed = true;
    // Gives listeners already subscribed their opening values, even when no pending pay was
    // credited.
    E::SendDollarsChanged(Dollars());
    E::SendCoinsChanged(Coins());
}

void Currency::OnDestroy() {
    // Without a completed Start the ids are not valid subscriptions, so there is nothing to
    // release.
    if (!_subscribed) return;
    using E = CurrencyEvents;
    E::OnDollarsAdded.Unsubscribe(_subs[0]);
    E::OnDollarsRemoved.Unsubscribe(_subs[1]);
    E::BuyOperation.Unsubscribe(_subs[2]);
    E::CoinsBuyOperation.Unsubscribe(_subs[3]);
    E::CoinsAdded.Unsubscribe(_subs[4]);
    E::CoinsRemoved.Unsubscribe(_subs[5]);
    _subscribed = false;
}

}  // namespace TarnGame::Menu
