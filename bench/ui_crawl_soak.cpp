// The UI crawl, long: every scene (or one), pressed at random for a simulated minute each (or
// --seconds), with a seed to repeat a run. Prints the presses and the scenes each crawl led
// to; exits 1 when an error was logged, naming it with the last presses.
//   bench_ui_crawl_soak [--seed N] [--seconds S] [--scene NAME]
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/app/HeadlessHarness.h"
#include "platform/app/UiCrawler.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

using namespace TarnEngine;

int main(int argc, char** argv) {
    unsigned seed = 1;
    double seconds = 60;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (a == "--seconds")
            seconds = std::strtod(argv[i + 1], nullptr);
        else if (a == "--scene")
            only = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    std::vector<std::string> scenes;
    {
        HeadlessHarness probe;
        scenes = probe.runtime().SceneNames();
    }
    if (!only.empty()) scenes = {only};
    int failures = 0;
    std::printf("ui crawl: seed %u, %.0f s per scene\n", seed, seconds);
    for (const std::string& scene : scenes) {
        AppOptions options;
        options.consent = "accept";
        HeadlessHarness h(options);
        h.LoadScene(scene);
        UiCrawler crawler(h.runtime(), seed);
        std::vector<std::string> trail;
        std::set<std::string> reached;
        for (double t = 0; t < seconds && h.logs().Errors().empty(); t += 0.25) {
            const std::string path = crawler.Step();
            if (!path.empty()) trail.push_back(h.runtime().ActiveScene().name() + ": " + path);
            h.RunFor(0.25);
            reached.insert(h.runtime().ActiveScene().name());
        }
        Time::SetTimeScale(1);
        std::string where;
        for (const std::string& r : reached) where += " " + r;
        std::printf("%-20s presses %4d  scenes reached:%s\n", scene.c_str(), crawler.Presses(),
                    where.c_str());
        if (!h.logs().Errors().empty()) {
            ++failures;
            std::printf("  ERROR %s\n", h.logs().Errors()[0].c_str());
            for (size_t i = trail.size() > 8 ? trail.size() - 8 : 0; i < trail.size(); ++i)
                std::printf("  after %s\n", trail[i].c_str());
        }
    }
    std::printf("ui crawl: %d of %zu scenes logged an error\n", failures, scenes.size());
    return failures ? 1 : 0;
}
