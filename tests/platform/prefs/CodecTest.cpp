// The byte codecs the preference encodings sit on: Base64 and UTF-16 lengths of UTF-8 text.
#include <gtest/gtest.h>

#include "platform/core/Base64.h"
#include "platform/core/TextUtf.h"

using namespace TarnEngine;

namespace {

struct Base64Case {
    std::string bytes;
    std::string text;
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    // The bytes FB FF BF split into the six-bit values 62, 63, 62, 63, which covers both
    // non-alphanumeric symbols. The entries with an explicit length need it for the zero bytes,
    // where a plain literal would end early.
    const Base64Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFB\xFF\xBF", 3), "+/+/"},
        {std::string("\0\0", 2), "AAA="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        const auto decoded = Base64::Decode(c.text);
        ASSERT_TRUE(decoded.has_value()) << c.text;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.bytes);
    }
}

TEST(Base64, RejectsTextThatIsNotPaddedBase64) {
    // Covers lengths that are not a multiple of four, padding in the wrong place or amount,
    // whitespace, the URL-safe symbols and bytes outside ASCII.
    for (const char* bad : {"A", "AB", "ABC", "AB=A", "A===", "====", "AB==AAAA", "Zm9v\n", "Zm 9", "Zm9-",
                            "Zm9_", "|AAA", "AQ=", "\xC3\xA9\xC3\xA9"})
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}

struct UtfCase {
    const char* name;
    std::string text;
    std::size_t units;
};

// Ill-formed input counts one unit per maximal ill-formed subsequence. E2 82 could still begin a
// character and counts once, while C0 can never begin one, so C0 AF counts twice. ED does not
// allow A0 after it, so each of the three bytes counts alone.
TEST(TextUtf, CountsUtf16UnitsOfValidAndInvalidText) {
    const UtfCase cases[] = {
        {"empty", "", 0},
        {"ascii", "abc", 3},
        {"two-byte", "\xC3\xA9", 1},           // é
        {"three-byte", "\xE2\x82\xAC", 1},     // €
        {"four-byte", "\xF0\x9F\x98\x80", 2},  // 😀, a surrogate pair
        {"mixed", "a\xC3\xA9\xF0\x9F\x98\x80z", 5},
        {"stray continuation", "\x80\x80", 2},
        {"truncated three-byte", "\xE2\x82", 1},  // one ill-formed subsequence
        {"truncated then ascii",
         "\xE2\x82"
         "a",
         2},
        {"overlong", "\xC0\xAF", 2},
        {"encoded surrogate", "\xED\xA0\x80", 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4},
        {"invalid lead", "\xFF", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(TextUtf::Utf16Length(c.text), c.units) << c.name;
}

// The result is a byte count for an exact number of units: 4 units are a, é and the pair, 1 + 2 +
// 4 = 7 bytes. Zero units is a valid empty prefix, not a failure.
TEST(TextUtf, PrefixBytesCutsWholeCharactersOnly) {
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80z";  // units: a=1, é=1, 😀=2, z=1
    EXPECT_EQ(TextUtf::Utf8PrefixBytes(text, 0), 0u);
    EXPECT_EQ(TextUtf::Utf8PrefixBytes(text, 2), 3u);
    EXPECT_EQ(TextUtf::Utf8PrefixBytes(text, 3), std::nullopt);  // would split the pair
    EXPECT_EQ(TextUtf::Utf8PrefixBytes(text, 4), 7u);
    EXPECT_EQ(TextUtf::Utf8PrefixBytes(text, 5), 8u);
    EXPECT_EQ(TextUtf::Utf8PrefixBytes(text, 6), std::nullopt);  // runs out
    EXPECT_EQ(TextUtf::Utf8PrefixBytes("\xE2\x82"
                                       "a",
                                       1),
              2u);  // ill-formed bytes stay together
}

}  // namespace
