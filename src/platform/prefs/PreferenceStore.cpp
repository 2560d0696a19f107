/*
 * Keeps preferences in a SQLite table and mirrors them in a map that answers the reads. Opening
 * checks the file and loads it; if that fails, a damaged file is salvaged and replaced, while an
 * unwritable one is read and left alone. Writes go to the database first and to the map after, so
 * a refused write leaves both unchanged. A null _db means memory-only mode, where writes touch
 * just the map. A lasting write failure enters that mode, chosen by the error code the failed
 * statement left behind.
 */
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace TarnEngine {
namespace {

std::string Quoted(const std::string& key) {
    return "\"" + key + "\"";
}

// The stamp has a fixed width of 16 characters with the year first, so comparing two stamps as
// text also compares their times. OlderCopy cuts names at this length, so the two must change
// together.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Errors that say "try later", not "this file is bad" or "the disk cannot take it".
bool IsTransient(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff gives 5, SQLITE_BUSY.
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
           primary == SQLITE_INTERRUPT;
}

// Only these say the file itself is damaged; a full disk, an I/O error, a read-only file or a
// file that cannot be opened now never are.
bool IsCorruption(int rc) {
    // Open moves a file aside when this says true, so a code added below puts files with that
    // error up for replacement. SQLITE_CORRUPT_VTAB, 267, masks to 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string ColumnText(sqlite3_stmt* st, int col) {
    // The pointer is fetched before the length because fetching may convert the value and change
    // its byte count. Building from both keeps embedded zero bytes; NULL and zero-length values
    // give a null pointer and so an empty string.
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
    const int n = sqlite3_column_bytes(st, col);
    return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

// Decodes the rows `sql` selects (key, type, value) into `into`. Rows that hold no valid value
// are skipped (logged when `log`). Returns the final step code (SQLITE_DONE when every row read).
int ReadRows(sqlite3* db, const char* sql, const std::string& path, std::map<std::string, PrefValue>& into,
             bool log) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    // A failed prepare skips the loop and its code is returned. Rows read before a later error
    // stay in `into`: Salvage relies on that, while the loading paths have to clear them.
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(st)) != SQLITE_ROW) break;
        const std::string key = ColumnText(st, 0);
        const sqlite3_int64 type = sqlite3_column_int64(st, 1);
        // Taken before the value is read, since SQLite leaves the storage class undefined once a
        // read has converted the value.
        const int storage = sqlite3_column_type(st, 2);
        std::string problem;
        if (type == static_cast<int>(PrefType::Int)) {
            // Read as 64 bits so that a value out of range is caught and not wrapped: 2147483648
            // is one above the 32-bit maximum and is rejected.
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (storage != SQLITE_INTEGER || v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max())
                problem = "not a 32-bit integer";
            else
                into[key] = PrefValue{static_cast<std::int32_t>(v)};
        } else if (type == static_cast<int>(PrefType::Float)) {
            // SQLite stores NaN as NULL, so NULL under a float reads back as NaN.
            if (storage == SQLITE_NULL)
                into[key] = PrefValue{std::numeric_limits<float>::quiet_NaN()};
            else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
                into[key] = PrefValue{static_cast<float>(sqlite3_column_double(st, 2))};
            else
                problem = "not a number";
        } else if (type == static_cast<int>(PrefType::String)) {
            if (storage == SQLITE_TEXT || storage == SQLITE_BLOB)
                into[key] = PrefValue{ColumnText(st, 2)};
            else
                problem = "not a string";
        } else {
            problem = "unknown type " + std::to_string(type);
        }
        if (!problem.empty() && log)
            Log::Error("Preference store: ignoring key " + Quoted(key) + " in " + path + ": " + problem);
    }
    sqlite3_finalize(st);
    return rc;
}

// "file:" URI of a path, for the immutable (no lock, no journal) read of a file that cannot
// be opened normally.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    // Bytes that would end the path or start an escape become % and two hex digits: a#1.db turns
    // into a%231.db, as # is 0x23. The loop variable is unsigned so that bytes from 0x80 up do not
    // test as below 0x20.
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

