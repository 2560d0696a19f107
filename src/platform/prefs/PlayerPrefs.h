#pragma once
// The game's preference store: a flat, process-wide map from text keys to one 32-bit int,
// float or string each. Every set is written through to the open store at once.
// Before a store is opened (or after it failed to open) the calls work on memory only.
#include <string>
#include <utility>
#include <vector>

namespace TarnEngine {

class PreferenceStore;

class PlayerPrefs {
public:
    // The store the static calls use (not owned); null returns to memory-only.
    static void Use(PreferenceStore* store);
    static PreferenceStore* Store();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Setters replace a value of any type; they return false when the store failed (the
    // previous value then stays).
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    // An int write synced through to the disk before it returns (purchases, rewards).
    static bool SetIntDurable(const std::string& key, int value);
    // Several ints at once: all of them are stored or none (the previous values stay).
    static bool SetInts(const std::vector<std::pair<std::string, int>>& values, bool durable = false);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();  // forces the store to durable storage
};

}  // namespace TarnEngine
