// The ghost file: a run written and read back whole, and every damaged form refused cleanly:
// cut at any byte, a flipped bit, another version, another level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "levels/ghost/GhostRun.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "support/TestSupport.h"

using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

// Each step gets its own position and rotation, so a lost or shifted step shows up in a
// comparison. Step 7, for example, has throttle 0.7, steer -0.43 and position (3.5, 40.6, 14).
GhostRun SampleRun(int steps) {
    GhostRun run;
    run.levelKey = "Stunt0";
    for (int i = 0; i < steps; ++i) {
        GhostStep s;
        s.throttle = 0.1f * static_cast<float>(i % 10);
        s.steer = -0.5f + 0.01f * static_cast<float>(i);
        s.handbrake = i == 0 ? 1.0f : 0.0f;
        s.position = Vec3(0.5f * static_cast<float>(i), 40.6f, 2.0f * static_cast<float>(i));
        s.rotation = Quaternion::AngleAxis(static_cast<float>(i), Vec3(0, 1, 0));
        run.steps.push_back(s);
    }
    run.finishMs = 12560;
    // Not computed from the steps, so Parse must carry it through without checking it against
    // them. All eight bytes differ, which exposes a wrong byte order or a cut to 32 bits.
    run.finishHash = 0x0123456789abcdefull;
    return run;
}

TEST(GhostRun, WrittenAndReadBackWhole) {
    const GhostRun run = SampleRun(50);
    std::string error;
    auto back = GhostRun::Parse(run.Serialize(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->levelKey, "Stunt0");
    EXPECT_EQ(back->finishMs, 12560);
    EXPECT_EQ(back->finishHash, 0x0123456789abcdefull);
    ASSERT_EQ(back->steps.size(), 50u);
    // Compared exactly, with no tolerance: the file has to keep every bit of a float, even for
    // values such as 0.7 that binary cannot hold exactly.
    EXPECT_EQ(back->steps[7].throttle, run.steps[7].throttle);
    EXPECT_EQ(back->steps[49].position, run.steps[49].position);
    EXPECT_EQ(back->steps[49].rotation, run.steps[49].rotation);
}

TEST(GhostRun, EveryDamagedFormIsRefused) {
    const std::string bytes = SampleRun(6).Serialize();
    std::string error;
    // Runs from the empty string to one byte short of the whole, the full length being the valid
    // file.
    for (size_t n = 0; n < bytes.size(); ++n) {
        // Cleared each time, so every cut has to set its own message and cannot pass on the last
        // one's.
        error.clear();
        EXPECT_FALSE(GhostRun::Parse(bytes.substr(0, n), error)) << "cut at " << n;
        EXPECT_FALSE(error.empty()) << n;
    }
    for (size_t i = 0; i < bytes.size(); i += 7) {
        std::string flipped = bytes;
        // Flips a single bit, in every seventh byte from the first.
        flipped[i] = static_cast<char>(flipped[i] ^ 0x10);
        EXPECT_FALSE(GhostRun::Parse(flipped, error)) << "bit flipped at " << i;
    }
    EXPECT_FALSE(GhostRun::Parse(bytes + "x", error));
    std::string other = bytes;
    // The changed byte also breaks the checksum, yet the message must name the version, so the
    // version has to be checked first.
    other[6] = 2;  // version 2
    EXPECT_FALSE(GhostRun::Parse(other, error));
    EXPECT_NE(error.find("format version 2"), std::string::npos) << error;
}

TEST(GhostRun, StoredAtomicallyAndADamagedFileIsIgnoredWithAMessage) {
    TarnTest::TempDir dir;
    // The data path is shared by the whole process, so the old one is kept and put back at the
    // end.
    const std::string old = Application::dataPath();
    Application::SetDataPath(dir.str());
    const GhostRun run = SampleRun(20);
    ASSERT_TRUE(SaveGhost(run));
    EXPECT_FALSE(std::filesystem::exists(GhostPath("Stunt0") + ".tmp"));
    auto loaded = LoadGhost("Stunt0");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->steps.size(), 20u);
    EXPECT_FALSE(LoadGhost("Stunt1"));  // none stored: silently no ghost

    const std::string bytes = run.Serialize();
    // The unnamed stream closes at the end of this statement, so the half file is on disk before
    // LoadGhost reads it.
    std::ofstream(GhostPath("Stunt0"), std::ios::binary | std::ios::trunc)
        << bytes.substr(0, bytes.size() / 2);
    LogCapture logs;
    EXPECT_FALSE(LoadGhost("Stunt0"));
    EXPECT_TRUE(logs.Contains("Ghost file " + GhostPath("Stunt0") + " is ignored: checksum mismatch"));
    // A run filed under another level's name is not raced there.
    std::ofstream(GhostPath("Stunt2"), std::ios::binary | std::ios::trunc) << bytes;
    // These bytes are intact and pass the checksum, so the level key stored inside is what gets
    // the file refused.
    EXPECT_FALSE(LoadGhost("Stunt2"));
    EXPECT_TRUE(logs.Contains("it holds a run of Stunt0"));
    Application::SetDataPath(old);
}

TEST(GhostRun, StateHashFollowsEveryComponent) {
    const Vec3 p(1, 2, 3), v(4, 5, 6), w(0.1f, 0.2f, 0.3f);
    const Quat q = Quaternion::AngleAxis(30, Vec3(0, 1, 0));
    const auto h = CarStateHash(p, q, v, w);
    EXPECT_EQ(h, CarStateHash(p, q, v, w));
    // Floats near 3 lie about 2.4e-7 apart, so the shift of 1e-5 survives the addition and must
    // change the hash.
    EXPECT_NE(h, CarStateHash(p + Vec3(0, 0, 1e-5f), q, v, w));
    EXPECT_NE(h, CarStateHash(p, q, v, w * 2.0f));
}

}  // namespace
