/*
 * Runs the boot as a chain of signals: consent settling starts the slideshow and the ads, and the
 * garage load waits for both the slideshow's initializer and consent. Handlers are wired before
 * any service is started here, so a signal fired at once still finds them.
 */
#include "scenes/Bootstrapper.h"

#include "ads/AdInitializer.h"
#include "ads/ConsentService.h"
#include "analytics/AmplitudeService.h"
#include "flow/GameInitializer.h"
#include "flow/SceneLoader.h"
#include "platform/core/Log.h"

namespace TarnGame::Scenes {
using TarnEngine::Log;

void Bootstrapper::Start() {
    _consentService = Ads::ConsentService::Instance();
    _adInitializer = Ads::AdInitializer::Instance();
    _amplitudeService = Menu::AmplitudeService::Instance();
    // Returning here leaves nothing subscribed, so this boot goes no further.
    if (!_consentService || !_adInitializer || !_amplitudeService || !_gameInitializer || !_sceneLoader) {
        Log::Error("Bootstrapper: the initializer scene lacks a service, the loading screen or the router");
        return;
    }
    _disposables += _consentService->OnInitialized.Subscribe([this] { _consentSettled.Fire(); });
    _disposables += _consentSettled.Subscribe([this] { RunSecondaryServices(); });
    // Zip waits for both signals, whichever comes first, before the one-second delay starts.
    _disposables += TarnEngine::Zip(_gameInitializer->OnInitialized, _consentSettled, [this] {
        StartRoutine(_sceneLoader->LoadGarageAfterTime(static_cast<float>(TimeToLoad)));
    });
    _amplitudeService->Initialize();
    if (_consentService->IsSettled())
        _consentSettled.Fire();  // the initializer scene entered again: consent is already known
    else
        _consentService->Initialize();
}

void Bootstrapper::RunSecondaryServices() {
    _gameInitializer->StartRoutine(_gameInitializer->Slideshow());
    _adInitializer->InitializeAds();
}

}  // namespace TarnGame::Scenes
