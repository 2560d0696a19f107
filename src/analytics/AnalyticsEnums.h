/*
 * Scoped enumerations that supply analytics event names, parameter keys and parameter values, with
 * one ToString overload for each of them. AnalyticsEvents turns members into text before it raises
 * an event, and EventValue does the same for a member given as a parameter value, so subscribers
 * receive names and not numbers. Renaming a member therefore changes what is sent.
 */
#pragma once
// The analytics vocabulary: event names and parameter keys/values are the names of these
// members, sent as text. The numbers are part of the stored vocabulary; keep them.
#include <string>

namespace TarnGame::Analytics {

enum class EventButtons {
    FirstLaunch = 0,
    DailyReward = 1,
    LevelCompleted = 2,
    Plusik = 3,
    GameMode = 4,
    LevelClicked = 5,
    VideoAd = 6,
    RateWindow = 7,
    Pause = 8,
    LevelStarted = 9,
    FreeModeStarted = 10,
    Interstitial = 11,
    Restart = 12,
    FirstLevel = 13,
    Play = 14,
    Drive = 15,
    LevelChoice = 16,
    AfterLevelActivity = 17,
    LevelFailed = 18,
    RestartMenu = 19,
    CarSelected = 20,
    ShopOpen = 21,
    ShopActivity = 22,
    CarOpened = 23,
    MainMenu = 24,
    PlusikActivity = 25,
    Back = 26,
    TryCarUnlock = 27,
    Customization = 28,
    PauseActivity = 29,
    AdBreak = 30,
    AdBreakActivity = 31,
    CarSwitch = 32,
    CarSwitchActivity = 33,
    LevelNotice = 34,
    LevelNoticeActivity = 35,
    LevelName = 36,
    Continue = 37,
    SpinPopUpShow = 38,
    SpinPopUpActivity = 39,
};

// Serves both sides of a parameter: ButtonParams(Home) uses ButtonName as the key and Home as the
// value.
enum class EventParametersButtons {
    ButtonName = 0,
    ScreeName = 1,
    AdBreakCount = 2,
    LevelName = 3,
    Open = 4,
    Watch = 5,
    NoThanks = 6,
    Claim = 7,
    X3 = 8,
    Home = 9,
    Retry = 10,
    Next = 11,
    Back = 12,
    Play = 13,
    LevelsChoice = 14,
    Drive = 15,
    Pause = 16,
    Garage = 17,
    Skip = 18,
    Continue = 19,
    EventName = 20,
    Start = 21,
    End = 22,
    Restart = 23,
    RestartMenu = 24,
    Cancel = 25,
    Failed = 26,
    CarId = 27,
    LevelType = 28,
    Close = 29,
    ItemName = 30,
    ItemSelected = 31,
    ItemBought = 32,
    RateUs = 33,
    MoreGames = 34,
    PrivacyPolicy = 35,
    Plusik = 36,
    CarName = 37,
    Accept = 38,
    Deny = 39,
    Shop = 40,
    Rewarded = 41,
    CoinsFromAds = 42,
};

// Some names also exist in EventButtons under other numbers: Drive is 0 here and 15 there. Both go
// out as "Drive", so a subscriber cannot tell which enumeration was used.
enum class SingleEventButtons {
    Drive = 0,
    Customization = 1,
    Levels = 2,
    FirstLevel = 3,
    RewardedFreeCar = 4,
    TryBuySubscription = 5,
    CloseSubscription = 6,
    TryCarUnlock = 7,
};

enum class MultipleEventButtons { LevelCompleted = 0, DoubleMoney = 1, NoThanks = 2, ContinueRace = 3 };

enum class MultipleGameplayEvents { CheckpointPassed = 0 };

// The member's name; a value outside the enumeration reads as its decimal number.
std::string ToString(EventButtons value);
// EventValue's enumeration constructor exists only for types with a matching ToString, so without
// this overload ButtonParams could not store its button.
std::string ToString(EventParametersButtons value);
std::string ToString(SingleEventButtons value);
std::string ToString(MultipleEventButtons value);
std::string ToString(MultipleGameplayEvents value);

}  // namespace TarnGame::Analytics
