#pragma once
// What every bench program prints for tools/bench: one tab-separated line per figure,
//   figure <TAB> name <TAB> ours <TAB> baseline
// (baseline "-" when there is none), and its peak resident memory.
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace BenchReport {

inline void Figure(const char* name, double ours, double baseline) {
    std::printf("figure\t%s\t%.3f\t%.3f\n", name, ours, baseline);
}
inline void Figure(const char* name, double ours) { std::printf("figure\t%s\t%.3f\t-\n", name, ours); }

// Peak resident memory of this process, MB, from /proc (0 where unavailable).
inline double PeakRssMb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(f);
    return kb / 1024;
}

// "peak RSS N MB" and its figure line, named after the program.
inline void PeakRss(const char* program) {
    const double mb = PeakRssMb();
    std::printf("peak RSS %.1f MB\n", mb);
    char name[128];
    std::snprintf(name, sizeof name, "%s peak RSS, MB", program);
    Figure(name, mb);
}

}  // namespace BenchReport
