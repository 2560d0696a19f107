/*
 * Forwards static preference calls to one process-wide store and keeps nothing but the pointer to
 * it and a fallback store. Each call picks its target anew through Current(), so a switch made by
 * Use() counts from the next call on. Results come back as the store gives them, except that
 * deletes and Save() drop its success flag.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/prefs/PreferenceStore.h"

namespace TarnEngine {
namespace {
// Must be reset with Use(nullptr) before the store it points to is destroyed, or the next call
// follows a dangling pointer.
PreferenceStore* g_used = nullptr;

// Until a store is in use the calls work on this never-opened, memory-only store.
PreferenceStore& Current() {
    // Built on the first call made with no store in use. Values set here are not carried over when
    // Use() installs a store; they reappear after Use(nullptr).
    static PreferenceStore memoryOnly;
    return g_used ? *g_used : memoryOnly;
}
}  // namespace

void PlayerPrefs::Use(PreferenceStore* store) {
    g_used = store;
}
PreferenceStore* PlayerPrefs::Store() {
    return g_used;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Current().GetString(key, defaultValue);
}
bool PlayerPrefs::SetInt(const std::string& key, int value) {
    return Current().SetInt(key, value);
}
bool PlayerPrefs::SetFloat(const std::string& key, float value) {
    return Current().SetFloat(key, value);
}
bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    return Current().SetString(key, value);
}
bool PlayerPrefs::SetIntDurable(const std::string& key, int value) {
    return Current().Set(key, PrefValue{std::int32_t{value}}, Durability::Full);
}
bool PlayerPrefs::SetInts(const std::vector<std::pair<std::string, int>>& values, bool durable) {
    std::vector<std::pair<std::string, PrefValue>> rows;
    rows.reserve(values.size());
    for (const auto& [key, value] : values) rows.emplace_back(key, PrefValue{std::int32_t{value}});
    return Current().SetAll(rows, durable ? Durability::Full : Durability::Normal);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return Current().Has(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Current().Delete(key);
}
void PlayerPrefs::DeleteAll() {
    Current().DeleteAll();
}
void PlayerPrefs::Save() {
    Current().Save();
}

}  // namespace TarnEngine
