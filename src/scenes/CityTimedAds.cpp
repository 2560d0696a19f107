/*
 * Builds the screen parts of two timed ad features and passes them their timings from a JSON file.
 * BuildCityAds makes a countdown popup and BuildAdBreak a fuel gauge with a warning strip. Each
 * loads the timings, creates its own canvas and then fills in the fields of the component that
 * uses them. CityScene.cpp builds the ad break for the city levels and the city ads for its other
 * modes, so one scene does not get both.
 */
#include "scenes/CityTimedAds.h"

#include <string>

#include "ads/AdBreak.h"
#include "ads/CityAds.h"
#include "analytics/AdBreakAnalytics.h"
#include "levels/ContentReader.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonFile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

namespace {

// These defaults serve twice: as the whole result when the file is absent or rejected, and as the
// value passed along for each single field.
struct TimedAdsTuning {
    int cityInterval = 240, cityWarn = 5;                      // s
    int breakInterval = 120, breakWarn = 10, breakAdWarn = 3;  // s
};

// assets/city/ads.json; a bad file is reported and the defaults run.
TimedAdsTuning LoadTuning() {
    TimedAdsTuning t;
    auto json = LoadJsonFile(Application::AssetPath("city/ads.json"));
    if (!json) return t;
    Game::ContentReader r{"city ads.json", "the default ad timings are used"};
    // Values are read into a copy, so t still holds the plain defaults if the reader finds an
    // error.
    TimedAdsTuning read = t;
    if (const auto* c = r.Get(*json, "cityAds", "cityAds", false)) {
        // The warning is read first because it is the lower limit of the interval: with a warning
        // of 10 the interval may be 10 to 3600, so the countdown cannot be longer than the wait.
        read.cityWarn = r.Int(*c, "warn", "cityAds.warn", t.cityWarn, false, 0, 60);
        read.cityInterval =
            r.Int(*c, "interval", "cityAds.interval", t.cityInterval, false, read.cityWarn, 3600);
    }
    if (const auto* b = r.Get(*json, "adBreak", "adBreak", false)) {
        read.breakInterval = r.Int(*b, "interval", "adBreak.interval", t.breakInterval, false, 1, 3600);
        read.breakWarn = r.Int(*b, "warn", "adBreak.warn", t.breakWarn, false, 0, 3600);
        read.breakAdWarn = r.Int(*b, "adWarn", "adBreak.adWarn", t.breakAdWarn, false, 0, 3600);
    }
    // All or nothing: if one value leaves r.ok false, a valid cityAds.interval of 300 in the same
    // file is dropped too and 240 is used.
    return r.ok ? read : t;
}

// The text starts empty because the ad components receive these labels to write in. Anchors and
// pivot are all the centre, so pos is an offset from the parent's middle.
Text* Label(GameObject* parent, const std::string& name, float size, const Vec2& pos, const Vec2& box) {
    Text* t = UiFactory::CreateText(name, parent, "", size, Color::White(), TextAnchor::MiddleCenter);
    t->bold = true;
    t->rectTransform()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, box);
    return t;
}

}  // namespace

void BuildCityAds() {
    const TimedAdsTuning t = LoadTuning();
    Canvas* canvas = UiFactory::CreateCanvas("CityAdsCanvas", 45);
    Image* popup = UiFactory::CreatePanel("CityAdsPopup", canvas->gameObject(), {0.5f, 0.78f}, {0, 0},
                                          {620, 110}, Color(0.08f, 0.1f, 0.16f, 0.9f), 22);
    // The popup appears during driving, so presses must pass through it to the controls.
    popup->raycastTarget = false;
    Text* text = Label(popup->gameObject(), "Text", 50, {0, 0}, {600, 100});
    // Sits on the canvas rather than on the popup, so hiding the popup does not switch off the
    // component itself.
    auto* ads = canvas->gameObject()->AddComponent<Ads::CityAds>();
    ads->_secondsInterval = t.cityInterval;
    ads->_adWarnInterval = t.cityWarn;
    ads->_adCountdownText = text;
    ads->_countdownPopup = popup->gameObject();
}

// The gauge component sits on the band and the warning is a separate child, so the warning can be
// hidden while the gauge stays on screen.
void BuildAdBreak() {
    const TimedAdsTuning t = LoadTuning();
    Canvas* canvas = UiFactory::CreateCanvas("AdBreakCanvas", 35);
    Image* band = UiFactory::CreatePanel("AdBreak", canvas->gameObject(), {0, 1}, {30, -175}, {420, 70},
                                         Color(0.05f, 0.06f, 0.09f, 0.7f), 16);
    band->rectTransform()->Set({0, 1}, {0, 1}, {0, 1}, {30, -175}, {420, 70});
    band->raycastTarget = false;
    GameObject* b = band->gameObject();
    Text* caption =
        UiFactory::CreateText("Caption", b, "FUEL", 28, Color(0.8f, 0.82f, 0.88f, 1), TextAnchor::MiddleLeft);
    caption->rectTransform()->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {90, 56});
    Image* track =
        UiFactory::CreatePanel("Gauge", b, {0, 0.5f}, {110, 0}, {200, 30}, Color(0.15f, 0.16f, 0.2f, 1), 8);
    track->rectTransform()->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {110, 0}, {200, 30});
    RectTransform* fillRect =
        UiFactory::CreateElement("Fill", track->gameObject(), {0, 0.5f}, {0, 0}, {0, 0});
    // Replaces the zero size given above: the fill follows its track with a margin of 3, so 194 by
    // 24 inside 200 by 30.
    fillRect->Stretch(3);
    auto* fill = fillRect->gameObject()->AddComponent<Image>();
    // A filled image shows a part of itself by its fill amount, so the gauge can drop without its
    // rectangle being resized.
    fill->type = ImageType::Filled;
    Text* value = UiFactory::CreateText("Value", b, "", 30, Color::White(), TextAnchor::MiddleRight);
    value->rectTransform()->Set({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-16, 0}, {96, 56});
    Image* warnPanel =
        UiFactory::CreatePanel("Warning", b, {0, 0}, {0, -50}, {420, 56}, Color(0, 0, 0, 0.75f), 14);
    // Anchored to the band's bottom left with its own top left as pivot, so it hangs 8 below the
    // band. The band ends 245 below the canvas top, and the strip covers 253 to 309.
    warnPanel->rectTransform()->Set({0, 0}, {0, 0}, {0, 1}, {0, -8}, {420, 56});
    Text* warn = Label(warnPanel->gameObject(), "Text", 32, {0, 0}, {410, 52});
    auto* gauge = b->AddComponent<Ads::AdBreak>();
    gauge->_analytics = b->AddComponent<Analytics::AdBreakAnalytics>();
    gauge->_secondsInterval = t.breakInterval;
    gauge->_secondsToDisplayWarn = t.breakWarn;
    gauge->_secondsToDisplayAdWarn = t.breakAdWarn;
    gauge->_adWarnText = warn;
    gauge->_adWarnPanel = warnPanel->gameObject();
    gauge->_progressText = value;
    gauge->_fuelImage = fill;
    // The keys cover the whole range from 0 to 1, so a fraction in between has a colour on either
    // side.
    gauge->_progressColors.keys = {
        {0, Color(0.9f, 0.15f, 0.1f, 1)}, {0.5f, Color(1, 0.8f, 0.15f, 1)}, {1, Color(0.3f, 0.9f, 0.35f, 1)}};
}

}  // namespace TarnGame::Scenes