// Opens a file for reading only: normally first, then as immutable (which also works when the
// journal's side files cannot be created). Null when neither works.
sqlite3* OpenForReading(const std::string& path, const char* vfs) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, vfs) == SQLITE_OK) {
        // Reading the schema proves the connection can read at all.
        if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK)
            return db;
    }
    // SQLite can hand out a handle even when the open fails, so it is closed on the failure paths
    // too.
    sqlite3_close_v2(db);
    db = nullptr;
    // This handle is returned without a trial read, so a caller can still see its first query
    // fail.
    if (sqlite3_open_v2(ImmutableUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs) ==
        SQLITE_OK)
        return db;
    sqlite3_close_v2(db);
    return nullptr;
}

// Moved-aside copies sort by their stamp, then by the number added within the same second.
bool OlderCopy(const fs::path& a, const fs::path& b) {
    auto split = [](const std::string& name) {
        // The prefix has 17 characters and the stamp 16, so the cut falls at 33. A name ending in
        // Z-10 leaves "-10" and n = 10, which sorts after Z-9; as plain text it would come before.
        // A name without a number gets n = 0 and comes first within its second.
        const std::string stamp =
            name.substr(0, std::min(name.size(), std::string("prefs.db.corrupt-").size() + 16));
        const std::string rest = name.substr(stamp.size());
        long n = 0;
        if (rest.size() > 1 && rest[0] == '-') n = std::strtol(rest.c_str() + 1, nullptr, 10);
        return std::make_pair(stamp, n);
    };
    return split(a.filename().string()) < split(b.filename().string());
}

}  // namespace

std::string_view PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "?";
}

PreferenceStore::~PreferenceStore() {
    CloseDb();
}

bool PreferenceStore::Open(const std::string& directory) {
    return Open(directory, Options{});
}

bool PreferenceStore::Open(const std::string& directory, const Options& options) {
    // The old connection, values and failure texts go before anything can fail, so an early return
    // leaves nothing from a previous directory behind.
    CloseDb();
    _cache.clear();
    _unwritable.clear();
    _saveProblem.clear();
    _options = options;
    _dir = directory;
    _path = (fs::path(directory) / kFileName).string();

    std::error_code ec;
    fs::create_directories(directory, ec);
    // Judged by whether the directory is there now, not by the error from creating it.
    if (!fs::is_directory(directory, ec)) {
        _saveProblem = "the data directory " + directory + " cannot be used";
        Log::Error("Preference store: cannot use the data directory " + directory +
                   "; preferences are kept in memory only and will not survive a restart");
        return false;
    }
    // SQLite takes a zero-byte file for a new, empty database, so the open goes on normally and
    // this warning is the one sign of it.
    if (fs::is_regular_file(_path, ec) && fs::file_size(_path, ec) == 0 && !ec)
        Log::Warning("Preference store: " + _path + " is empty (0 bytes); starting with empty preferences");

    std::string why;
    OpenOutcome outcome = OpenFile(why);
    if (outcome == OpenOutcome::Ok) return true;
    // OpenFile can fail with the connection open and some rows already loaded. Both are dropped
    // before the file is read another way or renamed.
    CloseDb();
    _cache.clear();
    if (outcome == OpenOutcome::Corrupt) {
        // Salvage reads the file under its usual path, so it must run before MoveAside renames it.
        const std::map<std::string, PrefValue> salvaged = Salvage();
        MoveAside(why, salvaged.size());
        outcome = OpenFile(why);
        if (outcome == OpenOutcome::Ok) {
            // SetAll fills the cache itself when it succeeds or falls back to memory. It returns
            // false just for a transient error such as a lock, and then the rescued values go into
            // the cache alone.
            if (!salvaged.empty() && !SetAll({salvaged.begin(), salvaged.end()}, Durability::Full))
                _cache.insert(salvaged.begin(), salvaged.end());
            return true;
        }
        // No usable file took the damaged one's place, so the rescued rows live in memory and
        // control falls through to the error return below.
        CloseDb();
        _cache = salvaged;
    } else if (LoadWithoutWriting()) {
        // Set on this path but not on the one below, so a caller can tell a session that loaded
        // its saved values from one that could not read them.
        _unwritable = why;
        _saveProblem = why;
        Log::Error(
            "Preference store: cannot write to " + _path + " (" + why + "); its " +
            std::to_string(_cache.size()) +
            " saved values are loaded and the game plays on, but progress made in this session cannot be "
            "saved");
        return false;
    }
    _saveProblem = why;
    Log::Error("Preference store: cannot open " + _path + " (" + why +
               "); preferences are kept in memory only and will not survive a restart");
    return false;
}

