// The wallet and its bus: answers and their order, labels, and the guards around bad amounts,
// sums past the 32-bit range, a store that cannot write and a scene with no wallet.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <string>
#include <vector>

#include "garage/Currency.h"
#include "garage/CurrencyEvents.h"
#include "garage/CurrencyText.h"
#include "garage/DollarsText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "support/TestSupport.h"

using namespace TarnEngine;
using namespace TarnGame::Menu;
using E = CurrencyEvents;

namespace {

// Every broadcast of the wallet, as text, in the order it came.
class Journal {
public:
    // Listens to all six channels and writes them into one list, so the order between different
    // channels can be checked too. Create it after any seeding whose broadcasts should not be
    // recorded.
    Journal() {
        _ids.push_back({0, E::OnDollarsChanged.Subscribe(
                               [this](int v) { Add("DollarsChanged(" + std::to_string(v) + ")"); })});
        _ids.push_back({1, E::CoinsChanged.Subscribe(
                               [this](int v) { Add("CoinsChanged(" + std::to_string(v) + ")"); })});
        _ids.push_back({2, E::OnDollarsSuccesfull.Subscribe([this] { Add("DollarsSuccessful"); })});
        _ids.push_back({3, E::CoinsSuccessfull.Subscribe([this] { Add("CoinsSuccessful"); })});
        _ids.push_back({4, E::OnDollarsDeficient.Subscribe([this] { Add("DollarsDeficient"); })});
        _ids.push_back({5, E::CoinsDeficient.Subscribe([this] { Add("CoinsDeficient"); })});
    }
    // The channels outlive the journal and their handlers capture this, so each must be removed
    // here. An id is given back to the channel that issued it, which the stored number identifies.
    ~Journal() {
        for (auto [which, id] : _ids) {
            switch (which) {
                case 0:
                    E::OnDollarsChanged.Unsubscribe(id);
                    break;
                case 1:
                    E::CoinsChanged.Unsubscribe(id);
                    break;
                case 2:
                    E::OnDollarsSuccesfull.Unsubscribe(id);
                    break;
                case 3:
                    E::CoinsSuccessfull.Unsubscribe(id);
                    break;
                case 4:
                    E::OnDollarsDeficient.Unsubscribe(id);
                    break;
                default:
                    E::CoinsDeficient.Unsubscribe(id);
                    break;
            }
        }
    }
    void Add(std::string s) { lines.push_back(std::move(s)); }
    // Puts the purchase answer into the same list as the broadcasts, which shows whether it came
    // before or after them. The returned function points at this journal and must not outlive it.
    std::function<void(bool)> Callback() {
        return [this](bool ok) { Add(ok ? "cb(true)" : "cb(false)"); };
    }
    std::vector<std::string> lines;

private:
    // Channel number and subscription id. The numbers must agree between the constructor and the
    // destructor's switch, where anything outside 0 to 4 counts as CoinsDeficient.
    std::vector<std::pair<int, SubscriptionId>> _ids;
};

class Wallet : public ::testing::Test {
protected:
    // Preferences are shared by the whole process, so they are emptied before and after each test.
    Wallet() { PlayerPrefs::DeleteAll(); }
    ~Wallet() override { PlayerPrefs::DeleteAll(); }
    // The pointer belongs to the GameObject and is valid only until that object is destroyed. A
    // journal that already exists records the two opening announcements.
    Currency* MakeWallet() {
        auto* c = GameObject::Create("Wallet")->AddComponent<Currency>();
        rt.Frame(1.0 / 60);  // Start: subscribes, then announces the balances
        return c;
    }
    using Lines = std::vector<std::string>;
    Runtime rt;
    LogCapture logs;
};

// The journal comes first so that it hears the wallet's opening announcements. Starting amounts
// are defaults applied on reading, so neither key exists yet.
TEST_F(Wallet, NewPlayerReadsTheStartingAmountsAndNothingIsStoredUntilAChange) {
    Journal j;
    Currency* wallet = MakeWallet();
    EXPECT_EQ(j.lines, (Lines{"DollarsChanged(4500)", "CoinsChanged(0)"}));
    EXPECT_EQ(wallet->Dollars(), 4500);
    EXPECT_EQ(wallet->Coins(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("Dollars"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    // Adding 12 coins to the default 0 stores only the coins; the dollar balance remains an
    // unstored default.
    E::SendCoinsAdded(12);
    EXPECT_FALSE(PlayerPrefs::HasKey("Dollars"));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 12);
}

// The amounts are set after the component was added and no frame is run, so the balance must be
// worked out when asked for, not captured on creation or at start.
TEST_F(Wallet, AuthoredStartingAmountsAreTheBalanceOfANewPlayer) {
    auto* go = GameObject::Create("Wallet");
    auto* wallet = go->AddComponent<Currency>();
    wallet->_startingCapital = 100;
    wallet->_startingCoins = 7;
    EXPECT_EQ(wallet->Dollars(), 100);
    EXPECT_EQ(wallet->Coins(), 7);
}

// Each request from a balance of 4500 dollars and 30 coins: the broadcasts and callback answers
// in order, and the balances afterwards.
struct SpendCase {
    const char* name;
    // Receives the journal so that a purchase can pass its callback and have the answer recorded
    // in sequence.
    std::function<void(Journal&)> request;
    std::vector<std::string> expected;
    // Both balances are checked in every case, so a request that touches the wrong currency fails
    // too.
    int dollars, coins;
};

// A covered spend broadcasts the new balance, then success, and calls back last, so the callback
// already sees the reduced balance. The two kinds of refusal differ: a purchase only answers
// false, while a removal broadcasts that funds are deficient. Negative adds and removals are
// silent, and a price of 0 goes through the full success sequence with the balance unchanged.
TEST_F(Wallet, RequestsAnswerInOrderAndOnlySucceedWhenCovered) {
    const std::vector<SpendCase> cases = {
        {"buy the whole balance",
         [](Journal& j) { E::TryBuy(4500, j.Callback()); },
         {"DollarsChanged(0)", "DollarsSuccessful", "cb(true)"},
         0,
         30},
        {"buy one more than the balance",
         [](Journal& j) { E::TryBuy(4501, j.Callback()); },
         {"cb(false)"},
         4500,
         30},
        {"buy with coins",
         [](Journal& j) { E::TryBuyWithCoins(30, j.Callback()); },
         {"CoinsChanged(0)", "CoinsSuccessful", "cb(true)"},
         4500,
         0},
        {"buy with too few coins",
         [](Journal& j) { E::TryBuyWithCoins(31, j.Callback()); },
         {"cb(false)"},
         4500,
         30},
        {"remove the whole balance",
         [](Journal&) { E::SendDollarsRemoved(4500); },
         {"DollarsChanged(0)", "DollarsSuccessful"},
         0,
         30},
        {"remove one more", [](Journal&) { E::SendDollarsRemoved(4501); }, {"DollarsDeficient"}, 4500, 30},
        {"remove all coins",
         [](Journal&) { E::SendCoinsRemoved(30); },
         {"CoinsChanged(0)", "CoinsSuccessful"},
         4500,
         0},
        {"remove too many coins", [](Journal&) { E::SendCoinsRemoved(31); }, {"CoinsDeficient"}, 4500, 30},
        {"add dollars", [](Journal&) { E::SendDollarsAdded(500); }, {"DollarsChanged(5000)"}, 5000, 30},
        {"two quick adds",
         [](Journal&) { E::SendDollarsAdded(100), E::SendDollarsAdded(100); },
         {"DollarsChanged(4600)", "DollarsChanged(4700)"},
         4700,
         30},
        {"add coins", [](Journal&) { E::SendCoinsAdded(12); }, {"CoinsChanged(42)"}, 4500, 42},
        // A negative amount never raises a balance: not by a spend, nor lowers it by an add.
        {"negative price", [](Journal& j) { E::TryBuy(-100, j.Callback()); }, {"cb(false)"}, 4500, 30},
        {"negative coin price",
         [](Journal& j) { E::TryBuyWithCoins(-5, j.Callback()); },
         {"cb(false)"},
         4500,
         30},
        {"negative removal", [](Journal&) { E::SendDollarsRemoved(-100); }, {}, 4500, 30},
        {"negative coin removal", [](Journal&) { E::SendCoinsRemoved(-1); }, {}, 4500, 30},
        {"negative add", [](Journal&) { E::SendDollarsAdded(-100); }, {}, 4500, 30},
        {"negative coin add", [](Journal&) { E::SendCoinsAdded(-1); }, {}, 4500, 30},
        {"free purchase",
         [](Journal& j) { E::TryBuy(0, j.Callback()); },
         {"DollarsChanged(4500)", "DollarsSuccessful", "cb(true)"},
         4500,
         30},
    };
    // One wallet serves all cases, which works because it reads its balance from the preferences
    // on each request.
    Currency* wallet = MakeWallet();
    for (const SpendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Written straight to the preferences, bypassing the wallet, so seeding broadcasts
        // nothing.
        PlayerPrefs::SetInt("Dollars", 4500);
        PlayerPrefs::SetInt("Coins", 30);
        // Lives for one iteration, so each case starts with an empty list and a single set of
        // subscriptions.
        Journal j;
        c.request(j);
        EXPECT_EQ(j.lines, c.expected);
        EXPECT_EQ(wallet->Dollars(), c.dollars);
        EXPECT_EQ(wallet->Coins(), c.coins);
    }
}

// From INT_MAX - 10, adding 11 would give 2147483648, one past the largest int, so the balance
// stops at 2147483647. The second add starts at the cap and stays there. Both still broadcast,
// although the second changes nothing.
TEST_F(Wallet, SumsSaturateAtTheLargestBalanceInsteadOfOverflowing) {
    Currency* wallet = MakeWallet();
    PlayerPrefs::SetInt("Dollars", INT_MAX - 10);
    Journal j;
    E::SendDollarsAdded(11);
    E::SendDollarsAdded(INT_MAX);
    EXPECT_EQ(wallet->Dollars(), INT_MAX);
    EXPECT_EQ(j.lines, (Lines{"DollarsChanged(2147483647)", "DollarsChanged(2147483647)"}));
    // Coins follow the same rule at its tightest: a full balance plus 1.
    PlayerPrefs::SetInt("Coins", INT_MAX);
    E::SendCoinsAdded(1);
    EXPECT_EQ(wallet->Coins(), INT_MAX);
    EXPECT_TRUE(logs.Contains("balance capped at 2147483647"));
}

TEST_F(Wallet, ANegativeStoredBalanceReadsAsZeroAndSaysWhy) {
    Currency* wallet = MakeWallet();
    // The wallet refuses negative amounts itself, so the bad value has to be planted directly in
    // the preferences.
    PlayerPrefs::SetInt("Dollars", -50);
    EXPECT_EQ(wallet->Dollars(), 0);
    EXPECT_TRUE(logs.Contains("Stored \"Dollars\" is negative (-50)"));
    Journal j;
    // Price 1 is the smallest that a balance of 0 cannot cover; the refusal shows that spending
    // uses the corrected balance too.
    E::TryBuy(1, j.Callback());
    EXPECT_EQ(j.lines, (Lines{"cb(false)"}));
}

// A purchase must be answered even when nobody is listening, or the caller would wait forever for
// its callback. An add has no callback, so its loss is reported in the log and nothing is stored.
TEST_F(Wallet, WithNoWalletAPurchaseAnswersFailureAndAddsAreReportedLost) {
    Journal j;
    E::TryBuy(10, j.Callback());
    E::TryBuyWithCoins(10, j.Callback());
    E::SendDollarsAdded(500);
    EXPECT_EQ(j.lines, (Lines{"cb(false)", "cb(false)"}));
    EXPECT_TRUE(logs.Contains("Dollars added with no wallet in the scene: 500 lost"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Dollars"));
    // A destroyed wallet releases the bus: the same holds afterwards.
    Currency* wallet = MakeWallet();
    Destroy(wallet->gameObject());
    // Destruction takes effect during the frame, so one must pass before the bus is without a
    // wallet.
    rt.Frame(1.0 / 60);
    // Drops the opening balances that the short-lived wallet announced to this journal.
    j.lines.clear();
    E::TryBuy(10, j.Callback());
    EXPECT_EQ(j.lines, (Lines{"cb(false)"}));
}

TEST_F(Wallet, AStoreThatCannotWriteIsAFailedPurchaseNeverASuccess) {
    TarnTest::TempDir dir;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str(), {0, Durability::Normal}));
    PlayerPrefs::Use(&store);
    Currency* wallet = MakeWallet();
    // Proves that the store accepts writes before the lock, and gives the later checks a known
    // balance of 1000.
    ASSERT_TRUE(wallet->SetDollars(1000));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").string().c_str(), &other), SQLITE_OK);
    // A second connection takes SQLite's write lock and keeps it until the rollback. The wallet
    // can still read its balance, but its writes fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
              SQLITE_OK);  // holds the lock
    {
        Journal j;
        E::TryBuy(300, j.Callback());
        E::SendDollarsRemoved(300);
        E::SendDollarsAdded(300);
        // The balance of 1000 covers 300, so only the failed write can explain these answers. The
        // purchase answers false, the removal reports deficient funds, and the failed add
        // broadcasts nothing.
        EXPECT_EQ(j.lines, (Lines{"cb(false)", "DollarsDeficient"}));
        // A failed write must not leave a changed balance in memory either.
        EXPECT_EQ(wallet->Dollars(), 1000);
        EXPECT_TRUE(logs.Contains("\"Dollars\" could not be stored"));
    }
    // Ends the transaction and frees the lock. The same purchase then succeeds, 1000 - 300 = 700,
    // so the earlier failures have no lasting effect.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Journal j;
    E::TryBuy(300, j.Callback());
    EXPECT_EQ(j.lines, (Lines{"DollarsChanged(700)", "DollarsSuccessful", "cb(true)"}));
    // The store is a local object, while the fixture's destructor still clears the preferences
    // after this function. Without detaching it here, that call would reach a destroyed store.
    PlayerPrefs::Use(nullptr);
}

TEST_F(Wallet, LabelsShowTheBalancesFromTheFirstFrame) {
    auto* canvas = GameObject::Create("Labels");
    auto* dollarsLabel = canvas->AddComponent<Text>();
    // A child of the first label's object, so destroying the canvas later removes both labels.
    auto* coinsLabel = GameObject::Create("Coins", canvas)->AddComponent<Text>();
    auto* dollars = canvas->AddComponent<DollarsText>();
    dollars->_displayTemplate = "$ {0}";
    dollars->_text = dollarsLabel;
    auto* coins = coinsLabel->gameObject()->AddComponent<CurrencyText>();
    coins->_coinTemplate = "{0} coins";
    coins->_coinsText = coinsLabel;
    // The labels exist before the wallet, and the single frame run inside this call must be enough
    // to fill both.
    MakeWallet();
    EXPECT_EQ(dollarsLabel->text, "$ 4,500");
    EXPECT_EQ(coinsLabel->text, "0 coins");
    E::SendDollarsAdded(500);
    E::SendCoinsAdded(12);
    EXPECT_EQ(dollarsLabel->text, "$ 5,000");
    EXPECT_EQ(coinsLabel->text, "12 coins");
    // Dollars are grouped by thousands and values under 1000 have no separator. Coins are shown
    // ungrouped, as the 1234567 further down confirms.
    const std::vector<std::pair<int, std::string>> table = {
        {0, "$ 0"}, {1234567, "$ 1,234,567"}, {999, "$ 999"}};
    for (auto& [value, shown] : table) {
        dollars->SetDollars(value);
        EXPECT_EQ(dollarsLabel->text, shown);
    }
    coins->SetCoins(1234567);
    EXPECT_EQ(coinsLabel->text, "1234567 coins");
    Destroy(canvas);
    rt.Frame(1.0 / 60);
    // The wallet is still alive and no journal is in use, so a count of 0 shows that both labels
    // unsubscribed when destroyed. A leftover handler would write to a Text that is gone.
    EXPECT_EQ(E::OnDollarsChanged.SubscriberCount(), 0u);
    EXPECT_EQ(E::CoinsChanged.SubscriberCount(), 0u);
}

}  // namespace
