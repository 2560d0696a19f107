/*
 * Stores arrays, vectors, colours, booleans and 64-bit integers in a preference store that holds
 * ints and strings. An array becomes a block of bytes, a type tag followed by its data, and is
 * saved as Base64 text; string arrays encode just the tag and lengths and append their text in the
 * clear. Numeric types share one writer and one reader, with Layout supplying what differs.
 * Readers check length and tag before they touch elements, and log and return an empty array on a
 * mismatch. The byte layout is the saved format, so changing it makes existing preferences
 * unreadable.
 */
#include "flow/Tarn_PlayerPrefsX.h"

#include <cstring>

#include "platform/core/Base64.h"
#include "platform/core/Log.h"
#include "platform/core/TextUtf.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame {
namespace {

using TarnEngine::Color;
using TarnEngine::Log;
using TarnEngine::PlayerPrefs;
using TarnEngine::Quat;
using TarnEngine::Vec2;
using TarnEngine::Vec3;
using ArrayType = Tarn_PlayerPrefsX::ArrayType;
using Bytes = std::vector<std::uint8_t>;

// Counted in UTF-16 units, not UTF-8 bytes: 255 letters "é" fit although they take 510 bytes.
constexpr std::size_t kMaxStringUnits = 255;  // one length byte per entry

// Writes the lowest byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void PutU32(Bytes& b, std::uint32_t u) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(u >> (8 * k)));
}
void PutInt(Bytes& b, int v) {
    PutU32(b, static_cast<std::uint32_t>(v));
}
// Copies the bit pattern through memcpy, the well-defined way to view a float as an integer, so
// the value comes back exactly. 1.0f is 0x3F800000 and is written as 00 00 80 3F.
void PutFloat(Bytes& b, float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    PutU32(b, u);
}
// The caller must have four bytes available at p. The upper bytes are widened to unsigned before
// the shift, since a byte of 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
int ReadInt(const std::uint8_t* p) {
    return static_cast<int>(ReadU32(p));
}
float ReadFloat(const std::uint8_t* p) {
    const std::uint32_t u = ReadU32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

Quat Identity() {
    Quat q;
    q.x = q.y = q.z = 0;
    q.w = 1;
    return q;
}

// Only logs; the damaged value stays in the store, and the reader that called this returns an
// empty result.
void Corrupt(const std::string& key) {
    Log::Error("Corrupt preference file for " + key);
}

// How each element type is laid out in a numeric block.
template <class T>
struct Layout;
// A specialisation gives the tag byte, the number n of four-byte words per element, and a Put and
// Read pair that must agree on field order. The reader steps by n * 4 bytes, so a wrong n would
// misplace the elements after the first. A type without a specialisation does not compile.
template <>
struct Layout<int> {
    static constexpr ArrayType tag = ArrayType::Int32;
    static constexpr int n = 1;
    static void Put(Bytes& b, int v) { PutInt(b, v); }
    static int Read(const std::uint8_t* p) { return ReadInt(p); }
};
template <>
struct Layout<float> {
    static constexpr ArrayType tag = ArrayType::Float;
    static constexpr int n = 1;
    static void Put(Bytes& b, float v) { PutFloat(b, v); }
    static float Read(const std::uint8_t* p) { return ReadFloat(p); }
};
template <>
struct Layout<Vec2> {
    static constexpr ArrayType tag = ArrayType::Vector2;
    static constexpr int n = 2;
    static void Put(Bytes& b, const Vec2& v) { PutFloat(b, v.x), PutFloat(b, v.y); }
    static Vec2 Read(const std::uint8_t* p) { return {ReadFloat(p), ReadFloat(p + 4)}; }
};
template <>
struct Layout<Vec3> {
    static constexpr ArrayType tag = ArrayType::Vector3;
    static constexpr int n = 3;
    static void Put(Bytes& b, const Vec3& v) { PutFloat(b, v.x), PutFloat(b, v.y), PutFloat(b, v.z); }
    // Offsets are in bytes: the three floats sit at 0, 4 and 8, and the next element starts at 12.
    static Vec3 Read(const std::uint8_t* p) { return {ReadFloat(p), ReadFloat(p + 4), ReadFloat(p + 8)}; }
};
template <>
struct Layout<Quat> {
    static constexpr ArrayType tag = ArrayType::Quaternion;
    static constexpr int n = 4;
    static void Put(Bytes& b, const Quat& q) {
        PutFloat(b, q.x), PutFloat(b, q.y), PutFloat(b, q.z), PutFloat(b, q.w);
    }
    static Quat Read(const std::uint8_t* p) {
        Quat q;
        // Set field by field in the order Put writes them, x, y, z, w, without relying on the
        // constructor's argument order.
        q.x = ReadFloat(p), q.y = ReadFloat(p + 4), q.z = ReadFloat(p + 8), q.w = ReadFloat(p + 12);
        return q;
    }
};
template <>
struct Layout<Color> {
    static constexpr ArrayType tag = ArrayType::Color;
    static constexpr int n = 4;
    static void Put(Bytes& b, const Color& c) {
        PutFloat(b, c.r), PutFloat(b, c.g), PutFloat(b, c.b), PutFloat(b, c.a);
    }
    static Color Read(const std::uint8_t* p) {
        return {ReadFloat(p), ReadFloat(p + 4), ReadFloat(p + 8), ReadFloat(p + 12)};
    }
};

template <class T>
bool SetNumeric(const std::string& key, const std::vector<T>& values) {
    Bytes b;
    // One tag byte plus the elements: two Vec3 values need 1 + 2 * 3 * 4 = 25 bytes.
    b.reserve(1 + values.size() * Layout<T>::n * 4);
    b.push_back(static_cast<std::uint8_t>(Layout<T>::tag));
    for (const T& v : values) Layout<T>::Put(b, v);
    // The store takes text, and raw bytes may include zeros or invalid characters, hence Base64.
    // An empty vector still writes its tag, so the key exists and reads back as an empty array.
    return PlayerPrefs::SetString(key, TarnEngine::Base64::Encode(b));
}

template <class T>
std::vector<T> GetNumeric(const std::string& key) {
    std::vector<T> out;
    // A missing key is an ordinary case and gives an empty array without a log line.
    if (!PlayerPrefs::HasKey(key)) return out;
    const auto bytes = TarnEngine::Base64::Decode(PlayerPrefs::GetString(key));
    constexpr std::size_t stride = Layout<T>::n * 4;
    // The length test comes before the tag test; an empty block has no tag at all.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % stride != 0) {
        Corrupt(key);
        return out;
    }
    // Length alone cannot tell types of equal stride apart: int and float both use 4 bytes, Quat
    // and Color both 16. Without the tag test one would be read as the other.
    if ((*bytes)[0] != static_cast<std::uint8_t>(Layout<T>::tag)) {
        Log::Error(key + " is not a " + Tarn_PlayerPrefsX::ArrayTypeName(static_cast<int>(Layout<T>::tag)) +
                   " array");
        return out;
    }
    // The length test has shown that this divides evenly: a 25-byte Vec3 block gives 24 / 12 = 2
    // elements.
    const std::size_t count = (bytes->size() - 1) / stride;
    out.reserve(count);
    // The 1 skips the tag, so the second Vec3 is read from offset 13.
    for (std::size_t i = 0; i < count; ++i) out.push_back(Layout<T>::Read(bytes->data() + 1 + i * stride));
    return out;
}

