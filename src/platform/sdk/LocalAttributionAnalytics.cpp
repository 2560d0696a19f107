/*
 * Journals attribution calls once Init has run: Init opens the gate that AdRevenue checks before
 * it builds and writes a payload.
 */
#include "platform/sdk/LocalAttributionAnalytics.h"

#include "platform/core/Log.h"

namespace TarnEngine {

LocalAttributionAnalytics::LocalAttributionAnalytics() : _journal("attribution", kFileName) {}

void LocalAttributionAnalytics::Init(const std::string& apiKey, const std::string& secret) {
    if (_initialized) return;  // the sink initialises on start and may be asked again
    _initialized = true;
    // An empty string counts as not set, so an empty key with a non-empty secret records apiKeySet
    // false and secretSet true.
    _journal.Write("Init", {{"apiKeySet", !apiKey.empty()}, {"secretSet", !secret.empty()}});
}

void LocalAttributionAnalytics::AdRevenue(const std::string& platform, const std::string& currency,
                                          double revenue) {
    if (!_initialized) {
        Log::Warning("Attribution: AdRevenue before Init; dropped");
        return;
    }
    // ordered_json keeps insertion order, so the assignments below fix the order of the fields.
    nlohmann::ordered_json payload;
    payload["platform"] = platform;
    payload["currency"] = currency;
    payload["revenue"] = revenue;
    _journal.Write("AdRevenue", std::move(payload));
}

}  // namespace TarnEngine
