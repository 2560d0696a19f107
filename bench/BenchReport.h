#pragma once
// What every bench program prints for tools/bench: one tab-separated line per figure,
//   figure <TAB> name <TAB> ours <TAB> baseline
// (baseline "-" when there is none), and its peak resident memory.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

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

// The one numeric option a bench program takes ("--flag N"), and a word without a leading dash
// as its positional argument when `positional` is given. `ok` accepts the value; otherwise
// "--flag: 'TEXT' is not NOT_WHAT" is printed. False (exit code 2) after any message.
template <class T, class Ok>
bool ParseOneOption(int argc, char** argv, const char* flag, T& value, Ok ok, const char* notWhat,
                    const char* usage, std::string* positional = nullptr) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == flag && i + 1 < argc) {
            if constexpr (std::is_integral_v<T>)
                value = static_cast<T>(std::atoi(argv[++i]));
            else
                value = static_cast<T>(std::atof(argv[++i]));
            if (!ok(value)) {
                std::fprintf(stderr, "%s: '%s' is not %s\n", flag, argv[i], notWhat);
                return false;
            }
        } else if (positional && !a.empty() && a[0] != '-') {
            *positional = a;
        } else {
            std::fprintf(stderr, "usage: %s\n", usage);
            return false;
        }
    }
    return true;
}

}  // namespace BenchReport
