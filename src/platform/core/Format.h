#pragma once
// Text formatting the game's labels use, always in invariant culture (never the C locale):
//   Format("{0} of {1}", 3, 10)       composite format with indexed arguments; "{0:F2}",
//                                      "{0:#,###}" and "{0:D2}" apply a number format
//   FormatNumber(1234.5, "#,###")     "1,235"; 0 gives "" (that pattern prints no digit for 0)
//   FormatNumber(2.5, "F1")           fixed decimals, midpoints away from zero
//   FormatClock(75.25)                "01:15:250"  (mm:ss:fff)
//   ToInvariant(0.0021f)              "0.0021"     (shortest text that reads back the same)
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace TarnEngine {

using FormatArg = std::variant<long long, double, std::string>;

std::string FormatNumber(double value, std::string_view spec);
std::string FormatFixed(double value, int decimals);  // "F<decimals>"
std::string FormatGrouped(double value);              // "#,###"
std::string FormatClock(double seconds);              // "mm:ss:fff", minutes may exceed 99
std::string ToInvariant(double value);
std::string ToInvariant(float value);
// Strict invariant parse of the whole text; false (and out untouched) on anything else.
bool ParseInvariant(std::string_view text, double& out);
bool ParseInvariant(std::string_view text, float& out);
bool ParseInt(std::string_view text, int& out);

namespace detail {
std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args);
inline FormatArg ToArg(const std::string& s) {
    return s;
}
inline FormatArg ToArg(std::string_view s) {
    return std::string(s);
}
inline FormatArg ToArg(const char* s) {
    return std::string(s);
}
inline FormatArg ToArg(double v) {
    return v;
}
inline FormatArg ToArg(float v) {
    return static_cast<double>(v);
}
template <typename T>
FormatArg ToArg(T v) requires std::is_integral_v<T> {
    return static_cast<long long>(v);
}
}  // namespace detail

// A missing argument index leaves the placeholder text in place and logs an error.
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    return detail::FormatComposite(format, std::vector<FormatArg>{detail::ToArg(args)...});
}

}  // namespace TarnEngine
