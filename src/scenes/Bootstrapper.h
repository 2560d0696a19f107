#pragma once
// The boot of the initializer scene: analytics, consent, then the slideshow and the ads, then
// the garage one second after the slideshow ends.
#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace TarnGame::Ads {
class ConsentService;
class AdInitializer;
}  // namespace TarnGame::Ads
namespace TarnGame::Menu {
class AmplitudeService;
}

namespace TarnGame::Scenes {

class SceneLoader;
class GameInitializer;

class Bootstrapper : public TarnEngine::Component {
public:
    SceneLoader* _sceneLoader = nullptr;
    GameInitializer* _gameInitializer = nullptr;
    static constexpr int TimeToLoad = 1;  // seconds between the slideshow's end and the garage switch

    void Start() override;
    void OnDestroy() override { _disposables.Dispose(); }

private:
    void RunSecondaryServices();

    Ads::ConsentService* _consentService = nullptr;
    Ads::AdInitializer* _adInitializer = nullptr;
    Menu::AmplitudeService* _amplitudeService = nullptr;
    TarnEngine::Disposables _disposables;
    // Fires when consent is settled for this visit: from the consent service's signal on the
    // first boot, or at once when an earlier boot of this run already settled it.
    TarnEngine::Signal _consentSettled;
};

}  // namespace TarnGame::Scenes
