#pragma once
// Typed int/float/string preferences kept in SQLite (<dir>/prefs.db, WAL journal) behind an
// in-memory cache. Every set is written through at once in its own transaction; a setter that
// fails returns false and the previous value stays, in the cache and on disk.
// A store that was never opened, or could not be opened, works on memory only.
// A healthy file that cannot be written now (disk full, read-only, I/O error) is never moved
// aside: its values are read into the cache and the session plays on from memory.
// Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace TarnEngine {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    struct Options {
        int busyTimeoutMs = 2000;                    // wait for another process's lock before a write fails
        Durability durability = Durability::Normal;  // default for every write
        const char* vfs = nullptr;                   // SQLite VFS by name; null is the system's default
    };
    static constexpr int kKeptCorruptCopies = 3;  // older moved-aside files are deleted

    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (creating when needed) <directory>/prefs.db and loads it into the cache, replacing
    // whatever the cache held. A file that fails its integrity check, or cannot be read as a
    // database, has its readable rows copied into a fresh file and is moved aside to
    // prefs.db.corrupt-<UTC time> (the last kKeptCorruptCopies are kept). Returns false, logging
    // why, when no file can be written; the store then works on memory only, starting from
    // whatever the file held (UnwritableReason() says why it cannot save).
    bool Open(const std::string& directory);
    bool Open(const std::string& directory, const Options& options);
    void Close();  // keeps the cache; later writes stay in memory
    bool IsPersistent() const { return _db != nullptr; }
    const std::string& FilePath() const { return _path; }
    // Non-empty when Open read an existing file that cannot be written in this session.
    const std::string& UnwritableReason() const { return _unwritable; }
    // Non-empty once the store was asked to keep progress in a file and cannot, for whatever
    // reason (no directory, no file, a disk that refuses writes at open or later): the player
    // should be told that this session's progress will not survive a restart.
    const std::string& SaveProblem() const { return _saveProblem; }

    // Runs SQLite's quick_check on a store file without changing it; `report` holds "ok" or
    // what is wrong. False when the file is damaged or cannot be read.
    static bool QuickCheck(const std::string& file, std::string& report, const char* vfs = nullptr);

    std::optional<PrefValue> Get(const std::string& key) const;
    // A key that is absent or holds another type reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool Has(const std::string& key) const { return _cache.count(key) != 0; }
    std::vector<std::pair<std::string, PrefValue>> Entries() const;  // sorted by key

    // Replace the value of any type under the key.
    bool Set(const std::string& key, const PrefValue& value);
    bool Set(const std::string& key, const PrefValue& value, Durability durability);
    bool SetInt(const std::string& key, int value) { return Set(key, PrefValue{std::int32_t{value}}); }
    bool SetFloat(const std::string& key, float value) { return Set(key, PrefValue{value}); }
    bool SetString(const std::string& key, const std::string& value) { return Set(key, PrefValue{value}); }
    // All of the values or none of them (one transaction).
    bool SetAll(const std::vector<std::pair<std::string, PrefValue>>& values,
                Durability durability = Durability::Normal);

    bool Delete(const std::string& key);  // true when the key is gone (also when it never was)
    bool DeleteAll();
    // Checkpoints the journal into the database file and syncs it.
    bool Save();

    void SetDurability(Durability durability);
    Durability GetDurability() const { return _options.durability; }
    // The connection's PRAGMA synchronous (1 NORMAL, 2 FULL); -1 when memory-only.
    int SynchronousLevel() const;

private:
    enum class OpenOutcome { Ok, Corrupt, Unwritable };
    OpenOutcome OpenFile(std::string& why);
    bool Load(std::string& why);
    bool LoadWithoutWriting();
    bool ContinueInMemory();
    std::map<std::string, PrefValue> Salvage();
    void MoveAside(const std::string& why, std::size_t salvaged);
    void PruneCorruptCopies();
    bool Exec(const char* sql, std::string* why = nullptr);
    bool WriteRow(const std::string& key, const PrefValue& value);
    bool DeleteRow(const std::string& key);
    bool InTransaction(Durability durability, const std::function<bool()>& body);
    void ApplySync(Durability durability);
    void CloseDb();
    std::string LastError() const;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::string _dir;
    std::string _path;
    std::string _unwritable;
    std::string _saveProblem;
    int _failedRc = 0;       // SQLite code of the last failed statement
    std::string _failedWhy;  // and its message
    Options _options;
    Durability _connectionSync = Durability::Normal;  // what the connection is set to now
    std::map<std::string, PrefValue> _cache;
};

}  // namespace TarnEngine