// The default stands in for a missing key only. A key that exists but is damaged or of another
// type goes through get and yields an empty vector, not defaultSize copies.
template <class T, class Get>
std::vector<T> OrDefault(const std::string& key, const T& defaultValue, std::size_t defaultSize, Get get) {
    if (!PlayerPrefs::HasKey(key)) return std::vector<T>(defaultSize, defaultValue);
    return get(key);
}

}  // namespace

std::string Tarn_PlayerPrefsX::ArrayTypeName(int tag) {
    // Indexed by tag number, so the order here has to follow the values of ArrayType.
    static const char* const kNames[] = {"Float",   "Int32",   "Bool",       "String",
                                         "Vector2", "Vector3", "Quaternion", "Color"};
    if (tag >= 0 && tag < 8) return kNames[tag];
    return std::to_string(tag);
}

// ---- Bool and long ----

bool Tarn_PlayerPrefsX::SetBool(const std::string& name, bool value) {
    return PlayerPrefs::SetInt(name, value ? 1 : 0);
}
bool Tarn_PlayerPrefsX::GetBool(const std::string& name) {
    // Just 1 counts as true; another stored number, such as 2, reads as false.
    return PlayerPrefs::GetInt(name) == 1;
}
bool Tarn_PlayerPrefsX::GetBool(const std::string& name, bool defaultValue) {
    return PlayerPrefs::GetInt(name, defaultValue ? 1 : 0) == 1;
}

