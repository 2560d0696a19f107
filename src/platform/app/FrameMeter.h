#pragma once
// The --stats readout: frames per second and milliseconds per frame (wall clock), printed as
// "stats: ..." lines on stdout once a second of wall time, and a summary when the run ends:
// frames, simulated and wall seconds, how many times faster than real time, peak memory.
#include <string>

namespace TarnEngine {

class FrameMeter {
public:
    FrameMeter();
    // After each frame; simulatedSeconds is the game's unscaled clock.
    void FrameDone(double simulatedSeconds);
    // The last full second's readout, e.g. "fps 59.8, 16.7 ms per frame (max 21.0)".
    std::string Readout() const { return _readout; }
    std::string Summary() const;
    static double PeakRssMb();  // 0 where the system does not tell

private:
    double _start = 0, _windowStart = 0;
    double _lastFrameEnd = 0;
    double _windowMaxMs = 0;
    int _windowFrames = 0;
    long long _frames = 0;
    double _simulated = 0;
    std::string _readout;
};

}  // namespace TarnEngine
