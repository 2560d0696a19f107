#pragma once
// Every preference key the game uses, with its type, the default its readers use when the
// key is absent, and the code that writes it. Keys marked dormant are read but never written
// (or written and never read); they stay part of the stored format.
//
// Builders: prefix + decimal index ("BoughtCar" + 3 = "BoughtCar3"), prefix + level type name
// (+ index) ("Completed" + Stunt + 3 = "CompletedStunt3"), car object name + suffix
// ("Sedan" + "_MaximumSpeed", "Sedan" + "NOS"). Keys shared by several owners are always
// written with the same type ("CarIndex", "LevelID", "FirstPlay", "IsFirstLaunch",
// "BoughtCar<i>" are ints everywhere).
#include <string>
#include <string_view>

#include "flow/LevelType.h"

namespace TarnGame::PrefsKeys {

enum class Kind { Int, Float, String, Bool, Colour };

struct KeyInfo {
    std::string_view key;  // the key, or the prefix of a built key
    Kind kind;
    std::string_view defaultValue;
    std::string_view owner;
};

// ---- Game flow, levels and progress --------------------------------------------------------
inline constexpr std::string_view IsFirstLaunch = "IsFirstLaunch";    // int, 0; router +1 per scene switch
inline constexpr std::string_view FirstPlay = "FirstPlay";            // int 0/1, 1; ad facade, router
inline constexpr std::string_view CurrentScene = "CurrentScene";      // string, "City" (router) / "Levels"
inline constexpr std::string_view LevelLoadMode = "LevelLoadMode";    // int, 0; router
inline constexpr std::string_view LevelHash = "LevelHash";            // string, ""; router
inline constexpr std::string_view PlayerPosition = "PlayerPosition";  // + 0..2, float, 0; router (dormant)
inline constexpr std::string_view PlayerRotation = "PlayerRotation";  // + 0..2, float, 0; router (dormant)
inline constexpr std::string_view CustomPosition = "CustomPosition";  // int 0/1, 0; router, car spawner
inline constexpr std::string_view FirstOnline = "FirstOnline";        // int 0/1, 0; router
inline constexpr std::string_view LevelID = "LevelID";         // int, 0 (1 in reward script, next button)
inline constexpr std::string_view LevelTypeKey = "LevelType";  // int, 1 (Stunt); LevelUtils
inline constexpr std::string_view Completed = "Completed";     // + type + i, int 0/1, 0; LevelUtils
inline constexpr std::string_view LevelsInProgress =
    "LevelsInProgress";                                 // (+ type), int, 1; type-of-race window
inline constexpr std::string_view Minutes = "Minutes";  // + type + i (or + i, dormant), float, 0
inline constexpr std::string_view Seconds = "Seconds";  // + type + i (or + i, dormant), float, 0
inline constexpr std::string_view Star = "Star";        // + type + i, int, 0; parking manager
inline constexpr std::string_view TotalCollisions = "TotalCollisions";  // int, 0; obstacles
inline constexpr std::string_view TotalFailed = "TotalFailed";          // int, 0; obstacles
inline constexpr std::string_view BestDrift = "BestDrift";            // + car index, float, 0; stunt records
inline constexpr std::string_view BestJump = "BestJump";              // + car index, float, 0; stunt records
inline constexpr std::string_view TravelDistance = "travelDistance";  // float m, 0; car metrics
inline constexpr std::string_view JumpDistance = "jumpDistance";      // float m, 0; car metrics
inline constexpr std::string_view DriftDistance = "driftDistance";    // float m, 0; car metrics
inline constexpr std::string_view ItemStatus = "ItemStatus";          // + item id, int 0/1, 0; shop items
inline constexpr std::string_view CarIndex = "CarIndex";              // int, 0; garage, car switching
inline constexpr std::string_view TransformSpawnPosX = "TransformSpawnPosX";  // float m, 0; car switching
inline constexpr std::string_view TransformSpawnPosY = "TransformSpawnPosY";
inline constexpr std::string_view TransformSpawnPosZ = "TransformSpawnPosZ";
inline constexpr std::string_view TransformSpawnRotX = "TransformSpawnRotX";  // float degrees, 0
inline constexpr std::string_view TransformSpawnRotY = "TransformSpawnRotY";
inline constexpr std::string_view TransformSpawnRotZ = "TransformSpawnRotZ";
inline constexpr std::string_view FirstLevelCompleted = "FirstLevelCompleted";  // int 0/1, 0; level analytics

// ---- Garage, economy and customization -----------------------------------------------------
inline constexpr std::string_view Dollars = "Dollars";  // int, starting capital (4500); wallet
inline constexpr std::string_view Coins = "Coins";      // int, starting coins (0); wallet
inline constexpr std::string_view PendingDollars =
    "PendingDollars";                                       // int, 0; pay shown, not yet credited; wallet
inline constexpr std::string_view BoughtCar = "BoughtCar";  // + car index, int 0/1, 0; roster
inline constexpr std::string_view AdsAmountWatched = "AdsAmountWatched";  // + car index, int, 0; car record
// Colour sets, three floats 0..1 each: stored H/S/V + i, authored default D + H/S/V + i.
// Readers use the stored set when its H key exists, else the D set.
inline constexpr std::string_view BodyColour = "";          // "H" + i ...; colour window, car loader
inline constexpr std::string_view WindowColour = "Window";  // "WindowH" + i ...; glass window
inline constexpr std::string_view NeonColour = "N";         // "NH" + i ...; neon window
inline constexpr std::string_view DefaultColourPrefix = "D";
inline constexpr std::string_view IsNOn = "IsNOn";        // + i, int 0/1, absent: unchanged; neon window
inline constexpr std::string_view DIsNOn = "DIsNOn";      // + i, int 0/1, never written
inline constexpr std::string_view Glass = "Glass";        // + i, float, 0; glass window
inline constexpr std::string_view Collapse = "Collapse";  // + i, float, 0; collapse window
inline constexpr std::string_view Camber = "Camber";      // + i, float, 0; collapse window
inline constexpr std::string_view Wheel = "Wheel";        // + i, int, 0; rims window
inline constexpr std::string_view CurrentUpgrade = "CurrentUpgrade";    // string, ""; upgrade buttons
inline constexpr std::string_view AnimationPlayed = "AnimationPlayed";  // int 0/1, 0; mode-list presenter

// Per-car tuning (car object name + suffix): floats, default the car's current value.
inline constexpr std::string_view FloatSuffixes[] = {"_FrontCamber",
                                                     "_RearCamber",
                                                     "_FrontSuspensionsDistance",
                                                     "_RearSuspensionsDistance",
                                                     "_FrontSuspensionsSpring",
                                                     "_RearSuspensionsSpring",
                                                     "_FrontSuspensionsDamper",
                                                     "_RearSuspensionsDamper",
                                                     "_MaximumSpeed",
                                                     "_MaximumBrake",
                                                     "_MaximumTorque",
                                                     "_GearShiftingThreshold",
                                                     "_ClutchingThreshold"};
inline constexpr std::string_view DrivetrainModeSuffix = "_DrivetrainMode";  // string "FWD"/"RWD"/"AWD"
// Bools (int 1/0); the last four have no underscore.
inline constexpr std::string_view BoolSuffixes[] = {
    "_CounterSteering", "_ABS", "_ESP", "_TCS", "_SH", "NOS", "Turbo", "ExhaustFlame", "RevLimiter"};
// Colours (float-array block); absent: not applied.
inline constexpr std::string_view HeadlightsColorSuffix = "_HeadlightsColor";
inline constexpr std::string_view WheelsSmokeColorSuffix = "_WheelsSmokeColor";

// ---- Rewards, ads and retention ------------------------------------------------------------
inline constexpr std::string_view DailyRewardStreak = "DailyRewardStreak";    // int, -1 (0 on first use)
inline constexpr std::string_view RewardClaimedToday = "RewardClaimedToday";  // int 0/1, 0; daily reward
inline constexpr std::string_view LastClaimedRewardTime = "LastClaimedRewardTime";  // string time; never read
inline constexpr std::string_view LastSavedTime = "LastSavedTime";            // string time, now; countdown
inline constexpr std::string_view LastSavedCountdown = "LastSavedCountdown";  // int s, authored; countdown
inline constexpr std::string_view CurrentReward = "CurrentReward";            // int, 0; reward sequencer
inline constexpr std::string_view LaunchCount = "LaunchCount";                // int, 0; rate popup
inline constexpr std::string_view LastFreeSpinTime = "LastFreeSpinTime";      // string UTC time; free spin
inline constexpr std::string_view FreeSpinCountdown = "FreeSpinCountdown";    // int s left; free spin
inline constexpr std::string_view SpinsCount = "SpinsCount";                  // int, 0; spin wheel
inline constexpr std::string_view GarageVisits = "GarageVisits";  // int, 0 (max 2); rate-us counter
inline constexpr std::string_view StarRated = "STAR_RATED";       // int, -1; rate-us panel (+ save)
inline constexpr std::string_view ShowAds = "ShowAds";            // int 0/1, 1; ad facade
inline constexpr std::string_view IsRewardedWatchedSuffix = "_IsRewardedWatched";  // id + id + suffix
inline constexpr std::string_view CurrentRewardedViewsSuffix =
    "_CurrentRewardedViews";                                  // id (+ "_" + t) + suffix
inline constexpr std::string_view OfferTaken = "OfferTaken";  // int 0/1, 0; timed offer
inline constexpr std::string_view OfferEnter = "OfferEnter";  // int 0/1, 1; timed offer, offer check

// ---- Controls, vehicle and the legacy kit --------------------------------------------------
inline constexpr std::string_view ControlType = "ControlType";  // int, 0; the touch layout
// The simple legacy vehicle's layout hand-off (CustomMobileInputType: 0 steer, 1 arrows,
// 3 keyboard), written by its custom input system on creation and read by its input on start.
// It has its own key: under "ControlType" its values would read as another touch layout.
inline constexpr std::string_view LegacyControlType = "LegacyControlType";  // int, 0
// The player's choices in the settings: touch layout (Settings::MobileController value, read
// under ControlType), speed units (0 km/h, 1 mph), master volume 0..1 and mute (0/1).
inline constexpr std::string_view SpeedUnits = "SpeedUnits";    // int, settings asset; dashboard
inline constexpr std::string_view SoundVolume = "SoundVolume";  // float, 1; vehicle and UI audio
inline constexpr std::string_view SoundMute = "SoundMute";      // int 0/1, 0; vehicle and UI audio
inline constexpr std::string_view GraphicsQuality =
    "GraphicsQuality";  // int 0 low .. 2 high, 2; settings window
inline constexpr std::string_view SelectedBrioVehicle = "SelectedBrioVehicle";  // int, 0; dormant
inline constexpr std::string_view CarID = "CarID";                              // int, 0; dormant
inline constexpr std::string_view Engine = "Engine";      // + id, int, 0; legacy upgrade levels
inline constexpr std::string_view Speed = "Speed";        // + id, int, 0
inline constexpr std::string_view Brake = "Brake";        // + id, int, 0
inline constexpr std::string_view LevelNum = "LevelNum";  // int, 0; dormant

// The fixed keys at a glance (built keys list their prefix).
inline constexpr KeyInfo Catalogue[] = {
    {IsFirstLaunch, Kind::Int, "0", "router"},
    {FirstPlay, Kind::Int, "1", "ad facade, router"},
    {CurrentScene, Kind::String, "City", "router"},
    {LevelLoadMode, Kind::Int, "0", "router"},
    {LevelHash, Kind::String, "", "router"},
    {CustomPosition, Kind::Int, "0", "router, car spawner"},
    {FirstOnline, Kind::Int, "0", "router"},
    {LevelID, Kind::Int, "0", "LevelUtils, reward script, next-level button"},
    {LevelTypeKey, Kind::Int, "1", "LevelUtils"},
    {Completed, Kind::Int, "0", "LevelUtils"},
    {LevelsInProgress, Kind::Int, "1", "type-of-race window"},
    {Minutes, Kind::Float, "0", "parking manager"},
    {Seconds, Kind::Float, "0", "parking manager"},
    {Star, Kind::Int, "0", "parking manager"},
    {TotalCollisions, Kind::Int, "0", "obstacles"},
    {TotalFailed, Kind::Int, "0", "obstacles"},
    {BestDrift, Kind::Float, "0", "stunt records"},
    {BestJump, Kind::Float, "0", "stunt records"},
    {TravelDistance, Kind::Float, "0", "car metrics"},
    {JumpDistance, Kind::Float, "0", "car metrics"},
    {DriftDistance, Kind::Float, "0", "car metrics"},
    {ItemStatus, Kind::Int, "0", "shop items"},
    {CarIndex, Kind::Int, "0", "garage selection, car switching"},
    {FirstLevelCompleted, Kind::Int, "0", "level-finish analytics"},
    {Dollars, Kind::Int, "4500", "wallet"},
    {Coins, Kind::Int, "0", "wallet"},
    {PendingDollars, Kind::Int, "0", "wallet, result window"},
    {BoughtCar, Kind::Int, "0", "car roster, reward pickups"},
    {AdsAmountWatched, Kind::Int, "0", "car record"},
    {Glass, Kind::Float, "0", "glass window"},
    {Collapse, Kind::Float, "0", "collapse window"},
    {Camber, Kind::Float, "0", "collapse window"},
    {Wheel, Kind::Int, "0", "rims window"},
    {CurrentUpgrade, Kind::String, "", "upgrade buttons"},
    {AnimationPlayed, Kind::Int, "0", "mode-list presenter"},
    {DailyRewardStreak, Kind::Int, "-1", "daily reward"},
    {RewardClaimedToday, Kind::Int, "0", "daily reward"},
    {LastClaimedRewardTime, Kind::String, "", "daily reward"},
    {LastSavedTime, Kind::String, "now", "reward countdown"},
    {LastSavedCountdown, Kind::Int, "authored", "reward countdown"},
    {CurrentReward, Kind::Int, "0", "reward sequencer"},
    {LaunchCount, Kind::Int, "0", "rate popup"},
    {SpinsCount, Kind::Int, "0", "spin wheel"},
    {LastFreeSpinTime, Kind::String, "none (free spin ready)", "spin wheel free spin"},
    {FreeSpinCountdown, Kind::Int, "0", "spin wheel free spin"},
    {GarageVisits, Kind::Int, "0", "rate-us counter"},
    {StarRated, Kind::Int, "-1", "rate-us panel"},
    {ShowAds, Kind::Int, "1", "ad facade"},
    {OfferTaken, Kind::Int, "0", "timed offer"},
    {OfferEnter, Kind::Int, "1", "timed offer, offer check"},
    {ControlType, Kind::Int, "0", "settings window, touch controls"},
    {LegacyControlType, Kind::Int, "0", "custom input system, legacy input"},
    {SpeedUnits, Kind::Int, "settings asset", "dashboard"},
    {SoundVolume, Kind::Float, "1", "audio"},
    {SoundMute, Kind::Int, "0", "audio"},
    {GraphicsQuality, Kind::Int, "2", "settings window"},
    {SelectedBrioVehicle, Kind::Int, "0", "dormant"},
    {CarID, Kind::Int, "0", "dormant"},
    {LevelNum, Kind::Int, "0", "dormant"},
};

// ---- Builders ------------------------------------------------------------------------------
// prefix + decimal index without leading zeros: ("BoughtCar", 3) -> "BoughtCar3".
inline std::string Indexed(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}
// prefix + type name: ("LevelsInProgress", Stunt) -> "LevelsInProgressStunt".
inline std::string Typed(std::string_view prefix, LevelType type) {
    return std::string(prefix) + LevelTypeName(type);
}
// prefix + type name + index: ("Completed", Stunt, 3) -> "CompletedStunt3".
inline std::string Typed(std::string_view prefix, LevelType type, int index) {
    return Typed(prefix, type) + std::to_string(index);
}
// car object name + suffix: ("Sedan", "_MaximumSpeed") -> "Sedan_MaximumSpeed", ("Sedan", "NOS").
inline std::string PerCar(std::string_view carName, std::string_view suffix) {
    return std::string(carName) + std::string(suffix);
}
// One channel of a colour set: (WindowColour, 'H', 2, false) -> "WindowH2"; default set "DWindowH2".
inline std::string ColourChannel(std::string_view set, char channel, int index, bool authoredDefault) {
    std::string key = authoredDefault ? std::string(DefaultColourPrefix) : std::string();
    key += set;
    key += channel;
    return key + std::to_string(index);
}
// Rewarded-ad gates built from a scene object's unique id.
inline std::string RewardedWatched(std::string_view id) {
    return std::string(id) + std::string(id) + std::string(IsRewardedWatchedSuffix);
}
inline std::string RewardedViews(std::string_view id) {
    return std::string(id) + std::string(CurrentRewardedViewsSuffix);
}
inline std::string RewardedViews(std::string_view id, int target) {
    return std::string(id) + "_" + std::to_string(target) + std::string(CurrentRewardedViewsSuffix);
}

}  // namespace TarnGame::PrefsKeys
