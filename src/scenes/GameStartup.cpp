// What the game sets up from the command line before its first scene: the ad network's fill,
// the consent answer, the network switch, the save notice and the autoplay bot.
#include "ads/AdSettings.h"
#include "flow/InternetConnection.h"
#include "flow/SaveNotice.h"
#include "garage/menu/CarLoad.h"
#include "garage/menu/SettingsWindow.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "scenes/Autoplay.h"
#include "vehicle/SceneManagerController.h"

namespace {
void ConfigureGame(TarnEngine::App& app) {
    const auto& o = app.options();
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
