// A real full disk (a 2 MiB tmpfs as the data directory, filled up): the game and the support tool read
// the player's store and never move it aside; once space is freed everything is still there.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/RunTarn.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using TarnTest::RunTarn;

namespace {

// Mounts a 2 MiB tmpfs over a temporary directory for as long as the object lives, so a test can
// fill a real file system without touching the host's disk. A failed mount does not throw: the
// reason is kept in _why and Mounted() stays false, which the test turns into a skip.
class SmallDisk {
public:
    SmallDisk() {
        if (::geteuid() != 0) {
            _why = "needs root to mount a tmpfs";
            return;
        }
        if (::mount("tmpfs", _dir.str().c_str(), "tmpfs", 0, "size=2m") != 0) {
            _why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        _mounted = true;
    }
    ~SmallDisk() {
        // The destructor body runs before _dir is destroyed, so the mount is gone by then.
        // MNT_DETACH detaches it even if something still holds it open.
        if (_mounted) ::umount2(_dir.str().c_str(), MNT_DETACH);
    }
    bool Mounted() const { return _mounted; }
    const std::string& Why() const { return _why; }
    const TarnTest::TempDir& dir() const { return _dir; }

    // Writes a filler file until the disk refuses more.
    void Fill() {
        std::ofstream f(_dir / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // The flush after each 4096-byte block pushes it out of the stream's buffer, so a full
        // disk ends the loop at once.
        while (f.write(block.data(), static_cast<std::streamsize>(block.size())) && f.flush()) {
        }
    }
    void Free() { fs::remove(_dir / "filler"); }

private:
    TarnTest::TempDir _dir;
    bool _mounted = false;
    std::string _why;
};

// Counts only direct entries whose name starts with the prefix; rfind with position 0 matches at
// the start alone.
std::size_t MovedAside(const fs::path& dir) {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) ++n;
    return n;
}

TEST(FullDisk, NeitherTheGameNorTheToolThrowsAwayAHealthyStore) {
    SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::string data = TarnTest::DataDirOption(disk.dir());
    ASSERT_EQ(RunTarn(data + "--headless --consent accept --autoplay --until 25").exitCode, 0);
    // The bot's run may change the balance, so a known amount is stored while there is still room.
    ASSERT_EQ(RunTarn(data + "prefs set Dollars int 7950").exitCode, 0);
    ASSERT_EQ(RunTarn(data + "prefs set LevelID int 10").exitCode, 0);

    disk.Fill();
    auto get = RunTarn(data + "prefs get Dollars");
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, "Dollars\tint\t7950\n");
    auto set = RunTarn(data + "prefs set Dollars int 1");
    EXPECT_EQ(set.exitCode, 1);
    auto boot = RunTarn(data + "--headless --consent accept --autoplay --until 25");
    EXPECT_EQ(boot.exitCode, 0) << boot.err;
    EXPECT_NE(boot.out.find("autoplay: scene Garage\n"), std::string::npos) << boot.out;
    EXPECT_NE(boot.err.find("progress made in this session cannot be saved"), std::string::npos) << boot.err;
    EXPECT_EQ(MovedAside(disk.dir().path()), 0u);

    disk.Free();
    // Still 7950, not 1: the set refused on the full disk left no trace.
    EXPECT_EQ(RunTarn(data + "prefs get Dollars").out, "Dollars\tint\t7950\n");
    EXPECT_EQ(RunTarn(data + "prefs get LevelID").out, "LevelID\tint\t10\n");
    EXPECT_EQ(RunTarn(data + "prefs check").exitCode, 0);
    EXPECT_EQ(MovedAside(disk.dir().path()), 0u);
}

}  // namespace