// Cuts the value into two 32-bit halves, since the store holds ints. 5000000000 is 1 * 4294967296
// + 705032704, so high is 1 and low is 705032704; -1 gives -1 in both.
void Tarn_PlayerPrefsX::SplitLong(std::int64_t input, int& lowBits, int& highBits) {
    lowBits = static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(input)));
    highBits = static_cast<int>(input >> 32);  // arithmetic shift keeps the sign
}

bool Tarn_PlayerPrefsX::SetLong(const std::string& key, std::int64_t value) {
    int low = 0, high = 0;
    SplitLong(value, low, high);
    // One transaction, so a failure cannot leave half of a new value next to half of the old.
    return PlayerPrefs::SetInts({{key + "_lowBits", low}, {key + "_highBits", high}});
}

std::int64_t Tarn_PlayerPrefsX::GetLong(const std::string& key) {
    return GetLong(key, 0);
}

std::int64_t Tarn_PlayerPrefsX::GetLong(const std::string& key, std::int64_t defaultValue) {
    int lowDefault = 0, highDefault = 0;
    // The default is split the same way because each half falls back separately: if one key is
    // missing, its half comes from the default and the other from the store.
    SplitLong(defaultValue, lowDefault, highDefault);
    // Going through uint32 stops a negative low half from being sign-extended, which would
    // overwrite the high half with ones when the two are joined.
    const auto low = static_cast<std::uint32_t>(PlayerPrefs::GetInt(key + "_lowBits", lowDefault));
    const auto high = static_cast<std::uint32_t>(PlayerPrefs::GetInt(key + "_highBits", highDefault));
    // High 1 and low 705032704 join to 5000000000 again.
    return static_cast<std::int64_t>((std::uint64_t{high} << 32) | low);
}

// ---- Single vectors and colours (Float blocks) ----

bool Tarn_PlayerPrefsX::SetVector2(const std::string& key, const Vec2& v) {
    // Written with the Float tag, not Vector2, so GetVector2Array refuses this key; the
    // single-value getters go through GetFloatArray to match.
    return SetFloatArray(key, {v.x, v.y});
}
bool Tarn_PlayerPrefsX::SetVector3(const std::string& key, const Vec3& v) {
    return SetFloatArray(key, {v.x, v.y, v.z});
}
bool Tarn_PlayerPrefsX::SetQuaternion(const std::string& key, const Quat& q) {
    return SetFloatArray(key, {q.x, q.y, q.z, q.w});
}
bool Tarn_PlayerPrefsX::SetColor(const std::string& key, const Color& c) {
    return SetFloatArray(key, {c.r, c.g, c.b, c.a});
}

