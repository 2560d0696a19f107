/*
 * Turns each ad-revenue call into a JSON payload and hands it to the journal under the call's
 * name. Init has to come first: until then Ready refuses the calls.
 */
#include "platform/sdk/LocalAdRevenueAnalytics.h"

#include "platform/core/Log.h"

namespace TarnEngine {

LocalAdRevenueAnalytics::LocalAdRevenueAnalytics() : _journal("revenue", kFileName) {}

void LocalAdRevenueAnalytics::Init(const std::string& appId, const std::string& secret) {
    if (_initialized) return;  // the sink initialises on start and may be asked again
    _initialized = true;
    // An empty app id with a non-empty secret gives appIdSet false and secretSet true.
    _journal.Write("Init", {{"appIdSet", !appId.empty()}, {"secretSet", !secret.empty()}});
}

// A caller must return on false, before it builds a payload; call only names the dropped call in
// the warning.
bool LocalAdRevenueAnalytics::Ready(const char* call) {
    if (_initialized) return true;
    Log::Warning(std::string("Ad revenue analytics: ") + call + " before Init; dropped");
    return false;
}

void LocalAdRevenueAnalytics::TrackAdEvent(AdEventType type, const std::string& provider,
                                           const std::string& unit, const std::string& location,
                                           double revenue) {
    if (!Ready("TrackAdEvent")) return;
    // ordered_json keeps insertion order, so the keys appear in the order they are assigned here.
    nlohmann::ordered_json payload;
    payload["type"] = ToString(type);
    payload["provider"] = provider;
    payload["unit"] = unit;
    payload["location"] = location;
    payload["revenue"] = revenue;
    _journal.Write("TrackAdEvent", std::move(payload));
}

void LocalAdRevenueAnalytics::CustomEvent(const std::string& name, const AnalyticsProperties& parameters) {
    if (!Ready("CustomEvent")) return;
    nlohmann::ordered_json payload;
    payload["event"] = name;
    payload["parameters"] = ToJson(parameters);
    _journal.Write("CustomEvent", std::move(payload));
}

}  // namespace TarnEngine
