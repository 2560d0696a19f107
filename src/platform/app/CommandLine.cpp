/*
 * Turns argv and a few environment variables into a filled AppOptions, or into an exit code when
 * the run must stop. ParseCommandLine lets CLI11 bind the simple options straight into the struct,
 * then checks by hand the texts CLI11 cannot judge (window size, times, screenshots), and last
 * derives the clock, the folders and the frame pacing from what was gathered. The Resolve
 * functions work on their own too and share one precedence: explicit value, then environment, then
 * a default. When ParseCommandLine returns false the options may be partly filled, so the caller
 * should look at the exit code alone.
 */
#include "platform/app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/app/InputScript.h"
#include "platform/core/Format.h"
#include "platform/core/WallClock.h"

namespace TarnEngine {
namespace fs = std::filesystem;

// A variable that is set but empty counts as unset, hence the second half of each test. With
// XDG_DATA_HOME=/x the result is /x/tarn. When none of the three variables helps, the relative
// name tarn-data makes the folder depend on the working directory. The folder is neither created
// nor checked here.
std::string ResolveDataDir(const std::string& explicitDir) {
    if (!explicitDir.empty()) return explicitDir;
    if (const char* d = std::getenv("TARN_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return (fs::path(x) / "tarn").string();
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local/share/tarn").string();
    return "tarn-data";
}

std::string ResolveAssetsDir(const std::string& explicitDir) {
    if (!explicitDir.empty()) return explicitDir;
    if (const char* d = std::getenv("TARN_ASSETS_DIR"); d && *d) return d;
#ifdef TARN_DEFAULT_ASSETS
    std::error_code ec;
    // The folder compiled in may not exist on the machine that runs the program, so it is tested
    // before use. The error_code overload reports a failed test as false instead of throwing, and
    // the search falls through to the relative folder.
    if (fs::is_directory(TARN_DEFAULT_ASSETS, ec)) return TARN_DEFAULT_ASSETS;
#endif
    return "assets";
}

namespace {

// Returns false so that a caller can print, set the code and leave in one `return Fail(...)`.
bool Fail(const std::string& message, int& exitCode) {
    std::cerr << "tarn: " << message << "\n";
    exitCode = 2;
    return false;
}

// "1280x720" splits at index 4 into 1280 and 720. The sizes are written before the range test, so
// "100x720" is refused with w already changed to 100; callers must not use w and h after false.
bool ParseWindow(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    return w >= 160 && h >= 120 && w <= 16384 && h <= 16384;
}

}  // namespace

// A given --clock decides alone: when its text is bad, TARN_CLOCK is not tried as a second choice.
// The source name is carried along so that the message names the setting the user has to correct.
void ResolveClock(bool given, const std::string& text, AppOptions& o) {
    std::string source = "--clock";
    std::string value = text;
    if (!given) {
        const char* env = std::getenv("TARN_CLOCK");
        // With neither setting present, both clockStart and clockError stay untouched, which means
        // the system clock and no complaint.
        if (!env || !*env) return;
        source = "TARN_CLOCK";
        value = env;
    }
    if (auto t = WallClock::ParseUtc(value)) {
        o.clockStart = *t;
        return;
    }
    o.clockError = source + " expects a UTC time like 2027-01-01T10:00:00Z, got '" + value +
                   "'; the system clock is used";
}

bool ParseCommandLine(int argc, char** argv, AppOptions& o, int& exitCode) {
    CLI::App app{"Tarn: a car-driving game. Without options it starts the game in a window."};
    app.set_help_flag("-h,--help", "Show this help and exit");
    // These values need more than a type check, so CLI11 stores them as plain text and they are
    // parsed after it has finished.
    std::string dataDir, assetsDir, window, untilText, clockText;
    std::vector<std::string> shots;
    app.add_flag("--headless", o.headless, "Simulated clock, no window, no GL context, no sound");
    app.add_option("--data-dir", dataDir, "Where the player's data lives");
    app.add_option("--assets", assetsDir, "Content folder");
    app.add_option("--seed", o.seed, "Seed of every random choice");
    app.add_option("--window", window, "Window size WxH, default 1280x720");
    app.add_flag("--touch", o.touch, "Phone-style on-screen controls");
    app.add_option("--consent", o.consent, "Force the consent answer")
        ->check(CLI::IsMember({"accept", "decline", "unavailable"}));
    app.add_option("--ads", o.ads, "Whether the test ad network fills")
        ->check(CLI::IsMember({"fill", "no-fill"}));
    app.add_option("--network", o.network, "Whether the connectivity check succeeds")
        ->check(CLI::IsMember({"up", "down"}));
    app.add_option("--scene", o.scene, "Start in the named scene");
    app.add_flag("--autoplay", o.autoplay, "Let the bot play and report each step on stdout");
    app.add_option("--autoplay-pause", o.autoplayPause,
                   "The bot opens the pause menu in its first level and answers: resume, restart or leave")
        ->check(CLI::IsMember({"resume", "restart", "leave"}));
    app.add_option("--autoplay-levels", o.autoplayLevels,
                   "The bot stops on the result window of its N-th level, without claiming")
        ->check(CLI::PositiveNumber);
    // The option handle is kept because the bound string alone cannot tell `--script ""` from no
    // --script at all; count() can.
    CLI::Option* scriptOption =
        app.add_option("--script", o.script, "Replay timed UI clicks and inputs from FILE");
    CLI::Option* untilOption = app.add_option("--until", untilText, "Quit after this many seconds");
    app.add_option("--msaa", o.msaa,
                   "Multisample anti-aliasing level: 0 (off), 2, 4 or 8 (default: 4 on a GPU, off on a "
                   "software rasteriser)")
        ->check(CLI::IsMember({0, 2, 4, 8}));
    app.add_flag("--stats", o.stats, "Print fps and ms per frame every second, and a summary at the end");
    CLI::Option* clockOption = app.add_option(
        "--clock", clockText, "Start the wall clock at this UTC time, e.g. 2027-01-01T10:00:00Z");
    app.add_option("--screenshot", shots, "SECONDS:FILE, save a PNG of the frame at that time (repeatable)");
    CLI::App* prefs = app.add_subcommand("prefs",
                                         "Read and edit the preference store: dump | get KEY | "
                                         "set KEY int|float|string VALUE | delete KEY");
    // Parsing stops at the first word the subcommand does not know, and that word and the rest are
    // left for remaining(). A value such as -5 therefore reaches the tool instead of being read as
    // an option.
    prefs->prefix_command();

    try {
        // CallForHelp derives from ParseError, so its handler has to come first; in the other
        // order --help would end as an error with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << app.help();
        exitCode = 0;
        return false;
    } catch (const CLI::ParseError& e) {
        return Fail(e.what(), exitCode);
    }

    if (prefs->parsed()) {
        o.prefsTool = true;
        o.prefsArgs = prefs->remaining();
    }
    if (!window.empty() && !ParseWindow(window, o.windowWidth, o.windowHeight))
        return Fail("--window expects WxH between 160x120 and 16384x16384, got '" + window + "'", exitCode);
    // Testing the count rather than the text means an empty value is still judged, not mistaken
    // for a missing option. The isfinite test also refuses NaN, which `u < 0` lets through.
    if (untilOption->count() > 0) {
        double u = 0;
        if (!ParseInvariant(untilText, u) || u < 0 || !std::isfinite(u))
            return Fail("--until expects a number of seconds >= 0, got '" + untilText + "'", exitCode);
        o.until = u;
    }
    for (const std::string& s : shots) {
        // The split is at the first colon, so the file name may contain more of them:
        // "2.5:out/a:b.png" gives 2.5 and "out/a:b.png". The last condition refuses "3:", which
        // has no file name.
        size_t colon = s.find(':');
        double at = 0;
        if (colon == std::string::npos || !ParseInvariant(s.substr(0, colon), at) || at < 0 ||
            colon + 1 >= s.size())
            return Fail("--screenshot expects SECONDS:FILE, got '" + s + "'", exitCode);
        o.screenshots.push_back({at, s.substr(colon + 1)});
    }
    if (o.headless && !o.screenshots.empty())
        return Fail(
            "--screenshot needs a rendered frame; drop --headless (use SDL_VIDEODRIVER=offscreen "
            "without a display)",
            exitCode);
    if (scriptOption->count() > 0 && o.script.empty())
        return Fail("--script expects a file name, got ''", exitCode);
    // A trial parse: the result is dropped and only the path stays in the options. A bad line thus
    // ends the run here with exit code 2, rather than once the game is going.
    if (!o.script.empty()) {
        std::string error;
        if (!InputScript::Load(o.script, error)) return Fail("--script: " + error, exitCode);
    }
    ResolveClock(clockOption->count() > 0, clockText, o);
    o.dataDir = ResolveDataDir(dataDir);
    o.assetsDir = ResolveAssetsDir(assetsDir);
    std::error_code assetsError;  // a name the system refuses (too long, say) is not found either
    // The preference tool does not need the game's content, so a missing content folder must not
    // stop it.
    if (!o.prefsTool && !fs::is_directory(o.assetsDir, assetsError))
        return Fail("content folder not found: '" + o.assetsDir + "'" +
                        (assetsError ? " (" + assetsError.message() + ")" : "") + " (set --assets)",
                    exitCode);
    // SDL's offscreen driver renders without a display, so nobody watches the frames. It is
    // treated like headless for the clock, and real-time pacing would only slow it down.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool offscreen = driver && std::string(driver) == "offscreen";
    // A script replays the same frames wherever it runs: its steps, the fixed physics steps and
    // the per-frame input polling then fall on the same game times headless and in a window,
    // so the run is the same; on a display the frames are paced to the wall clock.
    o.simulatedClock = o.headless || offscreen || !o.script.empty();
    // A script in a window sets both flags; a script with --headless sets only simulatedClock; a
    // plain windowed run sets neither and follows the real clock.
    o.paceToWallClock = !o.headless && !offscreen && !o.script.empty();
    return true;
}

}  // namespace TarnEngine