// A block with more floats than needed gives its first ones.
Vec2 Tarn_PlayerPrefsX::GetVector2(const std::string& key) {
    const auto f = GetFloatArray(key);
    // A missing, damaged or differently tagged key arrives as an empty array, and the size test
    // turns it into a zero vector.
    return f.size() < 2 ? Vec2(0) : Vec2(f[0], f[1]);
}
Vec3 Tarn_PlayerPrefsX::GetVector3(const std::string& key) {
    const auto f = GetFloatArray(key);
    return f.size() < 3 ? Vec3(0) : Vec3(f[0], f[1], f[2]);
}
Quat Tarn_PlayerPrefsX::GetQuaternion(const std::string& key) {
    const auto f = GetFloatArray(key);
    // Falls back to the identity, because an all-zero quaternion is not a rotation.
    if (f.size() < 4) return Identity();
    Quat q;
    q.x = f[0], q.y = f[1], q.z = f[2], q.w = f[3];
    return q;
}
Color Tarn_PlayerPrefsX::GetColor(const std::string& key) {
    const auto f = GetFloatArray(key);
    return f.size() < 4 ? Color(0, 0, 0, 0) : Color(f[0], f[1], f[2], f[3]);
}
Vec2 Tarn_PlayerPrefsX::GetVector2(const std::string& key, const Vec2& d) {
    // The default covers a missing key only; a block that exists but is too short or damaged still
    // gives the zero vector.
    return PlayerPrefs::HasKey(key) ? GetVector2(key) : d;
}
Vec3 Tarn_PlayerPrefsX::GetVector3(const std::string& key, const Vec3& d) {
    return PlayerPrefs::HasKey(key) ? GetVector3(key) : d;
}
Quat Tarn_PlayerPrefsX::GetQuaternion(const std::string& key, const Quat& d) {
    return PlayerPrefs::HasKey(key) ? GetQuaternion(key) : d;
}
Color Tarn_PlayerPrefsX::GetColor(const std::string& key, const Color& d) {
    return PlayerPrefs::HasKey(key) ? GetColor(key) : d;
}

// ---- Numeric arrays ----

bool Tarn_PlayerPrefsX::SetIntArray(const std::string& key, const std::vector<int>& v) {
    // The element type of the vector selects the Layout, and with it the tag and stride.
    return SetNumeric(key, v);
}
bool Tarn_PlayerPrefsX::SetFloatArray(const std::string& key, const std::vector<float>& v) {
    return SetNumeric(key, v);
}
bool Tarn_PlayerPrefsX::SetVector2Array(const std::string& key, const std::vector<Vec2>& v) {
    return SetNumeric(key, v);
}
bool Tarn_PlayerPrefsX::SetVector3Array(const std::string& key, const std::vector<Vec3>& v) {
    return SetNumeric(key, v);
}
bool Tarn_PlayerPrefsX::SetQuaternionArray(const std::string& key, const std::vector<Quat>& v) {
    return SetNumeric(key, v);
}
bool Tarn_PlayerPrefsX::SetColorArray(const std::string& key, const std::vector<Color>& v) {
    return SetNumeric(key, v);
}

std::vector<int> Tarn_PlayerPrefsX::GetIntArray(const std::string& key) {
    // The type is named because it appears only in the return value, where the compiler cannot
    // deduce it.
    return GetNumeric<int>(key);
}
std::vector<float> Tarn_PlayerPrefsX::GetFloatArray(const std::string& key) {
    return GetNumeric<float>(key);
}
std::vector<Vec2> Tarn_PlayerPrefsX::GetVector2Array(const std::string& key) {
    return GetNumeric<Vec2>(key);
}
std::vector<Vec3> Tarn_PlayerPrefsX::GetVector3Array(const std::string& key) {
    return GetNumeric<Vec3>(key);
}
std::vector<Quat> Tarn_PlayerPrefsX::GetQuaternionArray(const std::string& key) {
    return GetNumeric<Quat>(key);
}
std::vector<Color> Tarn_PlayerPrefsX::GetColorArray(const std::string& key) {
    return GetNumeric<Color>(key);
}

