// Windowed peak memory: `tarn --scene NAME --window WxH --until SECONDS` under SDL's offscreen driver
// (Mesa llvmpipe when there is no GPU) for the scenes a player spends the most time in, at a desktop
// size and at a phone size (with touch controls). The figure is the child's peak resident memory
// (wait4, as `/usr/bin/time -v` reports it), best of the runs, against the 200 MB budget. Arguments
// after `--` go to every run, e.g. `-- --msaa 4` to see what one setting costs.
//   bench_window_memory [tarn-binary] [--runs N] [--until SECONDS] [--scenes A,B] [-- ARGS...]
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

constexpr double kBudgetMb = 200;

struct Size {
    const char* name;
    const char* window;
    bool touch;
};
constexpr Size kSizes[] = {{"1280x720", "1280x720", false}, {"2400x1080 touch", "2400x1080", true}};

struct Peak {
    double bestMb = -1, worstMb = 0;  // -1: every run failed
};

Peak Measure(const std::string& tarn, const std::string& scene, const Size& size, const std::string& until,
             const std::vector<std::string>& extra, const std::string& dataDir, int runs) {
    Peak p;
    for (int i = 0; i < runs; ++i) {
        std::filesystem::remove_all(dataDir);
        std::vector<std::string> args{"--consent", "accept",   "--data-dir", dataDir,   "--scene",
                                      scene,       "--window", size.window,  "--until", until};
        if (size.touch) args.push_back("--touch");
        args.insert(args.end(), extra.begin(), extra.end());
        const TarnRun::Outcome o = TarnRun::Run(tarn, args);
        if (o.exitCode != 0) {
            std::fprintf(stderr, "%s at %s: tarn exited %d\n%s\n", scene.c_str(), size.name, o.exitCode,
                         o.output.c_str());
            continue;
        }
        p.bestMb = p.bestMb < 0 ? o.peakRssMb : std::min(p.bestMb, o.peakRssMb);
        p.worstMb = std::max(p.worstMb, o.peakRssMb);
    }
    return p;
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: bench_window_memory [tarn-binary] [--runs N] [--until SECONDS] [--scenes A,B] "
                 "[-- ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string tarn = TARN_BINARY;
    int runs = 3;
    std::string until = "5";
    std::vector<std::string> scenes{"Garage", "Parking", "TestTrack"};
    std::vector<std::string> extra;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            extra.assign(argv + i + 1, argv + argc);
            break;
        }
        if (a == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            if (runs < 1 || runs > 50) {
                std::fprintf(stderr, "--runs: '%s' is not a run count from 1 to 50\n", argv[i]);
                return 2;
            }
        } else if (a == "--until" && i + 1 < argc) {
            until = argv[++i];
            const double s = std::atof(until.c_str());
            if (!(s > 0 && s <= 600)) {
                std::fprintf(stderr, "--until: '%s' is not a number of seconds from 0 to 600\n",
                             until.c_str());
                return 2;
            }
        } else if (a == "--scenes" && i + 1 < argc) {
            scenes = SplitCommas(argv[++i]);
            if (scenes.empty()) return Usage();
        } else if (!a.empty() && a[0] != '-') {
            tarn = a;
        } else {
            return Usage();
        }
    }
    // No display on servers: the offscreen driver still renders every frame on the CPU. A display
    // the caller chose is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("tarn-bench-window-" + std::to_string(getpid()))).string();
    std::string extraText;
    for (const std::string& e : extra) extraText += " " + e;
    std::printf("windowed peak RSS, %s s of each scene, best of %d runs (%s%s), budget %.0f MB\n",
                until.c_str(), runs, tarn.c_str(), extraText.c_str(), kBudgetMb);
    std::printf("%-12s %-16s %9s %9s\n", "scene", "size", "best MB", "worst MB");
    std::fflush(stdout);
    int failed = 0;
    for (const std::string& scene : scenes)
        for (const Size& size : kSizes) {
            const Peak p = Measure(tarn, scene, size, until, extra, dataDir, runs);
            if (p.bestMb < 0) {
                ++failed;
                continue;
            }
            std::printf("%-12s %-16s %9.1f %9.1f\n", scene.c_str(), size.name, p.bestMb, p.worstMb);
            const std::string figure = "windowed " + scene + " " + size.name + " peak RSS, MB";
            BenchReport::Figure(figure.c_str(), p.bestMb, kBudgetMb);
            std::fflush(stdout);  // a run takes a while: each line as soon as it is measured
        }
    std::filesystem::remove_all(dataDir);
    return failed ? 1 : 0;
}