// On any result but Ok, `why` is filled and the caller has to close the connection. Corrupt lets
// Open replace the file; Unwritable makes it leave the file in place.
PreferenceStore::OpenOutcome PreferenceStore::OpenFile(std::string& why) {
    std::error_code ec;
    if (fs::exists(_path, ec) && !fs::is_regular_file(_path, ec)) {
        why = "not a regular file";
        return OpenOutcome::Corrupt;  // nothing of the player's is in a directory or device
    }
    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, _options.vfs);
    // Takes the message from the connection, so it must run before another statement overwrites it
    // or the connection is closed.
    auto fail = [&](int code) {
        why = LastError();
        return IsCorruption(code) ? OpenOutcome::Corrupt : OpenOutcome::Unwritable;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, _options.busyTimeoutMs);
    // SQLite may grant a read-only handle when read-write was asked for, so a successful open does
    // not prove that the file can be written.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        why = "the file is read-only";
        return OpenOutcome::Unwritable;
    }

    // The first statements read the header: a file that is not a database fails here.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(sqlite3_extended_errcode(_db));

    rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &st, nullptr);
    std::string problems;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(st)) != SQLITE_ROW) break;
        const std::string line = ColumnText(st, 0);
        // A sound file yields the single row "ok", a damaged one a row for each problem found.
        if (line != "ok") problems += (problems.empty() ? "" : "; ") + line;
    }
    sqlite3_finalize(st);
    // A check that breaks off is judged by its error code, apart from problems reported as rows: a
    // lock here ends as Unwritable, a listed problem as Corrupt.
    if (rc != SQLITE_DONE) return fail(sqlite3_extended_errcode(_db));
    if (!problems.empty()) {
        why = "integrity check: " + problems.substr(0, 300);
        return OpenOutcome::Corrupt;
    }

    // The value column has no declared type, so SQLite keeps each value in the class it was bound
    // with, and ReadRows tests that class. Declared TEXT, the column would store the int 5 as "5"
    // and ReadRows would reject it.
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
              &why))
        return fail(sqlite3_extended_errcode(_db));
    _connectionSync = Durability::Full;  // force the first ApplySync to issue the pragma
    ApplySync(_options.durability);
    if (sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                           &_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?1", -1, &_delete, nullptr) != SQLITE_OK)
        return fail(sqlite3_extended_errcode(_db));
    if (!Load(why)) return fail(sqlite3_extended_errcode(_db));
    return OpenOutcome::Ok;
}

bool PreferenceStore::Load(std::string& why) {
    if (ReadRows(_db, "SELECT key, type, value FROM prefs", _path, _cache, true) != SQLITE_DONE) {
        why = LastError();
        return false;
    }
    return true;
}

// The connection is local and closed again at the end, so _db stays null and later writes go to
// memory.
bool PreferenceStore::LoadWithoutWriting() {
    sqlite3* db = OpenForReading(_path, _options.vfs);
    if (!db) return false;
    const int rc = ReadRows(db, "SELECT key, type, value FROM prefs", _path, _cache, true);
    // A file without the table yet holds nothing: that still reads fine.
    const bool ok = rc == SQLITE_DONE || std::string(sqlite3_errmsg(db)).rfind("no such table", 0) == 0;
    sqlite3_close_v2(db);
    // A read that broke off midway is dropped whole, so Open does not present part of the rows as
    // the saved values.
    if (!ok) _cache.clear();
    return ok;
}

