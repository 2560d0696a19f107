#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace TarnEngine {
namespace {

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Errors that say "try later", not "this file is bad": never a reason to move a file aside.
bool IsTransient(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
           primary == SQLITE_INTERRUPT;
}

std::string ColumnText(sqlite3_stmt* st, int col) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
    const int n = sqlite3_column_bytes(st, col);
    return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

std::string_view PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::String: return "string";
    }
    return "?";
}

PreferenceStore::~PreferenceStore() { CloseDb(); }

bool PreferenceStore::Open(const std::string& directory) { return Open(directory, Options{}); }

bool PreferenceStore::Open(const std::string& directory, const Options& options) {
    CloseDb();
    _cache.clear();
    _options = options;
    _dir = directory;
    _path = (fs::path(directory) / kFileName).string();

    std::error_code ec;
    fs::create_directories(directory, ec);
    if (!fs::is_directory(directory, ec)) {
        Log::Error("Preference store: cannot use the data directory " + directory +
                   "; preferences are kept in memory only and will not survive a restart");
        return false;
    }

    bool corrupt = false;
    std::string why;
    if (OpenFile(corrupt, why)) return true;
    CloseDb();
    _cache.clear();
    if (corrupt) {
        MoveAside(why);
        if (OpenFile(corrupt, why)) return true;
        CloseDb();
        _cache.clear();
    }
    Log::Error("Preference store: cannot open " + _path + " (" + why +
               "); preferences are kept in memory only and will not survive a restart");
    return false;
}

bool PreferenceStore::OpenFile(bool& corrupt, std::string& why) {
    corrupt = false;
    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        why = LastError();
        corrupt = !IsTransient(code) && fs::exists(_path);
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, _options.busyTimeoutMs);

    // The first statements read the header: a file that is not a database fails here.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(sqlite3_errcode(_db));

    rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &st, nullptr);
    std::string problems;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(st)) != SQLITE_ROW) break;
        const std::string line = ColumnText(st, 0);
        if (line != "ok") problems += (problems.empty() ? "" : "; ") + line;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return fail(sqlite3_errcode(_db));
    if (!problems.empty()) {
        why = "integrity check: " + problems.substr(0, 300);
        corrupt = true;
        return false;
    }

    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
              &why))
        return fail(sqlite3_errcode(_db));
    _connectionSync = Durability::Full;  // force the first ApplySync to issue the pragma
    ApplySync(_options.durability);
    if (sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &_upsert,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?1", -1, &_delete, nullptr) != SQLITE_OK)
        return fail(sqlite3_errcode(_db));
    if (!Load(why)) return fail(sqlite3_errcode(_db));
    return true;
}

bool PreferenceStore::Load(std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(_db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(st)) != SQLITE_ROW) break;
        const std::string key = ColumnText(st, 0);
        const sqlite3_int64 type = sqlite3_column_int64(st, 1);
        const int storage = sqlite3_column_type(st, 2);
        std::string problem;
        if (type == static_cast<int>(PrefType::Int)) {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (storage != SQLITE_INTEGER || v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max())
                problem = "not a 32-bit integer";
            else
                _cache[key] = PrefValue{static_cast<std::int32_t>(v)};
        } else if (type == static_cast<int>(PrefType::Float)) {
            // SQLite stores NaN as NULL, so NULL under a float reads back as NaN.
            if (storage == SQLITE_NULL)
                _cache[key] = PrefValue{std::numeric_limits<float>::quiet_NaN()};
            else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
                _cache[key] = PrefValue{static_cast<float>(sqlite3_column_double(st, 2))};
            else
                problem = "not a number";
        } else if (type == static_cast<int>(PrefType::String)) {
            if (storage == SQLITE_TEXT || storage == SQLITE_BLOB)
                _cache[key] = PrefValue{ColumnText(st, 2)};
            else
                problem = "not a string";
        } else {
            problem = "unknown type " + std::to_string(type);
        }
        if (!problem.empty())
            Log::Error("Preference store: ignoring key " + Quoted(key) + " in " + _path + ": " + problem);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        why = LastError();
        return false;
    }
    return true;
}

void PreferenceStore::MoveAside(const std::string& why) {
    const std::string stamp = UtcStamp();
    std::string target = _path + ".corrupt-" + stamp;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = _path + ".corrupt-" + stamp + "-" + std::to_string(n);
    fs::rename(_path, target, ec);
    if (ec) {
        Log::Error("Preference store: " + _path + " is corrupt or unreadable (" + why +
                   ") and could not be moved aside: " + ec.message());
        return;
    }
    for (const char* side : {"-wal", "-shm"}) {
        std::error_code sideEc;
        if (fs::exists(_path + side, sideEc)) fs::rename(_path + side, target + side, sideEc);
    }
    Log::Error("Preference store: " + _path + " is corrupt or unreadable (" + why + "); moved it to " + target +
               " and started with empty preferences");
}

