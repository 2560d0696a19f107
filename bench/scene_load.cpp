// Scene load time: `tarn --headless --scene NAME --until 0` for every scene the game has, as
// wall seconds of the whole run (start-up, build, one frame, exit), against the Empty scene's
// run as baseline; the difference is the scene's own build. Peak memory is the child's. Every
// run starts from an empty data directory, except the City's second row ("City again"), which
// keeps it as a returning player's would (the city's navigation mesh then comes from the cache).
//   bench_scene_load [tarn-binary] [--runs N]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "TarnRun.h"

namespace {

// Scene names from the game's own answer to an unknown scene ("known scenes: a, b, c").
std::vector<std::string> SceneNames(const std::string& tarn, const std::string& dataDir) {
    const TarnRun::Outcome o = TarnRun::Run(tarn, {"--headless", "--data-dir", dataDir, "--scene", "?"});
    std::vector<std::string> names;
    const std::string key = "known scenes: ";
    const size_t at = o.output.find(key);
    if (at == std::string::npos) return names;
    std::stringstream list(o.output.substr(at + key.size(), o.output.find('\n', at) - at - key.size()));
    for (std::string name; std::getline(list, name, ',');) {
        name.erase(0, name.find_first_not_of(' '));
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

struct Load {
    double seconds = -1;  // best of the runs; -1 when it failed
    double peakRssMb = 0;
};

Load Measure(const std::string& tarn, const std::string& scene, const std::string& dataDir, int runs,
             bool keepData = false) {
    Load best;
    for (int i = 0; i < runs; ++i) {
        if (!keepData) std::filesystem::remove_all(dataDir);
        const TarnRun::Outcome o = TarnRun::Run(tarn, {"--headless", "--consent", "accept", "--data-dir",
                                                       dataDir, "--scene", scene, "--until", "0"});
        if (o.exitCode != 0) {
            std::fprintf(stderr, "%s: tarn exited %d\n", scene.c_str(), o.exitCode);
            return Load{};
        }
        best.seconds = best.seconds < 0 ? o.wallSeconds : std::min(best.seconds, o.wallSeconds);
        best.peakRssMb = std::max(best.peakRssMb, o.peakRssMb);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    std::string tarn = TARN_BINARY;
    int runs = 3;
    if (!BenchReport::ParseOneOption(
            argc, argv, "--runs", runs, [](int n) { return n >= 1 && n <= 50; }, "a run count from 1 to 50",
            "bench_scene_load [tarn-binary] [--runs N]", &tarn))
        return 2;
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("tarn-bench-scenes-" + std::to_string(getpid()))).string();
    const std::vector<std::string> scenes = SceneNames(tarn, dataDir);
    if (scenes.empty()) {
        std::fprintf(stderr, "%s did not list its scenes\n", tarn.c_str());
        return 1;
    }
    const Load empty = Measure(tarn, "Empty", dataDir, runs);
    std::printf("scene load, headless, best of %d runs (%s)\n%-18s %10s %10s %10s\n", runs, tarn.c_str(),
                "scene", "run s", "build s", "peak MB");
    int failed = 0;
    auto report = [&](const std::string& row, const Load& l) {
        if (l.seconds < 0) {
            ++failed;
            return;
        }
        std::printf("%-18s %10.3f %10.3f %10.1f\n", row.c_str(), l.seconds, l.seconds - empty.seconds,
                    l.peakRssMb);
        BenchReport::Figure(("load " + row + ", s").c_str(), l.seconds, empty.seconds);
        BenchReport::Figure(("load " + row + " peak RSS, MB").c_str(), l.peakRssMb, empty.peakRssMb);
    };
    for (const std::string& scene : scenes) {
        report(scene, Measure(tarn, scene, dataDir, runs));
        if (scene == "City") report("City again", Measure(tarn, scene, dataDir, runs, true));
    }
    std::filesystem::remove_all(dataDir);
    BenchReport::PeakRss("scene load (bench process)");
    return failed ? 1 : 0;
}
