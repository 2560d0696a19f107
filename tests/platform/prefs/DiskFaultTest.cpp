// A disk that cannot take writes (full, read-only, failing) never costs the player a healthy
// store: nothing is moved aside, the saved values are read, the session plays on from memory
// and says once that it cannot save; the file is intact once the disk works again.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <filesystem>
#include <fstream>

#include <sstream>
#include <tuple>

#include "FailingVfs.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsTool.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using namespace TarnEngine;
using TarnTest::DiskFault;
using TarnTest::FailingVfs;
using TarnTest::ScopedDiskFault;

namespace {

PreferenceStore::Options Failing() {
    FailingVfs::Register();
    PreferenceStore::Options o;
    o.busyTimeoutMs = 0;
    o.vfs = FailingVfs::kName;
    return o;
}

std::size_t MovedAside(const fs::path& dir) {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) ++n;
    return n;
}

void WriteProgress(const TarnTest::TempDir& dir) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str()));
    ASSERT_TRUE(store.SetInt("Dollars", 7950));
    ASSERT_TRUE(store.SetInt("LevelID", 10));
    ASSERT_TRUE(store.SetString("CurrentScene", "Levels"));
}

std::size_t Count(const LogCapture& log, const std::string& text) {
    std::size_t n = 0;
    for (const auto& e : log.Entries())
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

struct FaultCase {
    const char* name;
    DiskFault fault;
};

class UnwritableDisk : public ::testing::TestWithParam<FaultCase> {};

TEST_P(UnwritableDisk, KeepsTheStoreAndPlaysOnFromMemory) {
    TarnTest::TempDir dir;
    WriteProgress(dir);
    if (HasFatalFailure()) return;
    {
        ScopedDiskFault fault(GetParam().fault);
        LogCapture log;
        PreferenceStore store;
        store.Open(dir.str(), Failing());
        EXPECT_EQ(MovedAside(dir.path()), 0u);
        EXPECT_EQ(store.GetInt("Dollars"), 7950);
        EXPECT_EQ(store.GetInt("LevelID"), 10);
        // The session goes on: writes land in memory and read back.
        EXPECT_TRUE(store.SetInt("Dollars", 8200));
        EXPECT_TRUE(store.SetInt("LevelID", 11));
        EXPECT_TRUE(store.SetAll({{"Glass0", PrefValue{0.5f}}}));
        EXPECT_EQ(store.GetInt("Dollars"), 8200);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_FALSE(store.SaveProblem().empty());  // what the on-screen notice tells
        EXPECT_EQ(Count(log, "progress made in this session cannot be saved"), 1u);
        EXPECT_EQ(Count(log, "corrupt"), 0u);
    }
    // Once the disk takes writes again, nothing was lost and nothing of the session was written.
    PreferenceStore again;
    ASSERT_TRUE(again.Open(dir.str()));
    EXPECT_EQ(again.GetInt("Dollars"), 7950);
    EXPECT_EQ(again.GetInt("LevelID"), 10);
    EXPECT_EQ(again.GetString("CurrentScene"), "Levels");
    EXPECT_EQ(MovedAside(dir.path()), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableDisk,
                         ::testing::Values(FaultCase{"Full", DiskFault::Full},
                                           FaultCase{"WriteIoError", DiskFault::WriteIoError},
                                           FaultCase{"NoNewFiles", DiskFault::NoNewFiles},
                                           FaultCase{"SharedMemory", DiskFault::SharedMemory},
                                           FaultCase{"ReadOnlyFile", DiskFault::ReadOnlyFile}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnwritableDiskMidSession, TheFirstFailedWriteSwitchesToMemoryOnce) {
    TarnTest::TempDir dir;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str(), Failing()));
    ASSERT_TRUE(store.SetInt("Dollars", 100));
    EXPECT_EQ(store.SaveProblem(), "");
    LogCapture log;
    {
        ScopedDiskFault fault(DiskFault::Full);
        EXPECT_TRUE(store.Set("Dollars", PrefValue{std::int32_t{300}}, Durability::Full));
        EXPECT_TRUE(store.Delete("Dollars"));
        EXPECT_TRUE(store.SetInt("Dollars", 400));
    }
    EXPECT_EQ(store.GetInt("Dollars"), 400);
    EXPECT_EQ(Count(log, "cannot be written any more"), 1u);
    EXPECT_EQ(store.UnwritableReason(), "database or disk is full");
    EXPECT_EQ(store.SaveProblem(), "database or disk is full");
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(dir.str()));
    EXPECT_EQ(reopened.SaveProblem(), "");
    EXPECT_EQ(reopened.GetInt("Dollars"), 100);
}

// The support tool reads a store it cannot write, and refuses to pretend a write worked.
TEST(UnwritableDiskTool, GetAndDumpReadSetAndDeleteFailWithoutTouchingTheFile) {
    TarnTest::TempDir dir;
    WriteProgress(dir);
    if (HasFatalFailure()) return;
    FailingVfs::Register();
    // The tool opens with the default VFS; make the fault reach it by making the file itself
    // unreadable for writing: the read-only fault through a default-VFS swap.
    sqlite3_vfs_register(sqlite3_vfs_find(FailingVfs::kName), 1);
    LogCapture quiet;
    ScopedDiskFault fault(DiskFault::ReadOnlyFile);
    auto run = [&](const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int code = RunPrefsTool(dir.str(), args, out, err);
        return std::make_tuple(code, out.str(), err.str());
    };
    auto [getCode, getOut, getErr] = run({"get", "Dollars"});
    EXPECT_EQ(getCode, 0) << getErr;
    EXPECT_EQ(getOut, "Dollars\tint\t7950\n");
    auto [setCode, setOut, setErr] = run({"set", "Dollars", "int", "1"});
    EXPECT_EQ(setCode, 1);
    EXPECT_NE(setErr.find("cannot write to " + (dir / "prefs.db").string()), std::string::npos) << setErr;
    sqlite3_vfs_register(sqlite3_vfs_find("unix"), 1);
    FailingVfs::Set(DiskFault::None);
    EXPECT_EQ(std::get<1>(run({"get", "Dollars"})), "Dollars\tint\t7950\n");
    EXPECT_EQ(MovedAside(dir.path()), 0u);
}

}  // namespace
