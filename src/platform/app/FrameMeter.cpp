/*
 * Measures frame times and keeps two sets of totals, one for the whole run and one for the current
 * window of at least a second. FrameDone feeds both; when a window closes it prints and stores the
 * readout and resets the window's totals alone. Summary reads the run's totals and can be asked
 * for at any moment.
 */
#include "platform/app/FrameMeter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

namespace TarnEngine {
namespace {
double WallSeconds() {
    using namespace std::chrono;
    // The steady clock is not moved by changes to the system time, so differences never go
    // negative.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
template <typename... Numbers>
std::string Printf(const char* format, Numbers... n) {
    char text[160];
    std::snprintf(text, sizeof text, format, static_cast<double>(n)...);
    return text;
}
}  // namespace

FrameMeter::FrameMeter() : _start(WallSeconds()), _windowStart(_start), _lastFrameEnd(_start) {}

void FrameMeter::FrameDone(double simulatedSeconds) {
    const double now = WallSeconds();
    _windowMaxMs = std::max(_windowMaxMs, (now - _lastFrameEnd) * 1000);
    _lastFrameEnd = now;
    ++_frames;
    ++_windowFrames;
    _simulated = simulatedSeconds;
    const double span = now - _windowStart;
    // With 60 frames in 1.005 s the window closes and reads 59.7 fps and 16.75 ms per frame.
    if (span < 1.0) return;
    _readout = Printf("fps %.1f, %.2f ms per frame (max %.2f)", _windowFrames / span,
                      span * 1000 / _windowFrames, _windowMaxMs);
    std::printf("stats: %s\n", _readout.c_str());
    std::fflush(stdout);
    _windowStart = now;
    _windowFrames = 0;
    _windowMaxMs = 0;
}

std::string FrameMeter::Summary() const {
    // The floor keeps the speed ratio finite when no measurable time has passed.
    const double wall = std::max(WallSeconds() - _start, 1e-9);
    return "frames " + std::to_string(_frames) +
           Printf(", simulated %.2f s, wall %.3f s, %.1f x real time", _simulated, wall, _simulated / wall) +
           Printf(", %.3f ms per frame, peak RSS %.1f MB", _frames ? wall * 1000 / _frames : 0.0,
                  PeakRssMb());
}

double FrameMeter::PeakRssMb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    // Linux reports VmHWM, the peak resident size, in kB; atof skips the leading blanks and stops
    // at the unit.
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(f);
    return kb / 1024;
}

}  // namespace TarnEngine