std::map<std::string, PrefValue> PreferenceStore::Salvage() {
    std::map<std::string, PrefValue> rows;
    sqlite3* db = OpenForReading(_path, _options.vfs);
    if (!db) return rows;
    // A damaged page stops a scan; reading from both ends reaches the rows on either side of it.
    ReadRows(db, "SELECT key, type, value FROM prefs ORDER BY rowid", _path, rows, false);
    // With rows 1 to 100 and a bad page holding 40 to 50, the first scan yields 1 to 39 and this
    // one 100 down to 51. Rows between two bad pages are not reached. A row met twice just
    // overwrites itself in the map.
    ReadRows(db, "SELECT key, type, value FROM prefs ORDER BY rowid DESC", _path, rows, false);
    sqlite3_close_v2(db);
    return rows;
}

void PreferenceStore::MoveAside(const std::string& why, std::size_t salvaged) {
    const std::string stamp = UtcStamp();
    // Within one second the copies are numbered after every copy already there (also one whose
    // name a pruned copy freed), so the names keep sorting oldest first.
    std::string target = _path + ".corrupt-" + stamp;
    std::error_code ec;
    long next = 0;
    for (const auto& e : fs::directory_iterator(_dir, ec)) {
        const std::string name = e.path().string();
        // Full paths can be compared because the directory entries and _path are both built from
        // _dir.
        if (name.rfind(target, 0) != 0 || name.ends_with("-wal") || name.ends_with("-shm")) continue;
        const std::string rest = name.substr(target.size());
        // The bare name gives 1 and a name ending in "-2" gives 3, so with both present the new
        // copy ends in "-3". With no copy from this second, next stays 0 and the bare name is
        // used.
        next = std::max(next, rest.empty() ? 1 : std::strtol(rest.c_str() + 1, nullptr, 10) + 1);
    }
    if (next > 0) target += "-" + std::to_string(next);
    fs::rename(_path, target, ec);
    // After a failed rename the damaged file is still at _path, and Open's second try meets it
    // again.
    if (ec) {
        Log::Error("Preference store: " + _path + " is corrupt or unreadable (" + why +
                   ") and could not be moved aside: " + ec.message());
        return;
    }
    // The journal files get the copy's new name plus their suffix, so they stay paired with it and
    // the fresh database does not start beside an old journal.
    for (const char* side : {"-wal", "-shm"}) {
        std::error_code sideEc;
        if (fs::exists(_path + side, sideEc)) fs::rename(_path + side, target + side, sideEc);
    }
    Log::Error(
        "Preference store: " + _path + " is corrupt or unreadable (" + why + "); moved it to " + target +
        (salvaged ? " and started with the " + std::to_string(salvaged) + " values that could still be read"
                  : std::string(" and started with empty preferences")));
    PruneCorruptCopies();
}

void PreferenceStore::PruneCorruptCopies() {
    const std::string prefix = std::string(kFileName) + ".corrupt-";
    std::vector<fs::path> copies;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(_dir, ec)) {
        const std::string name = e.path().filename().string();
        // Journal files are not counted as copies, or they would use up the kept places; they are
        // deleted along with their main file below.
        const bool side = name.size() > 4 && (name.ends_with("-wal") || name.ends_with("-shm"));
        if (name.rfind(prefix, 0) == 0 && !side) copies.push_back(e.path());
    }
    if (copies.size() <= static_cast<std::size_t>(kKeptCorruptCopies)) return;
    std::sort(copies.begin(), copies.end(), OlderCopy);
    // The list runs oldest first. With 5 copies and 3 kept, i takes 0 and 1, and stops at 2
    // because 2 + 3 < 5 is false.
    for (std::size_t i = 0; i + kKeptCorruptCopies < copies.size(); ++i) {
        std::error_code rmEc;
        // A copy can be a directory, since OpenFile also reports a non-regular file at _path as
        // Corrupt; hence the recursive remove.
        fs::remove_all(copies[i], rmEc);
        for (const char* side : {"-wal", "-shm"}) fs::remove(copies[i].string() + side, rmEc);
        Log::Info("Preference store: deleted the oldest moved-aside store " + copies[i].string() +
                  " (the last " + std::to_string(kKeptCorruptCopies) + " are kept)");
    }
}

