#pragma once
// A replayable list of timed player actions (--script FILE), so a tester can repeat a run:
//
//   # seconds  action   arguments
//   2.5        click    GarageCanvas/PlayButton
//   6          key      W down
//   9          key      W up
//   9.5        tap      Space
//   12         press    Canvas/Gas          (and `release PATH`)
//
// Seconds are unscaled game seconds since start; lines run in time order (ties in file order).
// Keys use SDL's scancode names ("W", "Space", "Left Shift"). A UI path missing when its time
// comes is logged and skipped; the run goes on.
#include <optional>
#include <string>
#include <vector>

namespace TarnEngine {

struct InputScriptStep {
    enum class Kind { Click, Press, Release, KeyDown, KeyUp, Tap };
    double atSeconds = 0;
    Kind kind = Kind::Click;
    std::string target;  // a UI object path, or a scancode name for keys
    int line = 0;        // in the file, for messages
    int scancode = 0;    // SDL_Scancode of key steps
};

class InputScript {
public:
    static constexpr std::size_t kMaxBytes = 1024 * 1024;  // a longer file is not a script
    // Parses the text; on a bad line returns nullopt and sets error to "FILE:LINE: what".
    static std::optional<InputScript> Parse(const std::string& text, const std::string& fileName,
                                            std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::vector<InputScriptStep>& steps() const { return _steps; }
    // Runs every step due at `now` (seconds) that has not run yet.
    void RunDue(double now);
    bool Done() const { return _next >= _steps.size(); }

private:
    std::vector<InputScriptStep> _steps;
    std::string _file;
    size_t _next = 0;
};

}  // namespace TarnEngine