std::vector<int> Tarn_PlayerPrefsX::GetIntArray(const std::string& key, int d, std::size_t n) {
    // The lambda picks the one-argument overload; the bare name of an overloaded function could
    // not be passed as a template argument.
    return OrDefault(key, d, n, [](const std::string& k) { return GetIntArray(k); });
}
std::vector<float> Tarn_PlayerPrefsX::GetFloatArray(const std::string& key, float d, std::size_t n) {
    return OrDefault(key, d, n, [](const std::string& k) { return GetFloatArray(k); });
}
std::vector<Vec2> Tarn_PlayerPrefsX::GetVector2Array(const std::string& key, const Vec2& d, std::size_t n) {
    return OrDefault(key, d, n, [](const std::string& k) { return GetVector2Array(k); });
}
std::vector<Vec3> Tarn_PlayerPrefsX::GetVector3Array(const std::string& key, const Vec3& d, std::size_t n) {
    return OrDefault(key, d, n, [](const std::string& k) { return GetVector3Array(k); });
}
std::vector<Quat> Tarn_PlayerPrefsX::GetQuaternionArray(const std::string& key, const Quat& d,
                                                        std::size_t n) {
    return OrDefault(key, d, n, [](const std::string& k) { return GetQuaternionArray(k); });
}
std::vector<Color> Tarn_PlayerPrefsX::GetColorArray(const std::string& key, const Color& d, std::size_t n) {
    return OrDefault(key, d, n, [](const std::string& k) { return GetColorArray(k); });
}

// ---- Bool arrays: tag, count (LE int), then the bits least-significant first ----

bool Tarn_PlayerPrefsX::SetBoolArray(const std::string& key, const std::vector<bool>& values) {
    Bytes b;
    b.push_back(static_cast<std::uint8_t>(ArrayType::Bool));
    // The count is stored because the bits are padded to whole bytes: two data bytes could stand
    // for 9 to 16 values.
    PutInt(b, static_cast<int>(values.size()));
    // Five header bytes, then the bits rounded up to bytes: 10 values need (10 + 7) / 8 = 2, so 7
    // in all. The new bytes start at zero, so the loop only sets bits for true.
    b.resize(5 + (values.size() + 7) / 8, 0);
    // Value 9 goes to byte 5 + 9 / 8 = 6 under the mask 1 << 1, which is 2.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i]) b[5 + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    return PlayerPrefs::SetString(key, TarnEngine::Base64::Encode(b));
}

std::vector<bool> Tarn_PlayerPrefsX::GetBoolArray(const std::string& key) {
    std::vector<bool> out;
    if (!PlayerPrefs::HasKey(key)) return out;
    const auto bytes = TarnEngine::Base64::Decode(PlayerPrefs::GetString(key));
    // Five bytes, the tag and the count, is a complete empty array; with fewer, reading the count
    // would run past the end.
    if (!bytes || bytes->size() < 5) {
        Corrupt(key);
        return out;
    }
    if ((*bytes)[0] != static_cast<std::uint8_t>(ArrayType::Bool)) {
        Log::Error(key + " is not a boolean array");
        return out;
    }
    // The stored count must fit the bits that are there; a larger or negative one is damage.
    const std::int64_t count = ReadInt(bytes->data() + 1);
    // With 7 bytes stored there is room for 8 * 2 = 16 values, so a count of 10 passes and 17 is
    // refused before resize and the loop rely on it.
    if (count < 0 || count > static_cast<std::int64_t>(8 * (bytes->size() - 5))) {
        Corrupt(key);
        return out;
    }
    out.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = ((*bytes)[5 + i / 8] >> (i % 8)) & 1;
    return out;
}

std::vector<bool> Tarn_PlayerPrefsX::GetBoolArray(const std::string& key, bool d, std::size_t n) {
    return OrDefault(key, d, n, [](const std::string& k) { return GetBoolArray(k); });
}

// ---- String arrays: Base64(tag, lengths) + "|" + the entries back to back ----

