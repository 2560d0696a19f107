#pragma once
// A runtime, a temporary data directory, fresh local analytics providers and a recorder; the
// product sink is created on demand. Preferences start empty, the level is Career level 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AmplitudeService.h"
#include "flow/LevelUtils.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/AnalyticsProviders.h"
#include "platform/sdk/AnalyticsRecorder.h"
#include "support/TestSupport.h"

namespace TarnTest {

class AnalyticsFixture : public ::testing::Test {
protected:
    AnalyticsFixture() {
        TarnEngine::Application::SetDataPath(dir.str());
        TarnEngine::Application::SetAssetsPath(TARN_SOURCE_DIR "/assets");
        TarnEngine::AnalyticsProviders::ResetToLocal();
        TarnEngine::PlayerPrefs::DeleteAll();
        TarnGame::Game::LevelUtils::SetCurrentLevelWithType(TarnGame::LevelType::Career, 0);
    }

    TarnGame::Menu::AmplitudeService* StartProductSink() {
        auto* sink = TarnEngine::GameObject::Create("AmplitudeService")
                         ->AddComponent<TarnGame::Menu::AmplitudeService>();
        sink->Initialize();
        return sink;
    }

    // The product events logged so far, each as {"event":..., "properties":{...}} text.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& r : recorder.Calls("product", "LogEvent")) out.push_back(r.payload.dump());
        return out;
    }
    int CountEvent(const std::string& name) const {
        int n = 0;
        for (const auto& r : recorder.Calls("product", "LogEvent")) n += r.payload["event"] == name;
        return n;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.0 / 60);
    }

    TempDir dir;  // outlives the runtime: the sinks write their last lines on destroy
    TarnEngine::Runtime rt;
    TarnEngine::AnalyticsRecorder recorder;
};

}  // namespace TarnTest
