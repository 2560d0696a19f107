/*
 * Turns analytics enumeration values into text. Each enumeration has its own table, in which a
 * name's position is the numeric value it stands for, and the ToString overloads hand their table
 * to one shared lookup. A value outside its table comes back as a decimal number instead of
 * failing, so a mismatch between enumeration and table shows up only in the resulting text.
 */
#include "analytics/AnalyticsEnums.h"

#include <array>
#include <string_view>

namespace TarnGame::Analytics {
namespace {
// N is deduced from the table, so the bound follows the table's length without a separate
// constant. With the four names of kMultipleEventButtons, value 1 gives "DoubleMoney" and value 4
// gives "4".
template <std::size_t N, typename E>
std::string NameOf(const std::array<std::string_view, N>& names, E value) {
    auto i = static_cast<long long>(value);
    // Both sides are compared as signed numbers: a negative value then fails the first test, where
    // a direct cast to size_t would turn it into a huge index.
    if (i >= 0 && i < static_cast<long long>(N)) return std::string(names[static_cast<std::size_t>(i)]);
    return std::to_string(i);
}

// Position is meaning here: 0 is "FirstLaunch", 6 is "VideoAd" and 39 is "SpinPopUpActivity". A
// name inserted in the middle shifts all those after it, so the enumeration has to change in step.
// The written size matters too: a surplus name does not compile, while a missing one leaves an
// empty entry at the end, which NameOf returns as empty text and not as a number.
constexpr std::array<std::string_view, 40> kEventButtons{"FirstLaunch",
                                                         "DailyReward",
                                                         "LevelCompleted",
                                                         "Plusik",
                                                         "GameMode",
                                                         "LevelClicked",
                                                         "VideoAd",
                                                         "RateWindow",
                                                         "Pause",
                                                         "LevelStarted",
                                                         "FreeModeStarted",
                                                         "Interstitial",
                                                         "Restart",
                                                         "FirstLevel",
                                                         "Play",
                                                         "Drive",
                                                         "LevelChoice",
                                                         "AfterLevelActivity",
                                                         "LevelFailed",
                                                         "RestartMenu",
                                                         "CarSelected",
                                                         "ShopOpen",
                                                         "ShopActivity",
                                                         "CarOpened",
                                                         "MainMenu",
                                                         "PlusikActivity",
                                                         "Back",
                                                         "TryCarUnlock",
                                                         "Customization",
                                                         "PauseActivity",
                                                         "AdBreak",
                                                         "AdBreakActivity",
                                                         "CarSwitch",
                                                         "CarSwitchActivity",
                                                         "LevelNotice",
                                                         "LevelNoticeActivity",
                                                         "LevelName",
                                                         "Continue",
                                                         "SpinPopUpShow",
                                                         "SpinPopUpActivity"};

// Seven names to a row, so the fourth row begins at 21 with "Start" and the last row holds only
// 42, "CoinsFromAds". The strings are returned exactly as written, so editing one changes the text
// that callers receive.
constexpr std::array<std::string_view, 43> kEventParametersButtons{
    "ButtonName",    "ScreeName", "AdBreakCount", "LevelName",    "Open",       "Watch",    "NoThanks",
    "Claim",         "X3",        "Home",         "Retry",        "Next",       "Back",     "Play",
    "LevelsChoice",  "Drive",     "Pause",        "Garage",       "Skip",       "Continue", "EventName",
    "Start",         "End",       "Restart",      "RestartMenu",  "Cancel",     "Failed",   "CarId",
    "LevelType",     "Close",     "ItemName",     "ItemSelected", "ItemBought", "RateUs",   "MoreGames",
    "PrivacyPolicy", "Plusik",    "CarName",      "Accept",       "Deny",       "Shop",     "Rewarded",
    "CoinsFromAds"};

// Some names also appear in other tables at other positions: "TryCarUnlock" is 7 here but 27 in
// kEventButtons. A number is therefore meaningful only together with its enumeration.
constexpr std::array<std::string_view, 8> kSingleEventButtons{"Drive",
                                                              "Customization",
                                                              "Levels",
                                                              "FirstLevel",
                                                              "RewardedFreeCar",
                                                              "TryBuySubscription",
                                                              "CloseSubscription",
                                                              "TryCarUnlock"};

// Numbered on its own as well: "LevelCompleted" is 0 here and 2 in kEventButtons.
constexpr std::array<std::string_view, 4> kMultipleEventButtons{"LevelCompleted", "DoubleMoney", "NoThanks",
                                                                "ContinueRace"};

// Only value 0 has a name; 1 would come back as "1".
constexpr std::array<std::string_view, 1> kMultipleGameplayEvents{"CheckpointPassed"};
}  // namespace

// The overload is chosen by the argument's enumeration type, which is what selects the right
// table. NameOf accepts any enumeration with any table, so a wrong pairing in one of these
// overloads would still compile and return wrong names.
std::string ToString(EventButtons value) {
    return NameOf(kEventButtons, value);
}
std::string ToString(EventParametersButtons value) {
    return NameOf(kEventParametersButtons, value);
}
std::string ToString(SingleEventButtons value) {
    return NameOf(kSingleEventButtons, value);
}
std::string ToString(MultipleEventButtons value) {
    return NameOf(kMultipleEventButtons, value);
}
std::string ToString(MultipleGameplayEvents value) {
    return NameOf(kMultipleGameplayEvents, value);
}

}  // namespace TarnGame::Analytics
