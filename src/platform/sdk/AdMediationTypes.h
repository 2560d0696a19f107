#pragma once
// Plain records the ad-mediation SDK hands to the game.
#include <optional>
#include <string>

namespace TarnEngine {

enum class AdUnitKind { Interstitial, Banner, RewardedVideo };
enum class SdkBannerSize { Standard, Large, Rectangle, Smart };
enum class SdkBannerPosition { Top, Bottom };

const char* ToString(AdUnitKind kind);
const char* ToString(SdkBannerSize size);
const char* ToString(SdkBannerPosition position);

struct AdError {
    int code = 0;
    std::string description;
};

// What the SDK knows about the ad behind an event (for diagnostics).
struct AdInfo {
    std::string adUnit;  // "banner", "interstitial", "rewarded_video"
    std::string adNetwork;
    std::string instanceName;
    std::string placement;
};
std::string ToString(const AdInfo& info);

// The reward a rewarded placement grants.
struct RewardPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

}  // namespace TarnEngine
