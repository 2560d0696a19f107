#pragma once
// Optional typed fields of a content file: a present field of the right type overwrites the
// value, a wrong type is logged with the file and field and the value keeps its default.
// `where` names the file and, for nested records, the record ("cars/hatch.json: wheels[2]").
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/core/Format.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace TarnGame::JsonRead {

// A number outside what the field's type holds (or not finite) is logged and the value kept:
// converting it would be undefined.
inline bool Fits(double read, double lo, double hi, const char* name, const char* type,
                 const std::string& where) {
    if (read >= lo && read <= hi) return true;
    TarnEngine::Log::Error(where + ": field '" + name + "' is out of range for " + type +
                           "; using the default");
    return false;
}
inline void Field(const nlohmann::json& o, const char* name, float& v, const std::string& where) {
    const double read = TarnEngine::JsonNumber(o, name, v, where, false);
    if (Fits(read, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), name, "a float",
             where))
        v = static_cast<float>(read);
}
inline void Field(const nlohmann::json& o, const char* name, int& v, const std::string& where) {
    const double read = TarnEngine::JsonNumber(o, name, v, where, false);
    if (Fits(read, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), name, "an integer",
             where))
        v = static_cast<int>(read);
}
inline void Field(const nlohmann::json& o, const char* name, bool& v, const std::string& where) {
    v = TarnEngine::JsonBool(o, name, v, where, false);
}
inline void Field(const nlohmann::json& o, const char* name, std::string& v, const std::string& where) {
    v = TarnEngine::JsonString(o, name, v, where, false);
}
// A required number: missing or wrong is logged; the fallback stays.
inline void Required(const nlohmann::json& o, const char* name, float& v, const std::string& where) {
    const double read = TarnEngine::JsonNumber(o, name, v, where, true);
    if (Fits(read, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), name, "a float",
             where))
        v = static_cast<float>(read);
}
inline std::string RangeText(double lo, double hi) {
    return TarnEngine::ToInvariant(lo) + ".." + TarnEngine::ToInvariant(hi);
}

// A number (float or int field) that must lie in [lo, hi]; outside is logged and the fallback
// kept. A fraction read into an int field is cut toward zero.
template <typename T>
void Ranged(const nlohmann::json& o, const char* name, T& v, std::type_identity_t<T> lo,
            std::type_identity_t<T> hi, const std::string& where, bool required = false) {
    const double read = TarnEngine::JsonNumber(o, name, v, where, required);
    if (!(read >= lo && read <= hi)) {
        auto text = [](T x) {
            if constexpr (std::is_integral_v<T>)
                return std::to_string(x);
            else
                return TarnEngine::ToInvariant(x);
        };
        TarnEngine::Log::Error(where + ": field '" + name + "' must lie in " + text(lo) + ".." + text(hi) +
                               "; using the default");
        return;
    }
    v = static_cast<T>(read);
}
inline void RangedInt(const nlohmann::json& o, const char* name, int& v, int lo, int hi,
                      const std::string& where) {
    Ranged<int>(o, name, v, lo, hi, where);
}

// Three numbers, each in [lo, hi].
inline std::optional<TarnEngine::Vec3> Triple(const nlohmann::json& a, double lo, double hi) {
    if (!a.is_array() || a.size() != 3) return std::nullopt;
    auto x = TarnEngine::JsonFloatIn(a[0], lo, hi), y = TarnEngine::JsonFloatIn(a[1], lo, hi),
         z = TarnEngine::JsonFloatIn(a[2], lo, hi);
    if (!x || !y || !z) return std::nullopt;
    return TarnEngine::Vec3(*x, *y, *z);
}

inline void ReadVec3(const nlohmann::json& o, const char* name, TarnEngine::Vec3& v, const std::string& where,
                     double lo, double hi) {
    if (!o.contains(name)) return;
    if (auto t = Triple(o.at(name), lo, hi))
        v = *t;
    else
        TarnEngine::Log::Error(where + ": field '" + name + "' must be [x, y, z], each in " +
                               RangeText(lo, hi) + "; using the default");
}

inline void ReadColor(const nlohmann::json& o, const char* name, TarnEngine::Color& c,
                      const std::string& where) {
    if (!o.contains(name)) return;
    const auto& a = o.at(name);
    auto t = Triple(a, 0, 1);
    if (!t) {
        TarnEngine::Log::Error(where + ": field '" + name +
                               "' must be [r, g, b], each in 0..1; using the default");
        return;
    }
    c = TarnEngine::Color(t->x, t->y, t->z, 1);
}

}  // namespace TarnGame::JsonRead
