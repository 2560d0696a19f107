/*
 * Runs the mesh cache through a temporary folder: a build that fills it, a load from it, files
 * spoiled in different ways, changed settings and a path that cannot be written. The tests share
 * one small road and one set of settings, so keys differ only where a test changes one of these.
 * What happened is read from the returned mesh, the cached flag and the captured log. Where a
 * first call fills the cache, the log capture is created after it, so its entries belong to the
 * call under test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshCache.h"
#include "support/TestSupport.h"

namespace TarnTest {
namespace {
using namespace TarnEngine;
namespace fs = std::filesystem;

// A road 100 m long and 16 m wide that turns left at its end, and a box on its left half that
// the path must go round.
NavMeshInput Road() {
    // The quads take a centre and a size: the first covers x 0 to 100 and z -8 to 8, the second x
    // 90 to 100 and z 5 to 75. They overlap at z 5 to 8, which joins the two legs. The box stands
    // on x 38 to 42 and z 1 to 5.
    NavMeshInput in;
    in.AddQuad(50, 0, 0, 100, 16);
    in.AddQuad(95, 40, 0, 10, 70);
    in.AddBox({40, 1, 3}, {4, 2, 4});
    return in;
}

NavMeshSettings Settings() {
    NavMeshSettings s;
    s.cellSize = 0.5f;
    return s;
}

// Both ends lie inside the road, 3 m from its start and 5 m from the far edge at z = 75, so they
// stay on the mesh once its edges are drawn in.
const Vec3 From(3, 0, 0), To(95, 0, 70), Extents(5, 3, 5);

// Binary mode and stream buffer iterators keep each byte, whitespace and line ends included. A
// file that cannot be opened gives an empty string.
std::string Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}
// The temporary stream is closed at the end of the statement, so the next reader sees the whole
// file. Truncating matters for the cases that shorten it.
void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(NavMeshCache, AMeshFromTheCacheFindsTheSamePathsAsTheBuildThatWroteIt) {
    TempDir dir;
    const std::string path = (dir / "cache" / "road.navmesh").string();
    // Starts as the opposite of what is expected, so the check below fails if the call never sets
    // it.
    bool cached = true;
    std::string error;
    auto built = NavMeshCache::LoadOrBuild(Road(), Settings(), path, &error, &cached);
    ASSERT_TRUE(built) << error;
    EXPECT_FALSE(cached);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "cache"), fs::directory_iterator{}), 1)
        << "no temporary file is left behind";

    // Created after the build, so an empty log means that the load itself had nothing to report.
    LogCapture log;
    auto loaded = NavMeshCache::LoadOrBuild(Road(), Settings(), path, &error, &cached);
    ASSERT_TRUE(loaded) << error;
    EXPECT_TRUE(cached);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(loaded->stats().polygons, built->stats().polygons);
    EXPECT_EQ(loaded->stats().gridWidth, built->stats().gridWidth);
    EXPECT_EQ(loaded->stats().dataBytes, built->stats().dataBytes);
    bool completeBuilt = false, completeLoaded = false;
    const auto a = built->FindPath(From, To, Extents, &completeBuilt);
    const auto b = loaded->FindPath(From, To, Extents, &completeLoaded);
    ASSERT_GE(a.size(), 3u) << "the path turns round the box and at the corner";
    ASSERT_EQ(a.size(), b.size());
    // Compared exactly, with no tolerance: the loaded mesh has to give the same floats, not merely
    // a similar route.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
    EXPECT_TRUE(completeBuilt && completeLoaded);
}

// Every way a file can be wrong: it is never trusted, the log names it, the mesh is rebuilt,
// and the file written again is good.
TEST(NavMeshCache, ABadOrStaleFileIsLoggedRebuiltAndWrittenAgain) {
    struct Case {
        const char* name;
        // Null in the case that changes the input; the loop must not call it there, as an empty
        // std::function throws.
        std::function<void(std::string& file)> spoil;  // of a good file's bytes
        bool staleInput;                               // the input changed instead
        const char* logged;
    };
    // The offsets follow the file's layout: a magic at byte 0, the version at byte 8 and the key
    // at byte 16, so a layout change must be carried over here. Adding one to byte 8 turns version
    // 1 into 2, hence the logged text. Flipping one bit in the middle leaves length and header as
    // they were, so only the checksum can notice it.
    const Case cases[] = {
        {"empty", [](std::string& f) { f.clear(); }, false, "0 bytes is too short"},
        {"truncated header", [](std::string& f) { f.resize(20); }, false, "too short"},
        {"truncated tile", [](std::string& f) { f.resize(f.size() - 7); }, false, "bytes, not"},
        {"trailing bytes", [](std::string& f) { f += "xyz"; }, false, "bytes, not"},
        {"other magic", [](std::string& f) { f[0] = 'X'; }, false, "not a mesh file"},
        {"other version", [](std::string& f) { f[8] = static_cast<char>(f[8] + 1); }, false,
         "version 2, not 1"},
        {"other key", [](std::string& f) { f[16] = static_cast<char>(f[16] ^ 0x5a); }, false, "stale"},
        {"one tile byte flipped",
         [](std::string& f) { f[f.size() / 2] = static_cast<char>(f[f.size() / 2] ^ 1); }, false,
         "damaged (checksum)"},
        {"input changed", nullptr, true, "stale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = (dir / "road.navmesh").string();
        ASSERT_TRUE(NavMeshCache::LoadOrBuild(Road(), Settings(), path));
        NavMeshInput input = Road();
        // Here the file stays good, but the added box gives the input another key than the one
        // stored.
        if (c.staleInput)
            input.AddBox({70, 1, -2}, {4, 2, 4});
        else {
            std::string file = Bytes(path);
            c.spoil(file);
            Write(path, file);
        }
        LogCapture log;
        bool cached = true;
        auto mesh = NavMeshCache::LoadOrBuild(input, Settings(), path, nullptr, &cached);
        ASSERT_TRUE(mesh);
        EXPECT_FALSE(cached);
        EXPECT_TRUE(log.Contains("Navigation cache " + path + ": ")) << "the file is named";
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(log.Contains("the mesh is rebuilt"));
        EXPECT_FALSE(mesh->FindPath(From, To, Extents).empty());

        // Cleared so that the silence checked below is that of the second call alone. That call
        // uses the same input, so in the changed input case the file must now carry the new key.
        log.Clear();
        ASSERT_TRUE(NavMeshCache::LoadOrBuild(input, Settings(), path, nullptr, &cached));
        EXPECT_TRUE(cached) << "the rewritten file is good";
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST(NavMeshCache, SettingsArePartOfTheKey) {
    TempDir dir;
    const std::string path = (dir / "road.navmesh").string();
    ASSERT_TRUE(NavMeshCache::LoadOrBuild(Road(), Settings(), path));
    NavMeshSettings wider = Settings();
    wider.agentRadius = 3;
    EXPECT_NE(NavMeshCache::Key(Road(), Settings()), NavMeshCache::Key(Road(), wider));
    std::string why;
    // Load is given the key by its caller and, unlike LoadOrBuild, returns nothing on a mismatch
    // instead of building.
    EXPECT_FALSE(NavMeshCache::Load(path, NavMeshCache::Key(Road(), wider), wider, &why));
    EXPECT_NE(why.find("stale"), std::string::npos) << why;
    // The refused load must leave the file alone: it still opens with the key it was written
    // under.
    EXPECT_TRUE(NavMeshCache::Load(path, NavMeshCache::Key(Road(), Settings()), Settings(), &why)) << why;
}

TEST(NavMeshCache, AnUnwritableCacheIsLoggedAndTheBuiltMeshIsStillUsed) {
    TempDir dir;
    // With a plain file in the folder's place, neither creating the folder nor opening the path
    // can succeed, whatever rights the user running the tests has.
    Write(dir / "blocker", "a file where the cache folder should be");
    const std::string path = (dir / "blocker" / "road.navmesh").string();
    LogCapture log;
    bool cached = true;
    auto mesh = NavMeshCache::LoadOrBuild(Road(), Settings(), path, nullptr, &cached);
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(cached);
    EXPECT_FALSE(mesh->FindPath(From, To, Extents).empty());
    EXPECT_TRUE(log.Contains("cannot be opened"));
    EXPECT_TRUE(log.Contains("the mesh is built again on the next load"));
}

}  // namespace
}  // namespace TarnTest
