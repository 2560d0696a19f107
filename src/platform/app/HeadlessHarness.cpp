/*
 * Builds an App for tests on the simulated clock and lets a test load scenes and advance time. The
 * run methods all move the game through App::Step and turn seconds into frames of 1/60 s. The
 * harness owns the app and, when it made one, the data folder.
 */
#include "platform/app/HeadlessHarness.h"

#include <filesystem>
#include <random>

#include "platform/app/CommandLine.h"
#include "platform/core/Runtime.h"

namespace TarnEngine {
namespace fs = std::filesystem;

HeadlessHarness::HeadlessHarness(AppOptions options) : _logs(std::make_unique<LogCapture>()) {
    options.headless = true;
    options.simulatedClock = true;
    if (options.dataDir.empty()) {
        std::random_device rd;
        fs::path p =
            fs::temp_directory_path() / ("tarn-harness-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(p);
        options.dataDir = p.string();
        // Set only for a folder made here, so the destructor leaves a caller's folder alone.
        _ownsDataDir = true;
    }
    if (options.assetsDir.empty()) options.assetsDir = ResolveAssetsDir("");
    if (options.scene.empty()) options.loadFirstScene = false;
    _dataDir = options.dataDir;
    Log::SetConsoleLevel(LogLevel::Error);
    _app = std::make_unique<App>(std::move(options));
    _app->Start();
}

HeadlessHarness::~HeadlessHarness() {
    // The app goes first, so that nothing it does while closing happens in a folder already
    // removed.
    _app.reset();
    if (_ownsDataDir) {
        std::error_code ec;
        fs::remove_all(_dataDir, ec);
    }
}

Runtime& HeadlessHarness::runtime() {
    return _app->runtime();
}

void HeadlessHarness::LoadScene(const std::string& name) {
    runtime().LoadSceneNow(name);
}

void HeadlessHarness::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) _app->Step();
}

void HeadlessHarness::RunFor(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.25 s gives 15. Plain truncation could lose a frame
    // when the quotient lands just under a whole number.
    int frames = static_cast<int>(seconds / App::kSimulatedDelta + 0.5);
    RunFrames(frames);
}

bool HeadlessHarness::RunUntil(const std::function<bool()>& pred, double timeoutSeconds) {
    int maxFrames = static_cast<int>(timeoutSeconds / App::kSimulatedDelta + 0.5);
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        _app->Step();
    }
    // Tests the state left by the last step; with a timeout of 0 this is the one test made.
    return pred();
}

}  // namespace TarnEngine
