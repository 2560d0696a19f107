#pragma once
// A game object's tag: reads as a string; every change of any tag is counted, so the runtime can
// keep its look-ups by tag until a tag, or the hierarchy, changes.
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace TarnEngine {

class ObjectTag {
public:
    explicit ObjectTag(std::string value) : _value(std::move(value)) {}
    ObjectTag(const ObjectTag&) = default;
    ObjectTag& operator=(const ObjectTag& o) { return Assign(o._value); }
    ObjectTag& operator=(std::string_view value) { return Assign(value); }
    ObjectTag& operator=(const std::string& value) { return Assign(value); }
    ObjectTag& operator=(const char* value) { return Assign(value ? value : ""); }

    operator const std::string&() const { return _value; }
    const std::string& str() const { return _value; }
    const char* c_str() const { return _value.c_str(); }
    bool empty() const { return _value.empty(); }
    size_t size() const { return _value.size(); }

    friend bool operator==(const ObjectTag& a, const ObjectTag& b) { return a._value == b._value; }
    friend bool operator==(const ObjectTag& a, std::string_view b) { return a._value == b; }
    friend std::string operator+(const std::string& a, const ObjectTag& b) { return a + b._value; }
    friend std::string operator+(const ObjectTag& a, const std::string& b) { return a._value + b; }
    friend std::string operator+(const char* a, const ObjectTag& b) { return a + b._value; }
    friend std::string operator+(const ObjectTag& a, const char* b) { return a._value + b; }
    friend std::ostream& operator<<(std::ostream& o, const ObjectTag& t) { return o << t._value; }

    // Counts every change of any object's tag (a copy into a new object is not a change).
    static unsigned long long Epoch() { return s_epoch; }

private:
    ObjectTag& Assign(std::string_view value) {
        if (_value != value) {
            _value.assign(value);
            ++s_epoch;
        }
        return *this;
    }
    static inline unsigned long long s_epoch = 1;
    std::string _value;
};

}  // namespace TarnEngine
