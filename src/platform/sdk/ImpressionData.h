#pragma once
// One paid ad impression as the mediation layer reports it to the revenue analytics.
// Revenue is in US dollars and absent when the network does not tell.
#include <optional>
#include <string>

namespace TarnEngine {

struct ImpressionData {
    std::string auctionId;
    std::string adUnit;     // "banner", "interstitial" or "rewarded_video"
    std::string adNetwork;  // the network that served the ad
    std::string placement;
    std::string instanceId;
    std::string instanceName;
    std::string country;    // ISO 3166-1 alpha-2, when known
    std::string precision;  // how the revenue was measured, e.g. "BID", "RATE", "ESTIMATED"
    std::string segmentName;
    std::optional<double> revenue;  // USD
};

}  // namespace TarnEngine
