/*
 * Turns event properties into ordered JSON, each value keeping the type its variant holds.
 */
#include "platform/sdk/AnalyticsProperties.h"

namespace TarnEngine {

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

nlohmann::ordered_json ToJson(const AnalyticsProperties& properties) {
    // Starts as an object so that no properties give {} rather than null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : properties) out[key] = ToJson(value);
    return out;
}

}  // namespace TarnEngine