bool Tarn_PlayerPrefsX::SetStringArray(const std::string& key,
                                       const std::vector<std::optional<std::string>>& values) {
    Bytes header;
    header.push_back(static_cast<std::uint8_t>(ArrayType::String));
    std::string body;
    // Nothing is stored until the whole list has passed, so a refused entry leaves the earlier
    // value of the key untouched.
    for (const auto& entry : values) {
        if (!entry) {
            Log::Error("Can't save null entries in the string array when setting " + key);
            return false;
        }
        const std::size_t units = TarnEngine::TextUtf::Utf16Length(*entry);
        if (units > kMaxStringUnits) {
            Log::Error("Strings cannot be longer than 255 characters when setting " + key);
            return false;
        }
        header.push_back(static_cast<std::uint8_t>(units));
        body += *entry;
    }
    // Entries go in unescaped and may contain '|' themselves, since the reader splits at the first
    // one and then relies on the lengths.
    return PlayerPrefs::SetString(key, TarnEngine::Base64::Encode(header) + "|" + body);
}

bool Tarn_PlayerPrefsX::SetStringArray(const std::string& key, const std::vector<std::string>& values) {
    // Wraps the entries as optionals that are all filled, so the length limit is checked in one
    // place.
    return SetStringArray(key, std::vector<std::optional<std::string>>(values.begin(), values.end()));
}

std::vector<std::string> Tarn_PlayerPrefsX::GetStringArray(const std::string& key) {
    std::vector<std::string> out;
    if (!PlayerPrefs::HasKey(key)) return out;
    const std::string text = PlayerPrefs::GetString(key);
    const std::size_t p = text.find('|');  // Base64 never holds '|', so the first one ends the header
    // Even the tag alone takes four Base64 characters with padding, so a shorter header cannot be
    // whole.
    if (p == std::string::npos || p < 4) {
        Corrupt(key);
        return out;
    }
    const auto header = TarnEngine::Base64::Decode(std::string_view(text).substr(0, p));
    if (!header || header->empty()) {
        Corrupt(key);
        return out;
    }
    if ((*header)[0] != static_cast<std::uint8_t>(ArrayType::String)) {
        Log::Error(key + " is not a string array");
        return out;
    }
    // A view into text, which must stay alive and unchanged during the loop; the view shrinks from
    // the front as entries are taken.
    std::string_view rest = std::string_view(text).substr(p + 1);
    for (std::size_t i = 1; i < header->size(); ++i) {
        // The stored length is in UTF-16 units while the text is UTF-8, so it is converted first:
        // "é" has length 1 but takes 2 bytes. No result means the length does not fit the
        // remaining text.
        const auto bytes = TarnEngine::TextUtf::Utf8PrefixBytes(rest, (*header)[i]);
        if (!bytes) {
            Corrupt(key);
            // Drops the entries read so far, so the caller gets the full list or none of it.
            return {};
        }
        out.emplace_back(rest.substr(0, *bytes));
        rest.remove_prefix(*bytes);
    }
    return out;
}

std::vector<std::string> Tarn_PlayerPrefsX::GetStringArray(const std::string& key, const std::string& d,
                                                           std::size_t n) {
    return OrDefault(key, d, n, [](const std::string& k) { return GetStringArray(k); });
}

// Logs the element type of a stored array by decoding its tag. Without a '|' find returns npos and
// substr keeps the whole text, so numeric and bool blocks take the same path as string headers.
void Tarn_PlayerPrefsX::ShowArrayType(const std::string& key) {
    const std::string text = PlayerPrefs::GetString(key);
    // A string array carries its Base64 header before the '|'.
    const std::string_view block = std::string_view(text).substr(0, text.find('|'));
    const auto bytes = TarnEngine::Base64::Decode(block);
    if (!bytes) {
        Corrupt(key);
        return;
    }
    // A block that decodes to no bytes has no tag to name.
    if (bytes->empty()) return;
    Log::Info(key + " is a " + ArrayTypeName((*bytes)[0]) + " array");
}

}  // namespace TarnGame
