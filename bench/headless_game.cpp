// Speed of the headless game: `tarn --headless --stats` per mode, as simulated seconds per wall
// second (how many times faster than real time), against the Empty scene on the same clock as
// baseline. The target for the autoplay is at least 500x real time.
//   bench_headless_game [tarn-binary] [--seconds N]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "TarnRun.h"

namespace {

struct Mode {
    const char* name;
    std::vector<std::string> args;
};

// Wall milliseconds per simulated second, the run's summary, or -1 when it did not run.
double MsPerSimulatedSecond(const std::string& tarn, const Mode& m, const std::string& dataDir,
                            double seconds) {
    std::filesystem::remove_all(dataDir);
    std::vector<std::string> args{"--headless", "--stats", "--consent", "accept",
                                  "--data-dir", dataDir,   "--until",   std::to_string(seconds)};
    args.insert(args.end(), m.args.begin(), m.args.end());
    const TarnRun::Outcome o = TarnRun::Run(tarn, args);
    const double simulated = TarnRun::NumberAfter(o.output, "stats: frames", "simulated ");
    const double wall = TarnRun::NumberAfter(o.output, "stats: frames", "wall ");
    if (o.exitCode != 0 || simulated <= 0 || wall <= 0) {
        std::fprintf(stderr, "%s: tarn exited %d without a stats summary; its output ends:\n%s\n", m.name,
                     o.exitCode, o.output.substr(o.output.size() > 800 ? o.output.size() - 800 : 0).c_str());
        return -1;
    }
    std::printf("%-28s simulated %7.1f s  wall %7.3f s  %8.1f x real time  peak RSS %6.1f MB\n", m.name,
                simulated, wall, simulated / wall, o.peakRssMb);
    return wall * 1000 / simulated;
}

}  // namespace

int main(int argc, char** argv) {
    std::string tarn = TARN_BINARY;
    double seconds = 60;
    if (!BenchReport::ParseOneOption(
            argc, argv, "--seconds", seconds, [](double s) { return s > 0; }, "a positive number of seconds",
            "bench_headless_game [tarn-binary] [--seconds N]", &tarn))
        return 2;
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("tarn-bench-headless-" + std::to_string(getpid())))
            .string();
    std::printf("headless game, %.0f simulated s per mode (%s)\n", seconds, tarn.c_str());
    const Mode empty{"Empty scene (baseline)", {"--scene", "Empty"}};
    const double base = MsPerSimulatedSecond(tarn, empty, dataDir, seconds);
    const std::vector<Mode> modes{
        {"autoplay from boot", {"--autoplay"}},
        {"autoplay, test track", {"--autoplay", "--scene", "TestTrack"}},
        {"autoplay, parking", {"--autoplay", "--scene", "Parking"}},
        {"autoplay, city", {"--autoplay", "--scene", "City"}},
    };
    int failed = 0;
    for (const Mode& m : modes) {
        const double ms = MsPerSimulatedSecond(tarn, m, dataDir, seconds);
        if (ms < 0) {
            ++failed;
            continue;
        }
        const std::string figure = std::string("headless ") + m.name + ", wall ms per simulated s";
        BenchReport::Figure(figure.c_str(), ms, base);
        const std::string speed = std::string("headless ") + m.name + ", x real time (target 500)";
        BenchReport::Figure(speed.c_str(), 1000 / ms);
    }
    std::filesystem::remove_all(dataDir);
    BenchReport::PeakRss("headless game (bench process)");
    return failed ? 1 : 0;
}
