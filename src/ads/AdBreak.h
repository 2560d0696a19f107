#pragma once
// A periodic interstitial in a level, shown to the player as a fuel gauge that runs down: after
// _initialDelay real seconds the gauge drains one real second at a time (_secondsInterval - 1
// down to 0, warning before the ad; see FuelGauge.h, the ad line in white), then an
// interstitial is asked for and the gauge refills and runs again when it ends (or at once
// when none shows). An interval below 1 s runs as 1 s, so a missing ad never spins.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Gradient.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class GameObject;
class Image;
class Text;
}  // namespace TarnEngine
namespace TarnGame::Analytics {
class AdBreakAnalytics;
}

namespace TarnGame::Ads {

class AdInitializer;

class AdBreak : public TarnEngine::ComponentT<AdBreak> {
public:
    TarnEngine::Ref<AdInitializer> _adInitializer;  // the scene's facade when unset
    TarnEngine::Ref<Analytics::AdBreakAnalytics> _analytics;
    int _secondsToDisplayWarn = 10;
    int _secondsToDisplayAdWarn = 3;
    TarnEngine::Ref<TarnEngine::Text> _adWarnText;
    std::string _lowFuelWarnTemplate = "LOW FUEL: {0}";
    std::string _adWarnTemplate = "AD BREAK IN {0}";
    TarnEngine::GameObject* _adWarnPanel = nullptr;
    float _initialDelay = 0.5f;  // real seconds, 0.1 .. 1.5
    int _secondsInterval = 30;
    int _displayedInterval = 100;
    TarnEngine::Gradient _progressColors;
    std::string _progressTextTemplate = "{0}%";
    TarnEngine::Ref<TarnEngine::Text> _progressText;
    TarnEngine::Ref<TarnEngine::Image> _fuelImage;

    int adsAsked() const { return _adsAsked; }

    void Start() override;
    void ShowAd();
    void RestartCountdown();
    void ShowProgress(int secondsLeft);

private:
    TarnEngine::Routine Begin();
    TarnEngine::Routine Drain(int seconds);
    int _adsAsked = 0;
};

}  // namespace TarnGame::Ads
