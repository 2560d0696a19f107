#pragma once
// Headless app for scene tests: the real app on the simulated clock, with no window, in a
// private data directory (removed afterwards unless one was given), and every log captured.
//
//   HeadlessHarness h;
//   h.LoadScene("Garage");
//   h.RunFor(2.0);
//   EXPECT_TRUE(h.RunUntil([&] { return h.runtime().ActiveScene().name() == "Levels"; }, 30));
#include <functional>
#include <memory>
#include <string>

#include "platform/app/App.h"
#include "platform/core/Log.h"

namespace TarnEngine {

class HeadlessHarness {
public:
    explicit HeadlessHarness(AppOptions options = {});
    ~HeadlessHarness();

    App& app() { return *_app; }
    Runtime& runtime();
    const LogCapture& logs() const { return *_logs; }
    const std::string& dataDir() const { return _dataDir; }

    void LoadScene(const std::string& name);  // builds and activates it now
    void RunFrames(int frames);
    void RunFor(double seconds);  // simulated real seconds (time scale aside)
    // Frames until pred holds; false when timeoutSeconds of simulated time pass first.
    bool RunUntil(const std::function<bool()>& pred, double timeoutSeconds);

private:
    std::unique_ptr<LogCapture> _logs;
    std::unique_ptr<App> _app;
    std::string _dataDir;
    bool _ownsDataDir = false;
};

}  // namespace TarnEngine
