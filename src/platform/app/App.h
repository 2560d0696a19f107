#pragma once
// The application: resolves folders, opens the player's data, creates the runtime and the
// engine systems, starts the first scene and runs the frame loop on the real or simulated clock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/AppOptions.h"

namespace TarnEngine {

class Runtime;
class PreferenceStore;
class EngineSystem;
class RenderSystem;
class FrameMeter;

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens data, creates runtime and systems, runs start hooks and loads the first scene.
    // False (with a message logged) when the run cannot start.
    bool Start();
    // One frame: the simulated fixed delta (1/60 s) or the real elapsed time.
    void Step();
    // Frames until the game quits or --until is reached; returns the exit code.
    int Run();
    bool Finished() const;

    Runtime& runtime() { return *_runtime; }
    const AppOptions& options() const { return _options; }
    PreferenceStore* prefs() { return _prefs.get(); }
    static App* Current();

    // Simulated frame length, seconds.
    static constexpr double kSimulatedDelta = 1.0 / 60.0;

    // Game code registers start hooks (analytics providers, the autoplay bot) at static-init
    // time; they run after the systems exist and before the first scene loads.
    using StartHook = std::function<void(App&)>;
    static bool AddStartHook(StartHook hook);
    // Called every frame after Step's frame (the app's own features: screenshots, --until).
    std::vector<std::function<void()>> afterFrame;

private:
    void CreateSystems();
    std::string FirstScene() const;
    void TakeDueScreenshots();

    AppOptions _options;
    std::unique_ptr<PreferenceStore> _prefs;
    std::unique_ptr<Runtime> _runtime;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    RenderSystem* _render = nullptr;     // null headless or without a display
    std::shared_ptr<FrameMeter> _stats;  // --stats
    size_t _nextShot = 0;
    double _lastRealTime = 0;
    bool _started = false;
};

// Parses the command line and runs the game or a support tool; returns the exit code.
int RunApp(int argc, char** argv);

}  // namespace TarnEngine

#define TARN_APP_CONCAT2(a, b) a##b
#define TARN_APP_CONCAT(a, b) TARN_APP_CONCAT2(a, b)
#define TARN_APP_START_HOOK(fn) \
    static const bool TARN_APP_CONCAT(tarnStartHook_, __LINE__) = ::TarnEngine::App::AddStartHook(fn)
