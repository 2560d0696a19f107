#pragma once
// The dictionary of a multi-parameter analytics event: ordered keys, each with a text,
// number, flag or enumeration member. Enumeration members keep their identity up to the sink,
// which sends them by name; numbers the game wants as text are passed as text.
#include <concepts>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "analytics/AnalyticsEnums.h"
#include "flow/LevelType.h"

namespace TarnGame::Analytics {

inline std::string ToString(LevelType value) {
    return LevelTypeName(value);
}

struct EnumMember {
    std::string name;
    bool operator==(const EnumMember&) const = default;
};

class EventValue {
public:
    using Storage = std::variant<std::string, long long, double, bool, EnumMember>;

    EventValue(std::string text) : _v(std::move(text)) {}
    EventValue(const char* text) : _v(std::string(text)) {}
    EventValue(bool flag) : _v(flag) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) EventValue(T number) : _v(static_cast<long long>(number)) {}
    template <std::floating_point T>
    EventValue(T number) : _v(static_cast<double>(number)) {}
    template <typename E>
    requires std::is_enum_v<E> && requires(E e) {
        { ToString(e) } -> std::convertible_to<std::string>;
    }
    EventValue(E member) : _v(EnumMember{ToString(member)}) {}

    const Storage& storage() const { return _v; }
    bool operator==(const EventValue&) const = default;

private:
    Storage _v;
};

class EventParams {
public:
    using Entry = std::pair<std::string, EventValue>;

    EventParams() = default;
    EventParams(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) Set(e.first, e.second);
    }
    // Keys may be given as vocabulary members too.
    void Set(const std::string& key, EventValue value) {
        for (Entry& e : _entries)
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        _entries.emplace_back(key, std::move(value));
    }
    void Set(EventParametersButtons key, EventValue value) { Set(ToString(key), std::move(value)); }

    bool empty() const { return _entries.empty(); }
    std::size_t size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace TarnGame::Analytics
