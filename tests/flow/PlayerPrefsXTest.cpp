/*
 * Checks the typed layer that keeps colours, vectors, arrays, bools and 64-bit integers as strings
 * and ints in the preference store. The golden cases write through X, compare the raw entry in
 * PlayerPrefs and read it back through X; the malformed cases go the other way and plant raw text
 * for the getters to refuse. The fixture puts a fresh store behind the static calls for each test,
 * while the last test opens a store on disk so that writes can be made to fail. A refused write
 * must leave the old value, and a default stands in only for an absent key.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "flow/Tarn_PlayerPrefsX.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TestSupport.h"

using namespace TarnEngine;
using X = TarnGame::Tarn_PlayerPrefsX;

namespace {

// Assigns the components by name, so the tests do not depend on the argument order of any Quat
// constructor.
Quat MakeQuat(float x, float y, float z, float w) {
    Quat q;
    q.x = x, q.y = y, q.z = z, q.w = w;
    return q;
}

// Each test gets a fresh memory-only store behind the static calls.
class PrefsX : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Use(&store); }
    // Detaches the store before the fixture that owns it is destroyed, so the static calls are not
    // left with a dead object.
    void TearDown() override { PlayerPrefs::Use(nullptr); }
    PreferenceStore store;
};

// ---- Golden fixtures: exact stored text, and the values read back ----

struct Golden {
    // Names the case in failure messages and, with "k" in front, is its key, so names must be
    // unique for the cases to stay independent.
    const char* name;
    std::function<bool(const std::string&)> set;
    // The exact text expected in the store. Players' saved data has this form, so a change that
    // alters it breaks reading of existing saves even if the round trip still works.
    std::string text;
    std::function<void(const std::string&)> check;
};

TEST_F(PrefsX, EncodingsMatchTheGoldenTextsAndReadBack) {
    // A single colour, vector or quaternion is stored as a plain float block, while arrays of them
    // have tags of their own. The empty arrays are real stored values: EmptyIntArray passes a
    // default of three sevens to the getter and must still read as empty.
    const Golden cases[] = {
        {"Color",
         [](auto& k) {
             return X::SetColor(k, {1, 0.5f, 0, 1});
         },
         "AAAAgD8AAAA/AAAAAAAAgD8=", [](auto& k) { EXPECT_EQ(X::GetColor(k), Color(1, 0.5f, 0, 1)); }},
        {"Vector2",
         [](auto& k) {
             return X::SetVector2(k, {1, 2});
         },
         "AAAAgD8AAABA", [](auto& k) { EXPECT_EQ(X::GetVector2(k), Vec2(1, 2)); }},
        {"Vector3",
         [](auto& k) {
             return X::SetVector3(k, {1, 2, 3});
         },
         "AAAAgD8AAABAAABAQA==", [](auto& k) { EXPECT_EQ(X::GetVector3(k), Vec3(1, 2, 3)); }},
        {"Quaternion", [](auto& k) { return X::SetQuaternion(k, MakeQuat(0, 0, 0, 1)); },
         "AAAAAAAAAAAAAAAAAAAAgD8=", [](auto& k) { EXPECT_EQ(X::GetQuaternion(k), MakeQuat(0, 0, 0, 1)); }},
        {"IntArray",
         [](auto& k) {
             // 256 has its only set bit in the second-lowest byte and -1 sets every bit, so a
             // wrong byte order or a lost sign shows up in the text.
             return X::SetIntArray(k, {1, -1, 256});
         },
         "AQEAAAD/////AAEAAA==",
         [](auto& k) {
             EXPECT_EQ(X::GetIntArray(k), (std::vector<int>{1, -1, 256}));
         }},
        {"FloatArray",
         [](auto& k) {
             return X::SetFloatArray(k, {1, -2.5f});
         },
         "AAAAgD8AACDA",
         [](auto& k) {
             EXPECT_EQ(X::GetFloatArray(k), (std::vector<float>{1, -2.5f}));
         }},
        {"Vector2Array",
         [](auto& k) {
             return X::SetVector2Array(k, {{1, 2}, {-3, 0.25f}});
         },
         "BAAAgD8AAABAAABAwAAAgD4=",
         [](auto& k) {
             EXPECT_EQ(X::GetVector2Array(k), (std::vector<Vec2>{{1, 2}, {-3, 0.25f}}));
         }},
        {"Vector3Array",
         [](auto& k) {
             return X::SetVector3Array(k, {{1, 2, 3}, {-1, 0, 0.5f}});
         },
         "BQAAgD8AAABAAABAQAAAgL8AAAAAAAAAPw==",
         [](auto& k) {
             EXPECT_EQ(X::GetVector3Array(k), (std::vector<Vec3>{{1, 2, 3}, {-1, 0, 0.5f}}));
         }},
        {"QuaternionArray", [](auto& k) { return X::SetQuaternionArray(k, {MakeQuat(0, 0, 0.5f, 1)}); },
         "BgAAAAAAAAAAAAAAPwAAgD8=",
         [](auto& k) { EXPECT_EQ(X::GetQuaternionArray(k), (std::vector<Quat>{MakeQuat(0, 0, 0.5f, 1)})); }},
        {"ColorArray",
         [](auto& k) {
             return X::SetColorArray(k, {{1, 0, 0, 1}});
         },
         "BwAAgD8AAAAAAAAAAAAAgD8=",
         [](auto& k) {
             EXPECT_EQ(X::GetColorArray(k), (std::vector<Color>{{1, 0, 0, 1}}));
         }},
        {"EmptyIntArray", [](auto& k) { return X::SetIntArray(k, {}); },
         "AQ==", [](auto& k) { EXPECT_TRUE(X::GetIntArray(k, 7, 3).empty()); }},
        {"EmptyFloatArray", [](auto& k) { return X::SetFloatArray(k, {}); },
         "AA==", [](auto& k) { EXPECT_TRUE(X::GetFloatArray(k).empty()); }},
        {"BoolArray",
         [](auto& k) {
             // Ten values need two bytes of bits, so this case crosses a byte boundary: values 0
             // to 7 go in the first byte, 8 and 9 in the second.
             return X::SetBoolArray(k, {1, 0, 1, 1, 0, 0, 0, 0, 1, 1});
         },
         "AgoAAAANAw==",
         [](auto& k) {
             EXPECT_EQ(X::GetBoolArray(k), (std::vector<bool>{1, 0, 1, 1, 0, 0, 0, 0, 1, 1}));
         }},
        {"EmptyBoolArray", [](auto& k) { return X::SetBoolArray(k, {}); },
         "AgAAAAA=", [](auto& k) { EXPECT_TRUE(X::GetBoolArray(k).empty()); }},
        {"StringArray",
         [](auto& k) {
             // The entries are run together after the pipe as "abc", so only the lengths 2, 0 and
             // 1 kept before it can separate them and preserve the empty one. Base64 has no pipe
             // character, so the first pipe always ends the header and an entry may itself contain
             // pipes, as PipeEntry checks.
             return X::SetStringArray(k, std::vector<std::string>{"ab", "", "c"});
         },
         "AwIAAQ==|abc",
         [](auto& k) {
             EXPECT_EQ(X::GetStringArray(k), (std::vector<std::string>{"ab", "", "c"}));
         }},
        {"EmptyStringArray", [](auto& k) { return X::SetStringArray(k, std::vector<std::string>{}); },
         "Aw==|", [](auto& k) { EXPECT_TRUE(X::GetStringArray(k).empty()); }},
        {"NonAsciiStrings",
         [](auto& k) {
             // Lengths count UTF-16 units, not bytes or characters: the first entry counts 1 and
             // the emoji, a surrogate pair, counts 2.
             return X::SetStringArray(k, std::vector<std::string>{"é", "😀"});
         },
         "AwEC|é😀",
         [](auto& k) {
             EXPECT_EQ(X::GetStringArray(k), (std::vector<std::string>{"é", "😀"}));
         }},
        {"PipeEntry", [](auto& k) { return X::SetStringArray(k, std::vector<std::string>{"|"}); }, "AwE=||",
         [](auto& k) { EXPECT_EQ(X::GetStringArray(k), (std::vector<std::string>{"|"})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = std::string("k") + c.name;
        // A new capture for each case, opened before the write, so an error logged by either the
        // setter or the getter is pinned to that case.
        LogCapture log;
        ASSERT_TRUE(c.set(key));
        EXPECT_EQ(PlayerPrefs::GetString(key), c.text);
        c.check(key);
        EXPECT_TRUE(log.Errors().empty());
    }
    // Bit layout: values 8 and 9 sit in byte 6 of the 7-byte block.
    X::SetBoolArray("bits2", {0, 0, 0, 0, 0, 0, 0, 0, 1, 1});
    EXPECT_EQ(PlayerPrefs::GetString("bits2"), "AgoAAAAAAw==");
}

// ---- Malformed blocks: one exact error, an empty result, never a read past the data ----

struct CorruptCase {
    const char* name;
    std::string stored;
    // The getter under test, reduced to a size so that getters of different element types fit in
    // one table.
    std::function<std::size_t(const std::string&)> read;  // number of elements read
    std::string error;                                    // after the key ("" = the corrupt text)
};

// These wrappers call the getters without a default, so a size of 0 cannot be confused with a
// filled-in result.
std::size_t Ints(const std::string& k) {
    return X::GetIntArray(k).size();
}
std::size_t Colors(const std::string& k) {
    return X::GetColorArray(k).size();
}
std::size_t Vec3s(const std::string& k) {
    return X::GetVector3Array(k).size();
}
std::size_t Bools(const std::string& k) {
    return X::GetBoolArray(k).size();
}
std::size_t Strings(const std::string& k) {
    return X::GetStringArray(k).size();
}

TEST_F(PrefsX, MalformedBlocksLogTheExactErrorAndReadAsEmpty) {
    // The expected errors also fix the order of the checks: a block whose length is wrong for its
    // type is reported as corrupt even when its tag is wrong too, and the "is not a" message is
    // left for blocks of a plausible length.
    const CorruptCase cases[] = {
        {"BadLength", "AQEAAA==", Ints, ""},
        {"BadLengthAndTag", "AAEA", Ints, ""},  // the length test comes first
        {"FloatBlockAsInts", "AAAAgD8AACDA", Ints, " is not a Int32 array"},
        {"SingleColorAsColorArray", "AAAAgD8AAAA/AAAAAAAAgD8=", Colors, " is not a Color array"},
        {"ShortVector3", "BQAAgD8=", Vec3s, ""},
        {"EmptyBlock", "", Ints, ""},
        {"InvalidBase64", "not base64!", Ints, ""},
        {"PaddingInTheMiddle", "AQ==AQ==", Ints, ""},
        {"BoolTooShort", "AgoA", Bools, ""},
        {"BoolWrongTag", "AQEAAAAB", Bools, " is not a boolean array"},
        {"BoolCountBeyondBits", "AgkAAAD/", Bools, ""},
        {"BoolNegativeCount", "Av////8=", Bools, ""},
        {"BoolInvalidBase64", "Ag@AAAA=", Bools, ""},
        {"BoolEmpty", "", Bools, ""},
        {"StringPipeTooEarly", "Aw|", Strings, ""},
        {"StringNoPipe", "AwIAAQ==", Strings, ""},
        {"StringTruncated", "AwIAAQ==|ab", Strings, ""},
        {"StringWrongTag", "AQ==|x", Strings, " is not a string array"},
        {"StringHeaderNotBase64", "Aw!!|x", Strings, ""},
        {"StringSplitsASurrogatePair", "AwE=|😀", Strings, ""},
        {"StringEmpty", "", Strings, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = std::string("k") + c.name;
        // Writes the raw text past the X setters, which build well-formed blocks. The key must
        // really be present, because an absent key reads as empty without any error.
        ASSERT_TRUE(PlayerPrefs::SetString(key, c.stored));
        LogCapture log;
        EXPECT_EQ(c.read(key), 0u);
        // FloatBlockAsInts, for example, expects "kFloatBlockAsInts is not a Int32 array"; a case
        // with no text of its own expects the corrupt message ending in its key.
        const std::string expected = c.error.empty() ? "Corrupt preference file for " + key : key + c.error;
        // Comparing the whole list also rejects a second error for the same block.
        EXPECT_EQ(log.Errors(), std::vector<std::string>{expected});
    }
    // A count that exactly fills the bits present is fine.
    PlayerPrefs::SetString("eight", "AggAAAD/");
    // Eight values fill one byte of bits completely, the upper edge of what the count check may
    // accept.
    EXPECT_EQ(X::GetBoolArray("eight"), std::vector<bool>(8, true));
}

TEST_F(PrefsX, SingleValueGettersFallBackToZeroIdentityOrTransparent) {
    // A float block of any length can be stored, so the single-value getters must check that there
    // are enough floats: three are too few for a colour or quaternion, and two are too few for a
    // Vector3.
    X::SetFloatArray("three", {1, 1, 1});
    X::SetFloatArray("two", {1, 1});
    X::SetFloatArray("five", {1, 2, 3, 4, 5});
    X::SetColorArray("colorArray", {{1, 1, 1, 1}});
    EXPECT_EQ(X::GetColor("three"), Color(0, 0, 0, 0));
    EXPECT_EQ(X::GetColor("three", Color::White()), Color(0, 0, 0, 0));  // present, so no default
    EXPECT_EQ(X::GetVector3("two"), Vec3(0));
    // The fallback is the identity, since a quaternion of four zeros is not a rotation.
    EXPECT_EQ(X::GetQuaternion("two"), MakeQuat(0, 0, 0, 1));
    EXPECT_EQ(X::GetVector2("five"), Vec2(1, 2));  // extra floats are ignored
    EXPECT_EQ(X::GetQuaternion("five"), MakeQuat(1, 2, 3, 4));
    {
        LogCapture log;
        EXPECT_EQ(X::GetColor("colorArray"), Color(0, 0, 0, 0));  // tag 7, not a Float block
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"colorArray is not a Float array"});
    }
    EXPECT_EQ(X::GetVector2("absent"), Vec2(0));
    EXPECT_EQ(X::GetQuaternion("absent"), MakeQuat(0, 0, 0, 1));
    EXPECT_EQ(X::GetColor("absent"), Color(0, 0, 0, 0));
    // With the key absent, the caller's default is returned as given, unlike the present but too
    // short "three" above.
    EXPECT_EQ(X::GetVector2("absent", {4, 5}), Vec2(4, 5));
    EXPECT_EQ(X::GetVector3("absent", {4, 5, 6}), Vec3(4, 5, 6));
    EXPECT_EQ(X::GetQuaternion("absent", MakeQuat(1, 0, 0, 0)), MakeQuat(1, 0, 0, 0));
    EXPECT_EQ(X::GetColor("absent", Color::White()), Color::White());
}

TEST_F(PrefsX, ArrayGettersWithADefaultFillOnlyAnAbsentKey) {
    // The default value comes before the count: 7, 3 means three sevens, not seven threes.
    EXPECT_EQ(X::GetIntArray("absent", 7, 3), (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(X::GetFloatArray("absent", 0.5f, 2), (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(X::GetVector2Array("absent", {1, 2}, 1), (std::vector<Vec2>{{1, 2}}));
    EXPECT_EQ(X::GetVector3Array("absent", {1, 2, 3}, 2).size(), 2u);
    EXPECT_EQ(X::GetQuaternionArray("absent", MakeQuat(0, 0, 0, 1), 4).size(), 4u);
    EXPECT_EQ(X::GetColorArray("absent", Color::White(), 1), (std::vector<Color>{Color::White()}));
    EXPECT_EQ(X::GetBoolArray("absent", true, 2), (std::vector<bool>{true, true}));
    EXPECT_EQ(X::GetStringArray("absent", "x", 2), (std::vector<std::string>{"x", "x"}));
    // One stored element stays one element; the getter does not pad it up to the default count of
    // 3.
    X::SetIntArray("present", {9});
    EXPECT_EQ(X::GetIntArray("present", 7, 3), (std::vector<int>{9}));
    EXPECT_TRUE(X::GetIntArray("absent").empty());
}

// ---- Bools and longs ----

TEST_F(PrefsX, BoolsAreIntsAndOnlyOneReadsAsTrue) {
    EXPECT_TRUE(X::SetBool("SedanNOS", true));
    EXPECT_EQ(PlayerPrefs::GetInt("SedanNOS"), 1);
    EXPECT_TRUE(X::GetBool("SedanNOS"));
    X::SetBool("SedanNOS", false);
    // The default of -1 proves that false was written as 0 and not left out or deleted.
    EXPECT_EQ(PlayerPrefs::GetInt("SedanNOS", -1), 0);
    PlayerPrefs::SetInt("two", 2);
    EXPECT_FALSE(X::GetBool("two"));
    // The key is present, so the default of true is not used, and 2 is not 1, so the result is
    // false.
    EXPECT_FALSE(X::GetBool("two", true));
    EXPECT_TRUE(X::GetBool("absent", true));
    EXPECT_FALSE(X::GetBool("absent"));
}

struct LongCase {
    std::int64_t value;
    // The two 32-bit halves of value, both held as signed ints.
    int low, high;
};

TEST_F(PrefsX, LongsSplitIntoTwoIntsAndJoinBack) {
    // The low half carries raw bits, so its sign means nothing: 2^31 splits into INT32_MIN and 0.
    // Joining must widen it as unsigned; with sign extension, the upper 32 bits of the result
    // would be wrong. By contrast, 2^32 + 5 gives simply 5 and 1.
    const LongCase cases[] = {
        {-1, -1, -1},
        {(std::int64_t{1} << 32) + 5, 5, 1},
        {std::int64_t{1} << 31, INT32_MIN, 0},
        {-(std::int64_t{1} << 32), 0, -1},
        {INT64_MAX, -1, INT32_MAX},
        {INT64_MIN, 0, INT32_MIN},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // No case expects 7, so an output that SplitLong fails to set is noticed. The defaults of
        // 7 below do the same for a missing key.
        int low = 7, high = 7;
        X::SplitLong(c.value, low, high);
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
        ASSERT_TRUE(X::SetLong("L", c.value));
        EXPECT_EQ(PlayerPrefs::GetInt("L_lowBits", 7), c.low);
        EXPECT_EQ(PlayerPrefs::GetInt("L_highBits", 7), c.high);
        EXPECT_EQ(X::GetLong("L"), c.value);
    }
    // The halves of this default are 4 (low) and 3 (high). With 9 stored as the low half only, the
    // high half still comes from the default, which gives 3 * 2^32 + 9.
    const std::int64_t d = (std::int64_t{3} << 32) + 4;
    EXPECT_EQ(X::GetLong("absent", d), d);
    EXPECT_EQ(X::GetLong("absent"), 0);
    PlayerPrefs::SetInt("half_lowBits", 9);  // each half falls back to its own half of the default
    EXPECT_EQ(X::GetLong("half", d), (std::int64_t{3} << 32) + 9);
}

// ---- String arrays ----

TEST_F(PrefsX, StringEntriesAreLimitedTo255Utf16Units) {
    struct Case {
        const char* name;
        std::string entry;
        bool accepted;
    };
    // 127 emoji are 254 units but 508 bytes of UTF-8. One more letter makes 255, the limit; one
    // more emoji makes 256 and is refused.
    std::string pairs127;
    for (int i = 0; i < 127; ++i) pairs127 += "😀";
    const Case cases[] = {
        {"255 ascii", std::string(255, 'a'), true},
        {"256 ascii", std::string(256, 'a'), false},
        {"255 two-byte",
         [] {
             std::string s;
             // 255 of these take 510 bytes, so a limit counted in bytes would wrongly refuse them.
             for (int i = 0; i < 255; ++i) s += "é";
             return s;
         }(),
         true},
        {"254 units of pairs + 1", pairs127 + "a", true},
        {"256 units of pairs", pairs127 + "😀", false},
        {"invalid utf-8", "\xFF\xFE|\xE2\x82", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts a known value under the key first, so a refused write can be seen to leave it
        // alone.
        ASSERT_TRUE(X::SetStringArray("S", std::vector<std::string>{"previous"}));
        LogCapture log;
        // The tested entry comes second: one entry that is too long refuses the whole array, and
        // the valid "x" before it must not be stored alone.
        EXPECT_EQ(X::SetStringArray("S", std::vector<std::string>{"x", c.entry}), c.accepted);
        if (c.accepted) {
            // Compares raw bytes, so the invalid UTF-8 case must come back unchanged and not with
            // replacement characters.
            EXPECT_EQ(X::GetStringArray("S"), (std::vector<std::string>{"x", c.entry}));
            EXPECT_TRUE(log.Errors().empty());
        } else {
            EXPECT_EQ(X::GetStringArray("S"), std::vector<std::string>{"previous"});
            EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                        "Strings cannot be longer than 255 characters when setting S"});
        }
    }
}

TEST_F(PrefsX, AMissingStringEntryStoresNothing) {
    X::SetStringArray("S", std::vector<std::string>{"keep"});
    LogCapture log;
    // nullopt is a missing entry, which is an error, unlike an empty string, which is stored as an
    // entry of length 0.
    EXPECT_FALSE(X::SetStringArray("S", std::vector<std::optional<std::string>>{"a", std::nullopt}));
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Can't save null entries in the string array when setting S"});
    EXPECT_EQ(X::GetStringArray("S"), std::vector<std::string>{"keep"});
}

// ---- Long round trips ----

TEST_F(PrefsX, LargeArraysRoundTrip) {
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<Vec3> vecs;
    std::vector<bool> bools;
    std::vector<std::string> strings;
    for (int i = 0; i < 1000; ++i) {
        // The product wraps in unsigned arithmetic, where overflow is defined, and spreads the
        // values over the whole int range; i = 1 already gives a negative number.
        ints.push_back(static_cast<int>(static_cast<std::uint32_t>(i) * 2654435761u));
        // Thirds have no exact binary form, so the equality check below passes only if the float
        // bits are stored and not a rounded decimal text.
        floats.push_back(static_cast<float>(i) / 3.0f - 100);
        vecs.push_back({static_cast<float>(i), -static_cast<float>(i), 0.5f});
        bools.push_back(i % 3 == 0);
        // Lengths run from 0 to 255 letters, and the suffix adds two units, so i = 253 just fits
        // with 255 and i = 254 is one over.
        strings.push_back(std::string(static_cast<std::size_t>(i % 256), static_cast<char>('a' + i % 26)) +
                          "|é");
    }
    strings.back() = std::string(200, 'z');
    ASSERT_TRUE(X::SetIntArray("i", ints));
    ASSERT_TRUE(X::SetFloatArray("f", floats));
    ASSERT_TRUE(X::SetVector3Array("v", vecs));
    ASSERT_TRUE(X::SetBoolArray("b", bools));
    ASSERT_FALSE(X::SetStringArray("s", strings));  // entries of 254 chars + "|é" are 256 units
    // Cuts by bytes, not characters. With 198 letters the string is 201 bytes, so the cut splits
    // the two-byte last character and leaves invalid UTF-8, which must also survive the round
    // trip. No entry is longer than 200 units afterwards.
    for (auto& s : strings)
        if (s.size() > 200) s.resize(200);
    ASSERT_TRUE(X::SetStringArray("s", strings));
    EXPECT_EQ(X::GetIntArray("i"), ints);
    EXPECT_EQ(X::GetFloatArray("f"), floats);
    EXPECT_EQ(X::GetVector3Array("v"), vecs);
    EXPECT_EQ(X::GetBoolArray("b"), bools);
    EXPECT_EQ(X::GetStringArray("s"), strings);
}

TEST_F(PrefsX, ShowArrayTypeNamesTheTagOfAnyBlock) {
    X::SetIntArray("ints", {1});
    X::SetStringArray("strings", std::vector<std::string>{"a"});
    X::SetColor("color", Color::White());
    PlayerPrefs::SetString("junk", "***");
    // Opened after the writes, so it holds only what ShowArrayType logs.
    LogCapture log;
    X::ShowArrayType("ints");
    X::ShowArrayType("strings");
    X::ShowArrayType("color");
    X::ShowArrayType("absent");
    X::ShowArrayType("junk");
    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) lines.push_back(e.text);
    // Five calls give four lines, because an absent key logs nothing.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"ints is a Int32 array", "strings is a String array",
                                        "color is a Float array", "Corrupt preference file for junk"}));
}

// ---- Store failures ----

TEST(PrefsXStoreFailure, FailedWritesReturnFalseAndKeepBothHalvesOfALong) {
    // Declared before the store, so the folder is removed only after the store has been destroyed.
    TarnTest::TempDir dir;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str(), {0, Durability::Normal}));
    PlayerPrefs::Use(&store);
    ASSERT_TRUE(X::SetLong("Money", -1));
    ASSERT_TRUE(X::SetIntArray("Arr", {1, 2}));
    sqlite3* other = nullptr;
    // A second connection to the store's own database file. BEGIN IMMEDIATE takes SQLite's write
    // lock at once, so the store's writes fail while this transaction is open.
    sqlite3_open((dir / "prefs.db").string().c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        EXPECT_FALSE(X::SetLong("Money", 5));
        EXPECT_FALSE(X::SetIntArray("Arr", {3}));
        EXPECT_FALSE(X::SetBool("Flag", true));
        EXPECT_FALSE(log.Errors().empty());
    }
    // Closing the connection ends its transaction and releases the lock.
    sqlite3_close(other);
    // -1 is stored as the halves -1 and -1, and 5 as 5 and 0. If only the low half had been
    // replaced, this would read -2^32 + 5, so both must be kept together.
    EXPECT_EQ(X::GetLong("Money"), -1);
    EXPECT_EQ(X::GetIntArray("Arr"), (std::vector<int>{1, 2}));
    // The failed write must not leave the key behind in memory either.
    EXPECT_FALSE(PlayerPrefs::HasKey("Flag"));
    // The store is a local variable, so it has to be detached before it goes out of scope.
    PlayerPrefs::Use(nullptr);
}

}  // namespace
