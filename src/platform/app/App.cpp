#include "platform/app/App.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "platform/app/CommandLine.h"
#include "platform/app/FrameMeter.h"
#include "platform/app/InputScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneCatalog.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsTool.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/tween/TweenSystem.h"

namespace TarnEngine {
namespace fs = std::filesystem;
namespace {
App* g_app = nullptr;
std::vector<App::StartHook>& StartHooks() {
    static std::vector<App::StartHook> hooks;
    return hooks;
}
double RealSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

bool App::AddStartHook(StartHook hook) {
    StartHooks().push_back(std::move(hook));
    return true;
}

App* App::Current() {
    return g_app;
}

App::App(AppOptions options) : _options(std::move(options)) {
    g_app = this;
}

App::~App() {
    _runtime.reset();  // components go first, then the systems they talk to
    _systems.clear();
    PlayerPrefs::Use(nullptr);
    _prefs.reset();
    Log::SetFile("");
    if (g_app == this) g_app = nullptr;
}

bool App::Start() {
    // A data directory that cannot be made (a file of that name, no rights) costs the saves,
    // not the game: it plays from memory and the store reports why, on screen too.
    std::error_code ec;
    fs::create_directories(_options.dataDir, ec);
    std::error_code dirError;
    if (ec || !fs::is_directory(_options.dataDir, dirError)) {
        const std::string why = ec ? ec.message() : "it is not a directory";
        Log::Error("Cannot use the data directory '" + _options.dataDir + "' (" + why +
                   "): the game plays on, but nothing is saved and no log file is written (set --data-dir)");
    } else {
        Log::SetFile((fs::path(_options.dataDir) / "tarn.log").string());
    }
    Application::SetDataPath(_options.dataDir);
    Application::SetAssetsPath(_options.assetsDir);
    Application::SetHeadless(_options.headless);
    Application::SetTouchInput(_options.touch);
    Application::SetSeed(_options.seed);
    Random::InitState(_options.seed);
    Screen::SetSize(_options.windowWidth, _options.windowHeight);

    _prefs = std::make_unique<PreferenceStore>();
    _prefs->Open(_options.dataDir);  // logs and falls back to memory on failure
    PlayerPrefs::Use(_prefs.get());

    _runtime = std::make_unique<Runtime>();  // restarts the frame clock
    // The wall clock of reward timers: as asked, else, on a simulated clock, the system time
    // at start moving on with the simulated frames (waits and the wall clock then agree).
    if (!_options.clockError.empty()) Log::Warning(_options.clockError);
    if (_options.clockStart) {
        WallClock::StartAt(*_options.clockStart);
        Log::Info("Wall clock starts at " + WallClock::FormatUtc(*_options.clockStart));
    } else if (_options.simulatedClock) {
        WallClock::StartAt(WallClock::SystemNow());
    } else {
        WallClock::UseSystem();
    }
    CreateSystems();
    SceneCatalog::RegisterAll(*_runtime);
    for (auto& hook : StartHooks()) hook(*this);

    std::string first = _options.loadFirstScene ? FirstScene() : "";
    if (!first.empty()) {
        if (!_runtime->HasScene(first)) {
            std::string names;
            for (auto& n : _runtime->SceneNames()) names += (names.empty() ? "" : ", ") + n;
            Log::Error("Unknown scene '" + first + "'; known scenes: " + names);
            return false;
        }
        _runtime->LoadSceneNow(first);
    }
    if (!_options.script.empty()) {
        std::string error;
        auto script = InputScript::Load(_options.script, error);
        if (!script) {
            Log::Error("--script: " + error);
            return false;
        }
        auto shared = std::make_shared<InputScript>(std::move(*script));
        afterFrame.push_back([shared] { shared->RunDue(Time::unscaledTime()); });
    }
    if (_options.stats) {
        _stats = std::make_shared<FrameMeter>();
        auto stats = _stats;
        afterFrame.push_back([stats] { stats->FrameDone(Time::unscaledTime()); });
        // On screen too when something is drawn: the last second's readout in the top-left
        // corner, over every scene.
        if (_render) {
            Canvas* canvas = UiFactory::CreateCanvas("StatsOverlay", 1000);
            DontDestroyOnLoad(canvas->gameObject());
            Image* backdrop = UiFactory::CreatePanel("Backdrop", canvas->gameObject(), {0, 1}, {6, -4},
                                                     {560, 34}, Color(0, 0, 0, 0.6f), 8);
            backdrop->raycastTarget = false;
            Text* label = UiFactory::CreateText("Readout", backdrop->gameObject(), "fps --", 22,
                                                Color(1, 1, 0.6f, 1), TextAnchor::MiddleLeft);
            label->gameObject()->GetComponent<RectTransform>()->Stretch(8);
            label->raycastTarget = false;
            Ref<Text> shown(label);
            afterFrame.push_back([stats, shown] {
                if (shown && !stats->Readout().empty()) shown->text = stats->Readout();
            });
        }
    }
    _lastRealTime = RealSeconds();
    _started = true;
    return true;
}

std::string App::FirstScene() const {
    if (!_options.scene.empty()) return _options.scene;
    for (const char* candidate : {"GameInitializer", "Garage", "Showroom"})
        if (_runtime->HasScene(candidate)) return candidate;
    return "";
}

void App::CreateSystems() {
    // Priorities order the systems inside each phase: input is polled before the UI reads
    // pointers; the UI adds its overlay before the renderer draws the frame.
    auto add = [&](std::unique_ptr<EngineSystem> s, int priority) {
        _runtime->AddSystem(s.get(), priority);
        _systems.push_back(std::move(s));
    };
    auto input = std::make_unique<InputSystem>();
    InputSystem* inputRaw = input.get();
    add(std::move(input), -10);
    add(std::make_unique<PhysicsSystem>(), 0);
    add(std::make_unique<TweenSystem>(), 0);
    add(std::make_unique<UiSystem>(), 5);
    if (auto audio = AudioSystem::Create(!_options.headless)) add(std::move(audio), 10);
    if (!_options.headless) {
        inputRaw->OpenDevices();
        auto render =
            RenderSystem::Create(_options.windowWidth, _options.windowHeight, "Tarn", _options.msaa);
        if (!render) {
            Log::Error("No window could be opened; running without rendering (use --headless for tests)");
        } else {
            RenderSystem* r = render.get();
            _render = r;
            inputRaw->OnSdlEvent.Subscribe([r](const SDL_Event& e) { r->window().HandleEvent(e); });
            add(std::move(render), 100);
        }
        Runtime* rt = _runtime.get();
        inputRaw->OnQuitRequested.Subscribe([rt] { rt->Quit(); });
    }
}

void App::Step() {
    double dt = kSimulatedDelta;
    if (!_options.simulatedClock) {
        double now = RealSeconds();
        dt = now - _lastRealTime;
        _lastRealTime = now;
    }
    _runtime->Frame(dt);
    if (!_options.simulatedClock && Application::targetFrameRate() > 0) {
        // Held to the target rate: the rest of the frame's budget is slept away.
        const double left = 1.0 / Application::targetFrameRate() - (RealSeconds() - _lastRealTime);
        if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
    if (_options.paceToWallClock) {
        // No faster than real time; a slower machine plays the same frames more slowly.
        const double ahead = Time::unscaledTime() - (RealSeconds() - _lastRealTime);
        if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
    }
    TakeDueScreenshots();
    for (auto& f : afterFrame) f();
}

void App::TakeDueScreenshots() {
    // Asked for at the end of the frame that reached the time; the next rendered frame is saved.
    while (_render && _nextShot < _options.screenshots.size() &&
           Time::unscaledTime() >= _options.screenshots[_nextShot].atSeconds - 1e-9) {
        _render->RequestScreenshot(_options.screenshots[_nextShot].file);
        ++_nextShot;
    }
}

bool App::Finished() const {
    if (!_runtime) return true;
    if (_runtime->QuitRequested()) return true;
    return _options.until && Time::unscaledTime() >= *_options.until - 1e-9;
}

int App::Run() {
    if (!_started && !Start()) return 1;
    while (!Finished()) Step();
    // One more frame writes a screenshot asked for at the very end.
    if (_render && _render->screenshotPending()) Step();
    if (!_runtime->QuitRequested()) _runtime->Quit();
    if (_stats) {
        std::printf("stats: %s\n", _stats->Summary().c_str());
        std::fflush(stdout);
    }
    for (const auto& shot : _options.screenshots)
        if (std::error_code ec; !std::filesystem::exists(shot.file, ec)) {
            Log::Error("Screenshot " + shot.file + " was not written (the run ended before " +
                       std::to_string(shot.atSeconds) + " s, or nothing was rendered)");
            return 1;
        }
    return 0;
}

int RunApp(int argc, char** argv) {
    AppOptions options;
    int exitCode = 0;
    if (!ParseCommandLine(argc, argv, options, exitCode)) return exitCode;
    if (options.prefsTool) {
        Log::SetQuiet(true);
        return RunPrefsTool(options.dataDir, options.prefsArgs, std::cout, std::cerr);
    }
    Log::SetConsoleLevel(options.headless ? LogLevel::Warning : LogLevel::Info);
    App app(std::move(options));
    if (!app.Start()) return 2;
    return app.Run();
}

}  // namespace TarnEngine
