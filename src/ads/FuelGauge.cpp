/*
 * Paints the gauge for one seconds value: the warning part uses the raw count, while fill, number
 * and colour share one clamped value, and a null widget is skipped.
 */
#include "ads/FuelGauge.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace TarnGame::Ads {
using namespace TarnEngine;

void ShowFuelGauge(const FuelGaugeView& v, int s) {
    if (v.warnPanel) v.warnPanel->SetActive(s <= v.warn);
    if (v.warnText && s <= v.warn) {
        const bool ad = s <= v.adWarn;
        const std::string* tpl = ad ? v.adWarnTemplate : v.lowFuelTemplate;
        v.warnText->color = ad ? v.adWarnColour : Color(1, 0, 0, 1);
        if (tpl) v.warnText->text = Format(*tpl, s);
    }
    // The inner max stops a negative interval from crossing the bounds, which std::clamp does not
    // allow. With interval 30, s = 45 gives 30 and s = -2 gives 0.
    const int clamped = std::clamp(s, 0, std::max(0, v.interval));
    // Multiplying first matters: 20 * 100 / 30 gives 66, while 20 / 30 in integers would already
    // be 0.
    const int shown = v.interval > 0 ? clamped * v.displayed / v.interval : 0;
    const float f = v.interval > 0 ? static_cast<float>(clamped) / static_cast<float>(v.interval) : 0.0f;
    const Color colour = v.colours ? v.colours->Evaluate(f) : Color::White();
    if (v.progressText) {
        if (v.progressTemplate) v.progressText->text = Format(*v.progressTemplate, shown);
        v.progressText->color = colour;
    }
    if (v.fuelImage) {
        v.fuelImage->color = colour;
        v.fuelImage->SetFillAmount(f);
    }
}

}  // namespace TarnGame::Ads
