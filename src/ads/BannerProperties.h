#pragma once
// Size and place of the banner as the game asks for them (the units map them to the SDK's).
#include <optional>
#include <string>

namespace TarnGame::Ads {

enum class BannerSize {
    Banner = 1,
    AdaptiveBanner = 2,
    SmartBanner = 3,
    Leaderboard = 4,
    MediumRectangle = 5,
    AdaptiveFullWidth = 6,
    ThinBanner = 7,
};

enum class BannerPosition {
    TopCenter = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomCenter = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Undefined = 7,
};

// By member name ("MediumRectangle", "BottomCenter"); nullopt for an unknown name.
std::optional<BannerSize> ParseBannerSize(const std::string& name);
std::optional<BannerPosition> ParseBannerPosition(const std::string& name);

struct BannerProperties {
    BannerSize Size = BannerSize::Banner;
    BannerPosition Position = BannerPosition::TopCenter;

    BannerProperties() = default;
    BannerProperties(BannerSize size, BannerPosition position) : Size(size), Position(position) {}
    bool operator==(const BannerProperties&) const = default;
};

}  // namespace TarnGame::Ads
