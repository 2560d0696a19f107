#pragma once
// What every bench program prints for tools/bench: one tab-separated line per figure,
//   figure <TAB> name <TAB> ours <TAB> baseline
// (baseline "-" when there is none), and its peak resident memory.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/app/FrameMeter.h"

namespace BenchReport {

inline void Figure(const char* name, double ours, double baseline) {
    std::printf("figure\t%s\t%.3f\t%.3f\n", name, ours, baseline);
}
inline void Figure(const char* name, double ours) {
    std::printf("figure\t%s\t%.3f\t-\n", name, ours);
}

// "peak RSS N MB" and its figure line, named after the program.
inline void PeakRss(const char* program) {
    const double mb = TarnEngine::FrameMeter::PeakRssMb();
    std::printf("peak RSS %.1f MB\n", mb);
    char name[128];
    std::snprintf(name, sizeof name, "%s peak RSS, MB", program);
    Figure(name, mb);
}

}  // namespace BenchReport