bool PreferenceStore::QuickCheck(const std::string& file, std::string& report, const char* vfs) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        report = "no store at " + file;
        return false;
    }
    sqlite3* db = OpenForReading(file, vfs);
    if (!db) {
        report = "cannot read " + file + " as a database";
        return false;
    }
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    std::string lines;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(st)) != SQLITE_ROW) break;
        lines += (lines.empty() ? "" : "\n") + ColumnText(st, 0);
    }
    sqlite3_finalize(st);
    // Both tests are needed: a check can break off with an error, or finish and list problems.
    const bool ok = rc == SQLITE_DONE && lines == "ok";
    // The message is copied before the close below, because its buffer belongs to the connection.
    report = rc == SQLITE_DONE ? lines : std::string(sqlite3_errmsg(db));
    sqlite3_close_v2(db);
    return ok;
}

void PreferenceStore::Close() {
    CloseDb();
}

// Statements are finalized first, as a connection with open statements would linger after its
// close. Null statements are ignored and the pointers reset, so a second call does nothing. The
// cache is left alone, which lets the store carry on in memory.
void PreferenceStore::CloseDb() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = _delete = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

// SQLite leaves the handle null after an open just when it could not allocate one, hence the fixed
// text.
std::string PreferenceStore::LastError() const {
    return _db ? sqlite3_errmsg(_db) : "out of memory";
}

bool PreferenceStore::Exec(const char* sql, std::string* why) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        _failedRc = sqlite3_extended_errcode(_db);
        _failedWhy = msg ? msg : sqlite3_errstr(rc);
        if (why) *why = _failedWhy;
    }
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