void PreferenceStore::Close() { CloseDb(); }

void PreferenceStore::CloseDb() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = _delete = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

std::string PreferenceStore::LastError() const {
    return _db ? sqlite3_errmsg(_db) : "out of memory";
}

bool PreferenceStore::Exec(const char* sql, std::string* why) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK && why) *why = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return rc == SQLITE_OK;
}

void PreferenceStore::ApplySync(Durability durability) {
    if (!_db || durability == _connectionSync) return;
    if (Exec(durability == Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL"))
        _connectionSync = durability;
}

void PreferenceStore::SetDurability(Durability durability) {
    _options.durability = durability;
    ApplySync(durability);
}

int PreferenceStore::SynchronousLevel() const {
    if (!_db) return -1;
    sqlite3_stmt* st = nullptr;
    int level = -1;
    if (sqlite3_prepare_v2(_db, "PRAGMA synchronous", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        level = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return level;
}

std::optional<PrefValue> PreferenceStore::Get(const std::string& key) const {
    auto it = _cache.find(key);
    if (it == _cache.end()) return std::nullopt;
    return it->second;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _cache.find(key);
    if (it == _cache.end()) return defaultValue;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _cache.find(key);
    if (it == _cache.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _cache.find(key);
    if (it == _cache.end()) return defaultValue;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

std::vector<std::pair<std::string, PrefValue>> PreferenceStore::Entries() const {
    return {_cache.begin(), _cache.end()};
}

bool PreferenceStore::WriteRow(const std::string& key, const PrefValue& value) {
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(TypeOf(value)));
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(_upsert, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        if (std::isnan(*f))
            sqlite3_bind_null(_upsert, 3);
        else
            sqlite3_bind_double(_upsert, 3, static_cast<double>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    if (rc == SQLITE_DONE) return true;
    Log::Error("Preference store: cannot write " + Quoted(key) + " to " + _path + ": " + LastError());
    return false;
}

bool PreferenceStore::DeleteRow(const std::string& key) {
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(_delete);
    sqlite3_reset(_delete);
    if (rc == SQLITE_DONE) return true;
    Log::Error("Preference store: cannot delete " + Quoted(key) + " from " + _path + ": " + LastError());
    return false;
}

bool PreferenceStore::InTransaction(Durability durability, const std::function<bool()>& body) {
    // A write may ask for more than the store-wide setting, never for less.
    if (_options.durability == Durability::Full) durability = Durability::Full;
    ApplySync(durability);
    bool ok = body();
    ApplySync(_options.durability);
    return ok;
}

bool PreferenceStore::Set(const std::string& key, const PrefValue& value) {
    return Set(key, value, _options.durability);
}

bool PreferenceStore::Set(const std::string& key, const PrefValue& value, Durability durability) {
    if (_db && !InTransaction(durability, [&] { return WriteRow(key, value); })) return false;
    _cache[key] = value;
    return true;
}

bool PreferenceStore::SetAll(const std::vector<std::pair<std::string, PrefValue>>& values, Durability durability) {
    if (_db) {
        const bool ok = InTransaction(durability, [&] {
            std::string why;
            if (!Exec("BEGIN IMMEDIATE", &why)) {
                Log::Error("Preference store: cannot write to " + _path + ": " + why);
                return false;
            }
            for (const auto& [key, value] : values)
                if (!WriteRow(key, value)) {
                    Exec("ROLLBACK");
                    return false;
                }
            if (!Exec("COMMIT", &why)) {
                Log::Error("Preference store: cannot write to " + _path + ": " + why);
                Exec("ROLLBACK");
                return false;
            }
            return true;
        });
        if (!ok) return false;
    }
    for (const auto& [key, value] : values) _cache[key] = value;
    return true;
}

bool PreferenceStore::Delete(const std::string& key) {
    if (_db && !DeleteRow(key)) return false;
    _cache.erase(key);
    return true;
}

bool PreferenceStore::DeleteAll() {
    if (_db) {
        std::string why;
        if (!Exec("DELETE FROM prefs", &why)) {
            Log::Error("Preference store: cannot delete the preferences in " + _path + ": " + why);
            return false;
        }
    }
    _cache.clear();
    return true;
}

bool PreferenceStore::Save() {
    if (!_db) return false;  // nothing durable to flush to
    const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Log::Error("Preference store: cannot flush " + _path + ": " + LastError());
    return false;
}

}  // namespace TarnEngine
