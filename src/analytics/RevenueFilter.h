#pragma once
// Which impressions the revenue sinks report (those whose revenue is a finite number), and
// how that revenue is written. A missing revenue is normal (the network does not tell) and
// is skipped silently; a NaN or infinite one is bad SDK data, reported and skipped.
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/sdk/ImpressionData.h"

namespace TarnGame::Analytics {

inline std::optional<double> RevenueOf(const TarnEngine::ImpressionData& impression, const char* sink) {
    if (!impression.revenue) return std::nullopt;
    if (!std::isfinite(*impression.revenue)) {
        TarnEngine::Log::Warning(std::string(sink) + ": impression from '" + impression.adNetwork + "' (" +
                                 impression.adUnit + ") has a revenue that is not a number; ignored");
        return std::nullopt;
    }
    return impression.revenue;
}

// Revenue as plain decimal text that reads back to the same double, whatever the locale:
// 0.0021 -> "0.0021", 0.0005 -> "0.0005" (never "5e-04" or "0,0005").
inline std::string RevenueText(double revenue) {
    char buf[400];  // fixed notation of any finite double fits
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, revenue, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace TarnGame::Analytics
