#pragma once
// The draining "fuel" gauge shared by the timed offers and the ad break. With s seconds left:
// the warning panel shows exactly while s <= warn; at s <= adWarn its line is the ad template
// in adWarnColour, above that (still s <= warn) the low-fuel template in red; the gauge text
// shows the whole part of f x displayed (f = s / interval, computed in integers so 7/10 x 100
// is 70; 0 when the interval is 0), and the text and the gauge take the gradient's colour at f
// (the gauge also fills to f).
#include <string>

#include "platform/core/Gradient.h"
#include "platform/core/Math.h"

namespace TarnEngine {
class GameObject;
class Image;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Ads {

struct FuelGaugeView {
    TarnEngine::GameObject* warnPanel = nullptr;
    TarnEngine::Text* warnText = nullptr;
    TarnEngine::Text* progressText = nullptr;
    TarnEngine::Image* fuelImage = nullptr;
    const TarnEngine::Gradient* colours = nullptr;
    int warn = 0, adWarn = 0, interval = 0, displayed = 0;
    const std::string* lowFuelTemplate = nullptr;
    const std::string* adWarnTemplate = nullptr;
    const std::string* progressTemplate = nullptr;
    TarnEngine::Color adWarnColour{1, 1, 1, 1};
};

void ShowFuelGauge(const FuelGaugeView& view, int secondsLeft);

// The view of a component that carries the gauge's authored fields under their usual names
// (the ad break and the level offer both do).
template <typename Authored>
FuelGaugeView FuelGaugeViewOf(const Authored& c, const TarnEngine::Color& adWarnColour) {
    FuelGaugeView v;
    v.warnPanel = c._adWarnPanel;
    v.warnText = c._adWarnText.Get();
    v.progressText = c._progressText.Get();
    v.fuelImage = c._fuelImage.Get();
    v.colours = &c._progressColors;
    v.warn = c._secondsToDisplayWarn;
    v.adWarn = c._secondsToDisplayAdWarn;
    v.interval = c._secondsInterval;
    v.displayed = c._displayedInterval;
    v.lowFuelTemplate = &c._lowFuelWarnTemplate;
    v.adWarnTemplate = &c._adWarnTemplate;
    v.progressTemplate = &c._progressTextTemplate;
    v.adWarnColour = adWarnColour;
    return v;
}

}  // namespace TarnGame::Ads
