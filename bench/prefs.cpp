// Preference writes per second through PreferenceStore (cache + write-through, one autocommit
// statement per set) against bare SQLite autocommit inserts of the same rows into a table of
// the same shape, same pragmas, same disk, same run. Prints both rates and the ratio.
#include <sqlite3.h>
#include <unistd.h>
#include "BenchReport.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Names repeat after 500 writes, so 50000 writes touch 500 rows 100 times each and 2000 writes
// touch them 4 times each, while the warm-up's 200 names are all distinct.
std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i)
        keys.push_back("BoughtCar" + std::to_string(i % 500));  // overwrites, as the game does
    return keys;
}

// Opening the store falls outside the clock, and so does its destructor, since the elapsed time is
// taken before the store leaves scope. A store that can't open gives a rate of 0.
double StoreRate(const fs::path& dir, const std::vector<std::string>& keys, TarnEngine::Durability d) {
    TarnEngine::PreferenceStore store;
    if (!store.Open(dir.string(), {2000, d})) return 0;
    const auto start = Clock::now();
    for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i));
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    return static_cast<double>(keys.size()) / s;
}

double RawRate(const fs::path& dir, const std::vector<std::string>& keys, TarnEngine::Durability d) {
    sqlite3* db = nullptr;
    sqlite3_open((dir / "raw.db").string().c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // synchronous is a setting of the connection, so it is set on every open to match the
    // durability the store is given.
    sqlite3_exec(db,
                 d == TarnEngine::Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                 nullptr, nullptr, nullptr);
    // The warm-up and the measured run open the same raw.db, so the second call finds the table
    // already there.
    sqlite3_exec(
        db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    // Prepared once, outside the clock. The key is the primary key, so a plain INSERT would fail
    // from the 501st write on, when "BoughtCar0" comes round again.
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, 0, ?2)", -1, &st,
                       nullptr);
    const auto start = Clock::now();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        sqlite3_bind_text(st, 1, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, static_cast<int>(i));
        // No BEGIN is open, so each step commits a transaction of its own.
        sqlite3_step(st);
        // SQLite refuses new bindings on a stepped statement until it is reset.
        sqlite3_reset(st);
    }
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    // Must come before the close: sqlite3_close returns SQLITE_BUSY and keeps the connection open
    // while a statement is outstanding.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return static_cast<double>(keys.size()) / s;
}

}  // namespace

int main() {
    const fs::path base = fs::temp_directory_path() / ("tarn-bench-prefs-" + std::to_string(::getpid()));
    struct Row {
        const char* name;
        TarnEngine::Durability durability;
        int writes;
    };
    // In WAL mode FULL syncs the log at every commit and NORMAL does not, so the FULL row makes do
    // with far fewer writes.
    const Row rows[] = {{"synchronous NORMAL", TarnEngine::Durability::Normal, 50000},
                        {"synchronous FULL", TarnEngine::Durability::Full, 2000}};
    std::printf("%-20s %8s %16s %16s %8s\n", "mode", "writes", "store writes/s", "raw writes/s", "ratio");
    for (const auto& r : rows) {
        fs::remove_all(base);
        fs::create_directories(base / "store");
        fs::create_directories(base / "raw");
        const auto keys = Keys(r.writes);
        RawRate(base / "raw", Keys(200), r.durability);  // warm the file system
        const double raw = RawRate(base / "raw", keys, r.durability);
        const double store = StoreRate(base / "store", keys, r.durability);
        std::printf("%-20s %8d %16.0f %16.0f %8.2f\n", r.name, r.writes, store, raw, store / raw);
        // As time per write, so that lower is better like every other figure.
        const std::string figure = std::string("prefs ") + r.name + ", us/write";
        // A rate of 50000 writes/s becomes 1e6 / 50000 = 20 us.
        BenchReport::Figure(figure.c_str(), 1e6 / store, 1e6 / raw);
    }
    fs::remove_all(base);
    BenchReport::PeakRss("prefs");
    return 0;
}
