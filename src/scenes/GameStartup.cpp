// What the game sets up from the command line before its first scene: the ad network's fill,
// the consent answer, the network switch, and the autoplay bot.
#include "ads/AdSettings.h"
#include "flow/InternetConnection.h"
#include "garage/menu/CarLoad.h"
#include "vehicle/SceneManagerController.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "scenes/Autoplay.h"

namespace {
void ConfigureGame(TarnEngine::App& app) {
    const auto& o = app.options();
    TarnGame::Ads::AdSettings::Configure(o.ads, o.consent);
    TarnGame::InternetConnection::SetForcedOffline(o.network == "down");
    // Every player car a level registers drives with its stored setup, upgrades and look.
    TarnGame::SceneManagerController::loadStats = &TarnGame::Menu::CarLoad::LoadPlayerCar;
    if (o.autoplay) {
        TarnEngine::GameObject* bot = TarnEngine::GameObject::Create("Autoplay");
        bot->AddComponent<TarnGame::Autoplay>();
    }
}
}  // namespace

TARN_APP_START_HOOK(ConfigureGame);
