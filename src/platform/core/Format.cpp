/*
 * Turns numbers into display text, fills composite templates and parses numbers back.
 * FormatComposite picks arguments by index and sends doubles, and integers that have a spec, to
 * FormatNumber, which chooses between the fixed, grouped, zero-padded and shortest forms. The
 * fixed and grouped forms share RoundDecimal, which rounds on decimal digit strings rather than in
 * floating point. The parsers write their result only after the whole text has been accepted.
 */
#include "platform/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"

namespace TarnEngine {
namespace {

// Exact decimal digits of |value| rounded half away from zero to `decimals` places.
// Returns integer and fraction digit strings.
void RoundDecimal(double value, int decimals, std::string& intPart, std::string& fracPart) {
    // The largest double has 309 integer digits, so with the point and 60 decimals it still fits
    // in 512 characters.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.60f", std::fabs(value));  // glibc prints the exact binary value
    std::string s(buf);
    size_t dot = s.find('.');
    std::string ip = s.substr(0, dot);
    std::string fp = dot == std::string::npos ? "" : s.substr(dot + 1);
    // Pads so that fp[decimals], the first dropped digit, exists; that digit alone decides the
    // rounding.
    fp.resize(std::max<size_t>(fp.size(), decimals + 1), '0');
    bool roundUp = fp[decimals] >= '5';
    std::string digits = ip + fp.substr(0, decimals);
    // The carry runs left through the nines. 9.96 to one decimal gives digits "99" and a dropped
    // 6, so they become "00", a '1' is put in front, and "100" splits into "10" and "0".
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0) {
            if (digits[i] == '9') {
                digits[i] = '0';
                --i;
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    intPart = digits.substr(0, digits.size() - decimals);
    fracPart = digits.substr(digits.size() - decimals);
    // Strips leading zeros but keeps a single "0", the form that IsZeroDigits and FormatGrouped
    // compare against.
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
}

bool IsZeroDigits(const std::string& ip, const std::string& fp) {
    return ip == "0" && fp.find_first_not_of('0') == std::string::npos;
}

// Puts a comma after a digit when the number of digits still to come is a multiple of three: in
// "1234567" six remain after the 1 and three after the 4, giving "1,234,567".
std::string Group(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    decimals = std::max(0, std::min(decimals, 15));
    std::string ip, fp;
    RoundDecimal(value, decimals, ip, fp);
    // The sign depends on the rounded digits, so -0.04 with one decimal prints "0.0" and not
    // "-0.0".
    std::string out = (value < 0 && !IsZeroDigits(ip, fp)) ? "-" : "";
    out += ip;
    if (decimals > 0) out += "." + fp;
    return out;
}

std::string FormatGrouped(double value) {
    if (!std::isfinite(value)) return FormatFixed(value, 0);
    std::string ip, fp;
    RoundDecimal(value, 0, ip, fp);
    if (ip == "0") return "";  // "#,###" prints no digit for zero
    return (value < 0 ? "-" : "") + Group(ip);
}

std::string FormatNumber(double value, std::string_view spec) {
    if (spec == "#,###" || spec == "#,##0" || spec == "N0") {
        // FormatGrouped returns an empty text for whatever rounds to zero, so the patterns that
        // must show a zero are answered here. 0.5 already rounds to 1 and passes on.
        if (spec != "#,###" && std::fabs(value) < 0.5) return "0";
        return FormatGrouped(value);
    }
    if (spec.size() >= 1 && (spec[0] == 'F' || spec[0] == 'f' || spec[0] == 'D' || spec[0] == 'd')) {
        int n = 0;
        if (spec.size() > 1) {
            auto [p, ec] = std::from_chars(spec.data() + 1, spec.data() + spec.size(), n);
            // A precision that is not entirely digits falls back to 2.
            if (ec != std::errc() || p != spec.data() + spec.size()) n = 2;
        } else {
            n = (spec[0] == 'F' || spec[0] == 'f') ? 2 : 0;
        }
        if (spec[0] == 'D' || spec[0] == 'd') {  // zero-padded integer
            std::string s = FormatFixed(std::trunc(value), 0);
            bool neg = !s.empty() && s[0] == '-';
            std::string digits = neg ? s.substr(1) : s;
            // The sign is set aside before padding and does not count towards the width: -7 with
            // "D2" gives "-07".
            if (static_cast<int>(digits.size()) < n) digits.insert(0, n - digits.size(), '0');
            return (neg ? "-" : "") + digits;
        }
        return FormatFixed(value, n);
    }
    if (spec.empty() || spec == "G" || spec == "R") return ToInvariant(value);
    Log::Error("Unknown number format '" + std::string(spec) + "'");
    return ToInvariant(value);
}

std::string FormatClock(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // The small addition keeps a product that lands just under a whole millisecond from losing it:
    // 1.005 * 1000 is 1004.9999999999999 and would floor to 1004, but now gives "00:01:005".
    long long ms = static_cast<long long>(std::floor(seconds * 1000.0 + 1e-6));
    long long m = ms / 60000, s = (ms / 1000) % 60, f = ms % 1000;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%03lld", m, s, f);
    return buf;
}

std::string ToInvariant(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, p);
}

// Needs its own overload: widened to double first, 0.0021f would print the many digits needed to
// identify that double instead of "0.0021".
std::string ToInvariant(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, p);
}

bool ParseInvariant(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* b = text.data();
    // from_chars does not accept a leading plus, so one is skipped here; a lone "+" then leaves
    // nothing to parse and fails.
    if (*b == '+') ++b;
    double v = 0;
    auto [p, ec] = std::from_chars(b, text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    out = v;
    return true;
}

bool ParseInvariant(std::string_view text, float& out) {
    double d;
    if (!ParseInvariant(text, d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* b = text.data();
    if (*b == '+') ++b;
    int v = 0;
    auto [p, ec] = std::from_chars(b, text.data() + text.size(), v);
    // A value outside int sets ec, so overflow is refused like trailing text and out keeps its old
    // value.
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    out = v;
    return true;
}

namespace detail {
std::string FormatComposite(std::string_view fmt, const std::vector<FormatArg>& args) {
    std::string out;
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c == '{' && i + 1 < fmt.size() && fmt[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        // An opening brace with no closing one is not an error: the rest of the text is copied as
        // it stands.
        size_t close = fmt.find('}', i);
        if (close == std::string_view::npos) {
            out += fmt.substr(i);
            break;
        }
        std::string_view inner = fmt.substr(i + 1, close - i - 1);
        size_t colon = inner.find(':');
        std::string_view idxText = inner.substr(0, colon);
        std::string_view spec = colon == std::string_view::npos ? "" : inner.substr(colon + 1);
        int idx = -1;
        auto [p, ec] = std::from_chars(idxText.data(), idxText.data() + idxText.size(), idx);
        // An empty index such as "{}" fails in from_chars and takes the same path as an index past
        // the last argument.
        if (ec != std::errc() || idx < 0 || idx >= static_cast<int>(args.size())) {
            Log::Error("Format: no argument for {" + std::string(inner) + "} in \"" + std::string(fmt) +
                       "\"");
            out += fmt.substr(i, close - i + 1);
        } else {
            const FormatArg& a = args[idx];
            // Text arguments ignore the spec. Integers without one skip the conversion to double,
            // so large values keep all their digits.
            if (auto* s = std::get_if<std::string>(&a))
                out += *s;
            else if (auto* l = std::get_if<long long>(&a))
                out += spec.empty() ? std::to_string(*l) : FormatNumber(static_cast<double>(*l), spec);
            else
                out += FormatNumber(std::get<double>(a), spec);
        }
        // Continues after the placeholder, as the loop's own increment steps over the closing
        // brace.
        i = close;
    }
    return out;
}
}  // namespace detail

}  // namespace TarnEngine
