// What the game sets up from the command line before its first scene: the ad network's fill,
// the consent answer, the network switch, the save notice, the URL opener and the autoplay bot.
#include <cstdlib>
#include <memory>
#include <string>

#include "ads/AdSettings.h"
#include "flow/InternetConnection.h"
#include "flow/SaveNotice.h"
#include "garage/menu/CarLoad.h"
#include "garage/menu/SettingsWindow.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/net/UrlOpener.h"
#include "scenes/Autoplay.h"
#include "vehicle/SceneManagerController.h"

namespace {
// Where the store page goes: $TARN_URL_OPENER "system" (the browser) or "record" (kept and
// logged only); by default the browser in a windowed run, the recorder headless.
void ChooseUrlOpener(bool headless) {
    const char* env = std::getenv("TARN_URL_OPENER");
    std::string choice = env && *env ? env : (headless ? "record" : "system");
    if (choice != "system" && choice != "record") {
        TarnEngine::Log::Error("TARN_URL_OPENER is '" + choice +
                               "', not system or record; links are recorded");
        choice = "record";
    }
    if (choice == "system")
        TarnEngine::UrlOpener::Use(std::make_unique<TarnEngine::SystemUrlOpener>());
    else
        TarnEngine::UrlOpener::Use(nullptr);
}

void ConfigureGame(TarnEngine::App& app) {
    const auto& o = app.options();
    ChooseUrlOpener(o.headless);
    TarnGame::Ads::AdSettings::Configure(o.ads, o.consent);
    TarnGame::InternetConnection::SetForcedOffline(o.network == "down");
    // Every player car a level registers drives with its stored setup, upgrades and look.
    TarnGame::SceneManagerController::loadStats = &TarnGame::Menu::CarLoad::LoadPlayerCar;
    TarnGame::Menu::PlayerSettings::ApplyStored();  // the player's sound and graphics choices
    // Says on screen, once, when this session's progress cannot be saved (full or read-only disk).
    TarnEngine::GameObject* notice = TarnEngine::GameObject::Create("SaveNotice");
    notice->AddComponent<TarnGame::SaveNotice>();
    TarnEngine::DontDestroyOnLoad(notice);
    if (o.autoplay) {
        TarnEngine::GameObject* bot = TarnEngine::GameObject::Create("Autoplay");
        auto* autoplay = bot->AddComponent<TarnGame::Autoplay>();
        autoplay->pausePlan = o.autoplayPause;
        autoplay->holdAfterLevels = o.autoplayLevels;
    }
}
}  // namespace

TARN_APP_START_HOOK(ConfigureGame);
