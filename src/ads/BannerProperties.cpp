/*
 * Translates the banner size and position names used in settings into enum values. Each parser
 * owns a table of name and value pairs and hands it to the shared Lookup.
 */
#include "ads/BannerProperties.h"

#include <utility>

namespace TarnGame::Ads {

namespace {
// Compares whole names, case included, and returns the first match: "topcenter" gives nullopt. N
// is deduced from the array, so a table can grow without a count to update.
template <typename E, std::size_t N>
std::optional<E> Lookup(const std::pair<const char*, E> (&table)[N], const std::string& name) {
    for (auto& [text, value] : table)
        if (name == text) return value;
    return std::nullopt;
}
}  // namespace

std::optional<BannerSize> ParseBannerSize(const std::string& name) {
    // A new enumerator needs a row here, otherwise its name parses to nullopt.
    static const std::pair<const char*, BannerSize> table[] = {
        {"Banner", BannerSize::Banner},
        {"AdaptiveBanner", BannerSize::AdaptiveBanner},
        {"SmartBanner", BannerSize::SmartBanner},
        {"Leaderboard", BannerSize::Leaderboard},
        {"MediumRectangle", BannerSize::MediumRectangle},
        {"AdaptiveFullWidth", BannerSize::AdaptiveFullWidth},
        {"ThinBanner", BannerSize::ThinBanner},
    };
    return Lookup(table, name);
}

std::optional<BannerPosition> ParseBannerPosition(const std::string& name) {
    // "Undefined" is a known name and returns a value, unlike an unknown name, which returns
    // nullopt.
    static const std::pair<const char*, BannerPosition> table[] = {
        {"TopCenter", BannerPosition::TopCenter},   {"TopLeft", BannerPosition::TopLeft},
        {"TopRight", BannerPosition::TopRight},     {"BottomCenter", BannerPosition::BottomCenter},
        {"BottomLeft", BannerPosition::BottomLeft}, {"BottomRight", BannerPosition::BottomRight},
        {"Undefined", BannerPosition::Undefined},
    };
    return Lookup(table, name);
}

}  // namespace TarnGame::Ads
