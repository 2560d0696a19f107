#pragma once
// Packs booleans, 64-bit integers, vectors, colours and arrays into the preference store.
// Numeric blocks are one tag byte then 4-byte little-endian numbers (IEEE-754 singles or two's
// complement ints), stored as padded Base64 text; string arrays are Base64(tag, one length
// byte per entry) + "|" + the entries. String lengths count UTF-16 units.
// Getters never fail outward: a malformed block logs an error naming the key and gives an
// empty array (zero vector, identity rotation, transparent black for single values).
// Setters return false when the store failed; the previous value then stays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace TarnGame {

class Tarn_PlayerPrefsX {
public:
    // First byte of every encoded block.
    enum class ArrayType : std::uint8_t {
        Float = 0,
        Int32 = 1,
        Bool = 2,
        String = 3,
        Vector2 = 4,
        Vector3 = 5,
        Quaternion = 6,
        Color = 7
    };
    static std::string ArrayTypeName(int tag);  // "Float" … "Color"; other values as decimal

    Tarn_PlayerPrefsX() = delete;

    // Bools are ints 1/0; anything other than 1 reads as false.
    static bool SetBool(const std::string& name, bool value);
    static bool GetBool(const std::string& name);
    static bool GetBool(const std::string& name, bool defaultValue);

    // Two ints: key + "_lowBits" (low 32 bits) and key + "_highBits" (high 32 bits), written
    // together (both or neither).
    static bool SetLong(const std::string& key, std::int64_t value);
    static std::int64_t GetLong(const std::string& key);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    static void SplitLong(std::int64_t input, int& lowBits, int& highBits);

    // Single values are Float blocks of 2, 3, 4 and 4 floats (x y [z [w]], r g b a).
    static bool SetVector2(const std::string& key, const TarnEngine::Vec2& value);
    static bool SetVector3(const std::string& key, const TarnEngine::Vec3& value);
    static bool SetQuaternion(const std::string& key, const TarnEngine::Quat& value);
    static bool SetColor(const std::string& key, const TarnEngine::Color& value);
    static TarnEngine::Vec2 GetVector2(const std::string& key);
    static TarnEngine::Vec3 GetVector3(const std::string& key);
    static TarnEngine::Quat GetQuaternion(const std::string& key);
    static TarnEngine::Color GetColor(const std::string& key);
    // The default only when the key is absent.
    static TarnEngine::Vec2 GetVector2(const std::string& key, const TarnEngine::Vec2& defaultValue);
    static TarnEngine::Vec3 GetVector3(const std::string& key, const TarnEngine::Vec3& defaultValue);
    static TarnEngine::Quat GetQuaternion(const std::string& key, const TarnEngine::Quat& defaultValue);
    static TarnEngine::Color GetColor(const std::string& key, const TarnEngine::Color& defaultValue);

    static bool SetIntArray(const std::string& key, const std::vector<int>& values);
    static bool SetFloatArray(const std::string& key, const std::vector<float>& values);
    static bool SetVector2Array(const std::string& key, const std::vector<TarnEngine::Vec2>& values);
    static bool SetVector3Array(const std::string& key, const std::vector<TarnEngine::Vec3>& values);
    static bool SetQuaternionArray(const std::string& key, const std::vector<TarnEngine::Quat>& values);
    static bool SetColorArray(const std::string& key, const std::vector<TarnEngine::Color>& values);
    static bool SetBoolArray(const std::string& key, const std::vector<bool>& values);
    // A missing entry (nullopt) or one of 256 UTF-16 units or more stores nothing.
    static bool SetStringArray(const std::string& key, const std::vector<std::optional<std::string>>& values);
    static bool SetStringArray(const std::string& key, const std::vector<std::string>& values);

    // Absent key: empty array, or defaultSize copies of the default in the overloads below.
    static std::vector<int> GetIntArray(const std::string& key);
    static std::vector<float> GetFloatArray(const std::string& key);
    static std::vector<TarnEngine::Vec2> GetVector2Array(const std::string& key);
    static std::vector<TarnEngine::Vec3> GetVector3Array(const std::string& key);
    static std::vector<TarnEngine::Quat> GetQuaternionArray(const std::string& key);
    static std::vector<TarnEngine::Color> GetColorArray(const std::string& key);
    static std::vector<bool> GetBoolArray(const std::string& key);
    static std::vector<std::string> GetStringArray(const std::string& key);

    static std::vector<int> GetIntArray(const std::string& key, int defaultValue, std::size_t defaultSize);
    static std::vector<float> GetFloatArray(const std::string& key, float defaultValue,
                                            std::size_t defaultSize);
    static std::vector<TarnEngine::Vec2> GetVector2Array(const std::string& key,
                                                         const TarnEngine::Vec2& defaultValue,
                                                         std::size_t defaultSize);
    static std::vector<TarnEngine::Vec3> GetVector3Array(const std::string& key,
                                                         const TarnEngine::Vec3& defaultValue,
                                                         std::size_t defaultSize);
    static std::vector<TarnEngine::Quat> GetQuaternionArray(const std::string& key,
                                                            const TarnEngine::Quat& defaultValue,
                                                            std::size_t defaultSize);
    static std::vector<TarnEngine::Color> GetColorArray(const std::string& key,
                                                        const TarnEngine::Color& defaultValue,
                                                        std::size_t defaultSize);
    static std::vector<bool> GetBoolArray(const std::string& key, bool defaultValue, std::size_t defaultSize);
    static std::vector<std::string> GetStringArray(const std::string& key, const std::string& defaultValue,
                                                   std::size_t defaultSize);

    // Logs key + " is a " + tag name + " array"; nothing for an absent or empty block.
    static void ShowArrayType(const std::string& key);
};

}  // namespace TarnGame
