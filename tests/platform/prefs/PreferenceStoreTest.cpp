/*
 * Exercises the preference store from outside: typed reads and writes, what lasts across a reopen,
 * writes refused by a lock, and damaged files that are moved aside. Tests of persistence close or
 * scope one store and open another on the same directory, so that the values come from the file.
 * RawDb goes behind the store's back to hold a lock or plant bad rows, and the damage functions
 * write broken files for the DamagedFile suite and for some later tests. The last test switches
 * the static facade between its memory store and a file store, and must switch it back because
 * that state outlives the test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using namespace TarnEngine;

namespace {

// A second connection to the same file, as another process would hold it.
class RawDb {
public:
    // The result is not checked here; a failed open shows up as a false from Exec.
    explicit RawDb(const fs::path& file) { sqlite3_open(file.string().c_str(), &_db); }
    // Closing rolls back an open transaction, which is how the lock taken by BEGIN IMMEDIATE is
    // released at the end of a scope.
    ~RawDb() { sqlite3_close(_db); }
    bool Exec(const std::string& sql) {
        return sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* _db = nullptr;
};

// The result is in directory order, which is unspecified, so use copies[0] only after checking
// that there is exactly one.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (const std::string name = e.path().filename().string();
            name.rfind("prefs.db.corrupt-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(e.path());  // the journal's side files travel with their database
    return found;
}

const PreferenceStore::Options kNoWait{0, Durability::Normal};

// ---- Semantics, the same with and without a file behind the store ----

class StoreSemantics : public ::testing::TestWithParam<bool> {
protected:
    // With the parameter false the store is never opened and stays in memory. A failed ASSERT here
    // keeps gtest from running the test body.
    void SetUp() override {
        if (GetParam()) {
            ASSERT_TRUE(store.Open(dir.str()));
        }
    }
    // Declared before the store, so the store is destroyed first and lets go of its file while the
    // directory object still exists.
    TarnTest::TempDir dir;
    PreferenceStore store;
};

TEST_P(StoreSemantics, AbsentKeysReadAsTheDefault) {
    EXPECT_FALSE(store.Has("Dollars"));
    EXPECT_EQ(store.GetInt("Dollars"), 0);
    EXPECT_EQ(store.GetInt("Dollars", 4500), 4500);
    EXPECT_EQ(store.GetFloat("Dollars"), 0.0f);
    EXPECT_EQ(store.GetFloat("Dollars", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("Dollars"), "");
    EXPECT_EQ(store.GetString("Dollars", "City"), "City");
    // Get can tell an absent key from a stored value that equals the default, which the typed
    // getters cannot.
    EXPECT_FALSE(store.Get("Dollars").has_value());
}

// Tries all nine ordered pairs of the three types on one key. After int 7 and then float 1.25,
// GetFloat gives 1.25 while GetInt falls back to -1: a value is never converted to the type asked
// for.
TEST_P(StoreSemantics, SetReplacesAValueOfAnyTypeAndOtherTypesReadAsTheDefault) {
    const std::vector<PrefValue> values = {PrefValue{std::int32_t{7}}, PrefValue{1.25f},
                                           PrefValue{std::string("x")}};
    for (const auto& first : values)
        for (const auto& second : values) {
            SCOPED_TRACE(std::string(PrefTypeName(TypeOf(first))) + " then " +
                         std::string(PrefTypeName(TypeOf(second))));
            ASSERT_TRUE(store.Set("K", first));
            ASSERT_TRUE(store.Set("K", second));
            EXPECT_TRUE(store.Has("K"));
            EXPECT_EQ(store.Get("K"), second);
            EXPECT_EQ(store.GetInt("K", -1), TypeOf(second) == PrefType::Int ? 7 : -1);
            EXPECT_EQ(store.GetFloat("K", -1.0f), TypeOf(second) == PrefType::Float ? 1.25f : -1.0f);
            EXPECT_EQ(store.GetString("K", "d"), TypeOf(second) == PrefType::String ? "x" : "d");
        }
}

TEST_P(StoreSemantics, DeleteRemovesOneKeyAndDeleteAllEveryKey) {
    ASSERT_TRUE(store.SetInt("A", 1));
    ASSERT_TRUE(store.SetFloat("B", 2));
    ASSERT_TRUE(store.SetString("C", "3"));
    EXPECT_TRUE(store.Delete("A"));
    // Deleting an absent key counts as success, so callers need not look it up first.
    EXPECT_TRUE(store.Delete("never there"));
    EXPECT_FALSE(store.Has("A"));
    EXPECT_TRUE(store.Has("B"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.Entries().empty());
}

TEST_P(StoreSemantics, EntriesAreSortedByKey) {
    // Inserted out of order on purpose. The expected order is by byte value: capitals come before
    // small letters, so "B1" precedes "a", and a key comes before a longer one that starts with
    // it.
    for (const char* k : {"b", "A", "a", "B1", "B"}) ASSERT_TRUE(store.SetInt(k, 1));
    std::vector<std::string> keys;
    for (const auto& [k, v] : store.Entries()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "B1", "a", "b"}));
}

// The name function makes the cases end in Memory and File instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(MemoryAndFile, StoreSemantics, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// ---- Persistence ----

TEST(PreferenceStore, EveryKindOfValueSurvivesAReopen) {
    // The ends of each range, empty and non-ASCII text, and SQL in both a key and a value, which
    // must be stored as plain data. Strings with a NUL inside give their length, 6 and 12 bytes,
    // because the constructor would otherwise stop at the NUL.
    const std::vector<std::pair<std::string, PrefValue>> values = {
        {"int max", PrefValue{std::numeric_limits<std::int32_t>::max()}},
        {"int min", PrefValue{std::numeric_limits<std::int32_t>::min()}},
        {"float", PrefValue{0.1f}},
        {"float max", PrefValue{std::numeric_limits<float>::max()}},
        {"float denormal", PrefValue{std::numeric_limits<float>::denorm_min()}},
        {"float -inf", PrefValue{-std::numeric_limits<float>::infinity()}},
        {"empty", PrefValue{std::string()}},
        {"unicode", PrefValue{std::string("h\xC3\xA9llo \xF0\x9F\x98\x80")}},
        {"binary", PrefValue{std::string("a\0b\tc\n", 6)}},
        {std::string("key\0with nul", 12), PrefValue{std::int32_t{5}}},
        {"quote'\"; DROP TABLE prefs; --", PrefValue{std::string("'); DELETE FROM prefs; --")}},
    };
    TarnTest::TempDir dir;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.str()));
        for (const auto& [k, v] : values) ASSERT_TRUE(store.Set(k, v));
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str()));
    // Catches surplus rows, which the lookups by key below would not notice.
    ASSERT_EQ(store.Entries().size(), values.size());
    for (const auto& [k, v] : values) EXPECT_EQ(store.Get(k), v) << k;
}

// Kept apart from the test above because EXPECT_EQ cannot judge these values: NaN differs from
// itself, and -0.0 equals 0.0. NaN also needs care in the store, since SQLite turns a NaN bound as
// a double into NULL.
TEST(PreferenceStore, NegativeZeroAndNaNFloatsSurviveAReopen) {
    TarnTest::TempDir dir;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.str()));
        ASSERT_TRUE(store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
        ASSERT_TRUE(store.SetFloat("negzero", -0.0f));
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str()));
    // The default of 1.0 is neither NaN nor negative, so a lost value fails both checks.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
    EXPECT_TRUE(std::signbit(store.GetFloat("negzero", 1.0f)));
}

TEST(PreferenceStore, SaveCheckpointsEverythingIntoTheDatabaseFile) {
    TarnTest::TempDir dir, copy;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str()));
    ASSERT_TRUE(store.SetInt("STAR_RATED", 4));
    // The store stays open during the copy, so a checkpoint made on closing cannot be what put the
    // value into the main file.
    ASSERT_TRUE(store.Save());
    // The main file alone, without its journal, already holds the value.
    fs::copy_file(dir / "prefs.db", copy / "prefs.db");
    PreferenceStore fromCopy;
    ASSERT_TRUE(fromCopy.Open(copy.str()));
    EXPECT_EQ(fromCopy.GetInt("STAR_RATED"), 4);
}

TEST(PreferenceStore, DurabilityIsNormalByDefaultAndFullOnRequest) {
    TarnTest::TempDir dir;
    PreferenceStore store;
    EXPECT_FALSE(store.Save());  // memory-only: nothing durable
    EXPECT_EQ(store.SynchronousLevel(), -1);
    ASSERT_TRUE(store.Open(dir.str()));
    EXPECT_EQ(store.SynchronousLevel(), 1);
    ASSERT_TRUE(store.Set("Dollars", PrefValue{std::int32_t{10}}, Durability::Full));
    EXPECT_EQ(store.SynchronousLevel(), 1);  // back to the store-wide setting after the write
    store.SetDurability(Durability::Full);
    EXPECT_EQ(store.SynchronousLevel(), 2);
    ASSERT_TRUE(store.Set("Dollars", PrefValue{std::int32_t{11}}, Durability::Normal));
    EXPECT_EQ(store.SynchronousLevel(), 2);  // a write never lowers the store-wide setting
    store.Close();
    PreferenceStore again;
    // Durability given at open must work the same as a later SetDurability.
    ASSERT_TRUE(again.Open(dir.str(), {2000, Durability::Full}));
    EXPECT_EQ(again.SynchronousLevel(), 2);
    EXPECT_EQ(again.GetInt("Dollars"), 11);
}

// ---- Failures keep the previous value ----

TEST(PreferenceStore, WritesFailingOnALockedFileReturnFalseAndKeepThePreviousValues) {
    TarnTest::TempDir dir;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str(), kNoWait));
    ASSERT_TRUE(store.SetInt("Dollars", 100));
    ASSERT_TRUE(store.SetString("Name", "old"));
    {
        RawDb other(dir / "prefs.db");
        ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));  // holds the write lock
        LogCapture log;
        // Tries every kind of write against the lock, including one that would change the type of
        // Dollars from int to float.
        EXPECT_FALSE(store.SetInt("Dollars", 200));
        EXPECT_FALSE(store.SetFloat("Dollars", 1.0f));
        EXPECT_FALSE(store.Delete("Name"));
        EXPECT_FALSE(store.DeleteAll());
        // The batch mixes an existing key with a new one, so a half-applied batch would show
        // either as a changed Dollars or as a New that exists.
        EXPECT_FALSE(
            store.SetAll({{"Dollars", PrefValue{std::int32_t{300}}}, {"New", PrefValue{std::int32_t{1}}}}));
        EXPECT_TRUE(log.Contains("cannot write \"Dollars\" to " + (dir / "prefs.db").string()));
        EXPECT_TRUE(log.Contains("cannot delete \"Name\""));
        EXPECT_EQ(store.GetInt("Dollars"), 100);
        EXPECT_EQ(store.GetString("Name"), "old");
        EXPECT_FALSE(store.Has("New"));
    }
    // Once the lock is gone the store writes again, and the file never saw the failed writes.
    EXPECT_TRUE(store.SetInt("Other", 1));
    // A second store reads the file afresh while the first is still open, so these checks do not
    // depend on what the first one holds in memory.
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(dir.str()));
    EXPECT_EQ(reopened.GetInt("Dollars"), 100);
    EXPECT_EQ(reopened.GetString("Name"), "old");
    EXPECT_FALSE(reopened.Has("New"));
}

// Covers the success path with mixed types; the locked-file test above covers a batch that fails.
TEST(PreferenceStore, SetAllStoresEveryValueInOneGo) {
    TarnTest::TempDir dir;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.str()));
        ASSERT_TRUE(store.SetAll({{"a", PrefValue{std::int32_t{1}}}, {"b", PrefValue{std::string("2")}}},
                                 Durability::Full));
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str()));
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("b"), "2");
}

TEST(PreferenceStore, ADirectoryThatCannotBeCreatedLeavesAWorkingMemoryStore) {
    TarnTest::TempDir dir;
    // A regular file in the middle of the path makes creating the directory fail even for a user
    // who is not bound by permissions.
    std::ofstream(dir / "file") << "x";
    const std::string impossible = (dir / "file" / "sub").string();
    LogCapture log;
    PreferenceStore store;
    EXPECT_FALSE(store.Open(impossible));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(log.Contains(impossible));
    EXPECT_TRUE(log.Contains("memory only"));
    // A failed Open is not fatal to the caller: reads and writes go on, they just do not last.
    EXPECT_TRUE(store.SetInt("Dollars", 5));
    EXPECT_EQ(store.GetInt("Dollars"), 5);
}

// ---- Damaged files are moved aside ----

void WriteBytes(const fs::path& p, const std::string& bytes) {
    // Binary mode keeps newlines as they are, and the temporary stream is closed at the end of the
    // statement, before a store opens the file.
    std::ofstream(p, std::ios::binary) << bytes;
}

struct DamageCase {
    const char* name;
    // Leaves a broken prefs.db in dir, before the store under test is opened there.
    void (*damage)(const TarnTest::TempDir& dir);
    // Selects which outcome the test expects: a partly filled store or an empty one.
    bool salvageable = false;  // some rows can still be read
};

void NotADatabase(const TarnTest::TempDir& dir) {
    // Wrong from the first byte, where SQLite looks for its header string. The text is 28 bytes
    // long, so the loop ends after 293 copies, at 8204 bytes.
    std::string junk;
    while (junk.size() < 8192) junk += "this is not a database file\n";
    WriteBytes(dir / "prefs.db", junk);
}

// Builds a real store and then overwrites part of it. The inner scope closes the store first, so
// that its rows are in the main file and nothing is written over the damage afterwards.
void DamagedPages(const TarnTest::TempDir& dir) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.str()));
        // 400 values of 200 bytes make 80,000 bytes, about twenty pages of 4096, so most rows lie
        // outside the three pages that are overwritten.
        for (int i = 0; i < 400; ++i)
            ASSERT_TRUE(store.SetString("Key" + std::to_string(i), std::string(200, 'v')));
    }
    // Opening for both input and output keeps the existing contents; output alone would empty the
    // file.
    std::fstream f(dir / "prefs.db", std::ios::in | std::ios::out | std::ios::binary);
    // Counted in pages of 4096 bytes, this skips the first two and overwrites the next three,
    // bytes 8192 to 20479. The header and schema on the first page survive, so the damage only
    // shows once rows are read.
    f.seekp(4096 * 2);
    const std::string garbage(4096 * 3, '\xA5');
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

// Begins with SQLite's own header string, so a look at the first bytes alone would accept it, but
// the file ends after 220 bytes. The length of 20 is given because the literal contains NULs.
void HeaderOnly(const TarnTest::TempDir& dir) {
    WriteBytes(dir / "prefs.db",
               std::string("SQLite format 3\0\x10\x00\x01\x01", 20) + std::string(200, '\x7f'));
}

// A directory cannot be opened as a database, but it can be renamed out of the way like a file.
void DirectoryInTheWay(const TarnTest::TempDir& dir) {
    fs::create_directory(dir / "prefs.db");
}

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, IsMovedAsideAndTheStoreStartsEmpty) {
    TarnTest::TempDir dir;
    GetParam().damage(dir);
    // An ASSERT that fails in a damage function returns only from that function, so the test has
    // to stop itself.
    if (HasFatalFailure()) return;
    // Started after the damage is done, so messages from building the file do not count towards
    // the single error expected below.
    LogCapture log;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str()));
    EXPECT_TRUE(store.IsPersistent());
    const auto copies = CorruptCopies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(log.Contains((dir / "prefs.db").string() + " is corrupt or unreadable ("));
    if (GetParam().salvageable) {
        // The rows on the readable pages come across, each with its own value.
        EXPECT_GT(store.Entries().size(), 100u);
        // Fewer than 400 proves that the overwritten pages really held rows; otherwise the case
        // would test nothing.
        EXPECT_LT(store.Entries().size(), 400u);
        for (const auto& [key, value] : store.Entries())
            EXPECT_EQ(std::get<std::string>(value), std::string(200, 'v')) << key;
        EXPECT_TRUE(log.Contains("moved it to " + copies[0].string() + " and started with the " +
                                 std::to_string(store.Entries().size()) +
                                 " values that could still be read"));
    } else {
        EXPECT_TRUE(store.Entries().empty());
        EXPECT_TRUE(
            log.Contains("moved it to " + copies[0].string() + " and started with empty preferences"));
    }
    // The whole recovery is reported as one error, however many rows were lost.
    EXPECT_EQ(log.Errors().size(), 1u);
    // The fresh file works and keeps what is set.
    ASSERT_TRUE(store.SetInt("Dollars", 9));
    store.Close();
    PreferenceStore again;
    ASSERT_TRUE(again.Open(dir.str()));
    EXPECT_EQ(again.GetInt("Dollars"), 9);
    // Still one copy: the replacement file must open as sound and not be moved aside in its turn.
    EXPECT_EQ(CorruptCopies(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile,
                         ::testing::Values(DamageCase{"NotADatabase", NotADatabase},
                                           DamageCase{"DamagedPages", DamagedPages, true},
                                           DamageCase{"HeaderOnly", HeaderOnly},
                                           DamageCase{"DirectoryInTheWay", DirectoryInTheWay}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceStore, TheMovedAsideFileKeepsItsBytes) {
    TarnTest::TempDir dir;
    NotADatabase(dir);
    const std::string before = TarnTest::ReadFile(dir / "prefs.db");
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str()));
    const auto copies = CorruptCopies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(TarnTest::ReadFile(copies[0]), before);
    // A second damaged file within the same second gets a name of its own.
    store.Close();
    NotADatabase(dir);
    ASSERT_TRUE(store.Open(dir.str()));
    EXPECT_EQ(CorruptCopies(dir.path()).size(), 2u);
    // The first copy must not have been overwritten by the second.
    EXPECT_EQ(TarnTest::ReadFile(copies[0]), before);
}

TEST(PreferenceStore, OnlyTheLastThreeMovedAsideFilesAreKept) {
    TarnTest::TempDir dir;
    std::vector<std::string> logged;
    for (int i = 0; i < 5; ++i) {
        NotADatabase(dir);
        LogCapture log;
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.str()));
        const auto copies = CorruptCopies(dir.path());
        // Over the five rounds the expected counts are 1, 2, 3, 3, 3, so the first deletion is due
        // in the round where i is 3.
        EXPECT_EQ(copies.size(), std::min<std::size_t>(i + 1, PreferenceStore::kKeptCorruptCopies)) << i;
        if (i >= PreferenceStore::kKeptCorruptCopies) {
            EXPECT_TRUE(log.Contains("deleted the oldest moved-aside store"));
        }
        // Takes the names from the log because it gives the order in which the copies were made,
        // which a directory listing does not. The 12 is the length of "moved it to ", and the name
        // runs up to " and started".
        for (const auto& e : log.Entries())
            if (auto at = e.text.find("moved it to "); at != std::string::npos)
                logged.push_back(e.text.substr(at + 12, e.text.find(" and started") - at - 12));
    }
    // The files kept are the three named last.
    ASSERT_EQ(logged.size(), 5u);
    for (std::size_t i = 0; i < logged.size(); ++i) EXPECT_EQ(fs::exists(logged[i]), i >= 2) << logged[i];
}

TEST(PreferenceStore, AnEmptyFileIsNamedInTheLogAndUsedAsANewStore) {
    TarnTest::TempDir dir;
    WriteBytes(dir / "prefs.db", "");
    LogCapture log;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str()));
    EXPECT_TRUE(log.Contains((dir / "prefs.db").string() + " is empty (0 bytes)"));
    // SQLite treats a file of 0 bytes as a new database, so there is nothing to move aside and
    // only the log tells of it.
    EXPECT_TRUE(CorruptCopies(dir.path()).empty());
    EXPECT_TRUE(store.SetInt("Dollars", 1));
}

TEST(PreferenceStore, QuickCheckReportsOkOrTheDamageWithoutChangingTheFile) {
    TarnTest::TempDir dir;
    std::string report;
    EXPECT_FALSE(PreferenceStore::QuickCheck((dir / "prefs.db").string(), report));
    EXPECT_EQ(report, "no store at " + (dir / "prefs.db").string());
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.str()));
        ASSERT_TRUE(store.SetInt("Dollars", 5));
    }
    EXPECT_TRUE(PreferenceStore::QuickCheck((dir / "prefs.db").string(), report));
    EXPECT_EQ(report, "ok");
    TarnTest::TempDir damaged;
    DamagedPages(damaged);
    const std::string before = TarnTest::ReadFile(damaged / "prefs.db");
    EXPECT_FALSE(PreferenceStore::QuickCheck((damaged / "prefs.db").string(), report));
    EXPECT_NE(report, "ok");
    EXPECT_FALSE(report.empty());
    // Unchanged bytes and no moved-aside copy show that the check does not set off the recovery
    // that Open performs on the same damage.
    EXPECT_EQ(TarnTest::ReadFile(damaged / "prefs.db"), before);
    EXPECT_TRUE(CorruptCopies(damaged.path()).empty());
}

TEST(PreferenceStore, RowsThatAreNotAValidValueAreSkippedWithAnErrorNamingTheKey) {
    TarnTest::TempDir dir;
    {
        // Opened only to create the prefs table that the raw INSERT needs.
        PreferenceStore create;
        ASSERT_TRUE(create.Open(dir.str()));
    }
    {
        RawDb raw(dir / "prefs.db");
        // The second column is the type; the checks below read 0 as an int and 1 as a float. Huge
        // is 4000000000, above the int maximum of 2147483647. WholeFloat is not an error: a float
        // row may hold the integer 3 and reads as 3.0.
        ASSERT_TRUE(
            raw.Exec("INSERT INTO prefs VALUES('Good', 0, 5), ('BadType', 9, 1), ('Huge', 0, 4000000000),"
                     "('TextInt', 0, 'abc'), ('BlobFloat', 1, x'00'), ('IntString', 2, 12),"
                     "('WholeFloat', 1, 3)"));
    }
    LogCapture log;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str()));
    EXPECT_EQ(store.GetInt("Good"), 5);
    EXPECT_EQ(store.GetFloat("WholeFloat"), 3.0f);
    for (const char* bad : {"BadType", "Huge", "TextInt", "BlobFloat", "IntString"}) {
        EXPECT_FALSE(store.Has(bad)) << bad;
        EXPECT_TRUE(
            log.Contains("ignoring key \"" + std::string(bad) + "\" in " + (dir / "prefs.db").string()))
            << bad;
    }
    // Bad rows are skipped one by one and do not make the whole file count as corrupt.
    EXPECT_TRUE(CorruptCopies(dir.path()).empty());
}

// ---- The static facade ----

TEST(PlayerPrefsFacade, WorksOnMemoryUntilAStoreIsUsedThenOnThatStore) {
    // The facade is shared by the whole process, so start from a known state whatever ran before.
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(PlayerPrefs::Store(), nullptr);
    EXPECT_TRUE(PlayerPrefs::SetInt("CarIndex", 2));
    EXPECT_EQ(PlayerPrefs::GetInt("CarIndex"), 2);

    TarnTest::TempDir dir;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str()));
    PlayerPrefs::Use(&store);
    EXPECT_EQ(PlayerPrefs::Store(), &store);
    // Switching stores does not carry values over: CarIndex stays behind in the memory store.
    EXPECT_FALSE(PlayerPrefs::HasKey("CarIndex"));
    EXPECT_TRUE(PlayerPrefs::SetFloat("Glass0", 0.5f));
    EXPECT_TRUE(PlayerPrefs::SetString("CurrentScene", "City"));
    EXPECT_TRUE(PlayerPrefs::SetIntDurable("Dollars", 4500));
    EXPECT_TRUE(PlayerPrefs::SetInts({{"a_lowBits", 1}, {"a_highBits", 2}}));
    // Read from the store itself and not through the facade, to show where the write went.
    EXPECT_EQ(store.GetFloat("Glass0"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentScene"), "City");
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), 4500);
    EXPECT_EQ(PlayerPrefs::GetInt("a_highBits"), 2);
    PlayerPrefs::DeleteKey("Dollars");
    EXPECT_FALSE(store.Has("Dollars"));
    PlayerPrefs::Save();
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(store.Entries().empty());
    // The facade hands back the address of this local store, so it must be detached before the
    // store is destroyed.
    PlayerPrefs::Use(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("CarIndex"), 2);  // the memory store is still there
    // Leaves the memory store empty for whatever test uses the facade next.
    PlayerPrefs::DeleteAll();
}

}  // namespace
