#pragma once
// Everything the command line can set. Defaults are what `tarn` with no option does.
#include <optional>
#include <string>
#include <vector>

namespace TarnEngine {

struct ScreenshotRequest {
    double atSeconds = 0;  // real (unscaled) seconds since start
    std::string file;
};

struct AppOptions {
    bool headless = false;
    std::string dataDir;    // resolved: --data-dir, $TARN_DATA_DIR, $XDG_DATA_HOME/tarn, ~/.local/share/tarn
    std::string assetsDir;  // resolved: --assets, $TARN_ASSETS_DIR, the source tree's assets/
    unsigned seed = 1;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool touch = false;
    std::string consent;         // "", "accept", "decline", "unavailable"
    std::string ads = "fill";    // "fill" | "no-fill"
    std::string network = "up";  // "up" | "down"
    std::string scene;           // start scene; empty: the game's first scene
    bool autoplay = false;
    std::string autoplayPause;  // "", "resume", "restart", "leave": what the bot does from the pause menu
    int autoplayLevels = 0;     // > 0: the bot holds on the result window of that many-th level
    std::string script;
    std::optional<double> until;  // quit after this many seconds
    std::vector<ScreenshotRequest> screenshots;
    int msaa = -1;                 // multisample level asked of the window: 0, 2, 4 or 8; -1 by renderer
    bool stats = false;            // print fps and ms per frame, and a summary at the end
    bool simulatedClock = false;   // fixed 1/60 s frames (headless, no display, or a --script)
    bool paceToWallClock = false;  // simulated frames shown no faster than real time (a --script in a window)
    bool loadFirstScene = true;    // test harnesses load their own scene
    // Wall clock of the run: --clock, else $TARN_CLOCK ("2027-01-01T10:00:00Z"). Unset: the
    // system clock. A text that does not read as one sets clockError and leaves the clock alone.
    std::optional<long long> clockStart;  // UTC seconds since 1970
    std::string clockError;

    // Support tool: `tarn prefs ...`
    bool prefsTool = false;
    std::vector<std::string> prefsArgs;
};

}  // namespace TarnEngine