// Asks the connection itself and does not trust _connectionSync, so the answer is the level in
// force.
int PreferenceStore::SynchronousLevel() const {
    if (!_db) return -1;
    sqlite3_stmt* st = nullptr;
    int level = -1;
    if (sqlite3_prepare_v2(_db, "PRAGMA synchronous", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        level = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return level;
}

// An empty result means the key is absent; unlike the typed getters, this one does not hide a
// value of another type.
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

// Needs an open database, since _upsert lives and dies with it. Inside SetAll the row joins the
// open transaction; otherwise SQLite commits it by itself.
bool PreferenceStore::WriteRow(const std::string& key, const PrefValue& value) {
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    // The explicit length keeps zero bytes inside a key, and SQLITE_TRANSIENT makes SQLite copy
    // the text, so the statement holds no pointer into the caller's string.
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(TypeOf(value)));
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(_upsert, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        // Widening a float to double is exact, so ReadRows gets the same float back when it
        // narrows the stored number.
        if (std::isnan(*f))
            sqlite3_bind_null(_upsert, 3);
        else
            sqlite3_bind_double(_upsert, 3, static_cast<double>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(_upsert);
    // Taken before the reset and after a success as well, so the two fields describe a failure
    // just when this function returns false.
    _failedRc = sqlite3_extended_errcode(_db);
    _failedWhy = LastError();
    sqlite3_reset(_upsert);
    if (rc == SQLITE_DONE) return true;
    Log::Error("Preference store: cannot write " + Quoted(key) + " to " + _path + ": " + _failedWhy);
    return false;
}

bool PreferenceStore::DeleteRow(const std::string& key) {
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that has no row also ends in SQLITE_DONE and counts as success.
    const int rc = sqlite3_step(_delete);
    _failedRc = sqlite3_extended_errcode(_db);
    _failedWhy = LastError();
    sqlite3_reset(_delete);
    if (rc == SQLITE_DONE) return true;
    Log::Error("Preference store: cannot delete " + Quoted(key) + " from " + _path + ": " + _failedWhy);
    return false;
}

// Starts no transaction itself: Set's single row commits on its own, and SetAll's body issues
// BEGIN and COMMIT.
bool PreferenceStore::InTransaction(Durability durability, const std::function<bool()>& body) {
    // A write may ask for more than the store-wide setting, never for less.
    if (_options.durability == Durability::Full) durability = Durability::Full;
    // Has to come before the body, because SQLite does not change the synchronous level inside a
    // transaction.
    ApplySync(durability);
    bool ok = body();
    // Restored whether or not the body succeeded, so one Full write does not slow down the ones
    // after it.
    ApplySync(_options.durability);
    return ok;
}

bool PreferenceStore::Set(const std::string& key, const PrefValue& value) {
    return Set(key, value, _options.durability);
}

// A write that failed for a lasting reason (disk full, read-only, I/O error) switches the
// store to memory for the rest of the session, so the game plays on; a lock held elsewhere
// only fails that one write.
bool PreferenceStore::ContinueInMemory() {
    // Judges the write that has just failed, so it must be called right after it. SQLITE_BUSY
    // returns false and keeps the connection; SQLITE_FULL closes it and returns true, telling the
    // caller to go on with the cache.
    if (IsTransient(_failedRc)) return false;
    _unwritable = _failedWhy;
    _saveProblem = _failedWhy;
    Log::Error("Preference store: " + _path + " cannot be written any more (" + _unwritable +
               "); the game plays on, but progress made in this session cannot be saved");
    CloseDb();
    return true;
}

bool PreferenceStore::Set(const std::string& key, const PrefValue& value, Durability durability) {
    // The cache is reached in three cases: no database, a written row, or a lasting failure that
    // switched to memory. True can therefore mean that the value lives in this session alone;
    // SaveProblem() then says why.
    if (_db && !InTransaction(durability, [&] { return WriteRow(key, value); }) && !ContinueInMemory())
        return false;
    _cache[key] = value;
    return true;
}

bool PreferenceStore::SetAll(const std::vector<std::pair<std::string, PrefValue>>& values,
                             Durability durability) {
    if (_db) {
        const bool ok = InTransaction(durability, [&] {
            std::string why;
            // IMMEDIATE takes the write lock at once, so a lock held elsewhere shows up here,
            // after waiting up to busyTimeoutMs, and before any row is written.
            if (!Exec("BEGIN IMMEDIATE", &why)) {
                Log::Error("Preference store: cannot write to " + _path + ": " + why);
                return false;
            }
            for (const auto& [key, value] : values)
                if (!WriteRow(key, value)) {
                    // Undoes the rows written so far, so the file does not keep part of the set.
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
        if (!ok && !ContinueInMemory()) return false;
    }
    // Reached after the commit, after a switch to memory, or with no database. A key listed twice
    // ends with its last value here and in the table, where the upsert replaces the row.
    for (const auto& [key, value] : values) _cache[key] = value;
    return true;
}

bool PreferenceStore::Delete(const std::string& key) {
    // After a switch to memory the row is still in the file, so the key is gone for this session
    // but can be loaded again at the next open.
    if (_db && !DeleteRow(key) && !ContinueInMemory()) return false;
    _cache.erase(key);
    return true;
}

bool PreferenceStore::DeleteAll() {
    if (_db) {
        std::string why;
        // A single statement, so SQLite removes all rows or none.
        if (!Exec("DELETE FROM prefs", &why)) {
            Log::Error("Preference store: cannot delete the preferences in " + _path + ": " + why);
            if (!ContinueInMemory()) return false;
        }
    }
    _cache.clear();
    return true;
}

bool PreferenceStore::Save() {
    if (!_db) return false;  // nothing durable to flush to
    // FULL waits for other connections within the busy timeout, then copies the journal into the
    // database file. If it cannot, the committed rows are still in the journal, so a failure is
    // reported without switching the store to memory.
    const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Log::Error("Preference store: cannot flush " + _path + ": " + LastError());
    return false;
}

}  // namespace TarnEngine
