#include "platform/core/TextUtf.h"

#include <cstdint>

namespace TarnEngine::TextUtf {
namespace {

struct Step {
    std::size_t bytes;  // bytes consumed (at least 1)
    std::size_t units;  // UTF-16 units they stand for
};

// Reads one character (or one maximal ill-formed subsequence) starting at s[i].
Step Next(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<std::uint8_t>(s[i]);
    if (b0 < 0x80) return {1, 1};
    std::size_t need = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 == 0xE0) {
        need = 2, lo = 0xA0;
    } else if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) {
        need = 2;
    } else if (b0 == 0xED) {
        need = 2, hi = 0x9F;  // excludes encoded surrogates
    } else if (b0 == 0xF0) {
        need = 3, lo = 0x90;
    } else if (b0 >= 0xF1 && b0 <= 0xF3) {
        need = 3;
    } else if (b0 == 0xF4) {
        need = 3, hi = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return {1, 1};  // stray continuation byte or an invalid lead byte
    }
    for (std::size_t k = 1; k <= need; ++k) {
        if (i + k >= s.size()) return {k, 1};
        const auto b = static_cast<std::uint8_t>(s[i + k]);
        const std::uint8_t l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
        if (b < l || b > h) return {k, 1};
    }
    return {need + 1, need == 3 ? std::size_t{2} : std::size_t{1}};
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const Step st = Next(utf8, i);
        i += st.bytes;
        units += st.units;
    }
    return units;
}

std::optional<std::size_t> Utf8PrefixBytes(std::string_view utf8, std::size_t units) {
    std::size_t i = 0, counted = 0;
    while (counted < units) {
        if (i >= utf8.size()) return std::nullopt;
        const Step st = Next(utf8, i);
        if (counted + st.units > units) return std::nullopt;
        i += st.bytes;
        counted += st.units;
    }
    return i;
}

}  // namespace TarnEngine::TextUtf
