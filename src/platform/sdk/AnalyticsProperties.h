#pragma once
// Event properties as the analytics SDKs take them: an ordered map from key to text, number or
// flag. Keys are unique; setting a key again replaces its value in place.
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace TarnEngine {

using AnalyticsValue = std::variant<std::string, long long, double, bool>;

class AnalyticsProperties {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsProperties() = default;
    AnalyticsProperties(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) Set(e.first, e.second);
    }

    void Set(const std::string& key, AnalyticsValue value) {
        for (Entry& e : _entries)
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        _entries.emplace_back(key, std::move(value));
    }
    const AnalyticsValue* Find(const std::string& key) const {
        for (const Entry& e : _entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }

    bool empty() const { return _entries.empty(); }
    std::size_t size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    bool operator==(const AnalyticsProperties&) const = default;

private:
    std::vector<Entry> _entries;
};

// JSON object in key order; numbers stay numbers (written locale-independently).
nlohmann::ordered_json ToJson(const AnalyticsProperties& properties);
nlohmann::ordered_json ToJson(const AnalyticsValue& value);

}  // namespace TarnEngine
