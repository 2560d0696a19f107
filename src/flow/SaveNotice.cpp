/*
 * Warns the player once when the preference store reports that it cannot save. Update polls the
 * store until a problem appears, Show builds the panel, and Close removes it on the OK button or
 * after showSeconds. A non-null _panel means the notice is up; _told stays set afterwards, so this
 * object does not warn again.
 */
#include "flow/SaveNotice.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace TarnGame {
using namespace TarnEngine;

namespace {
// A label stretched over a band of its parent, inset by the offsets (canvas units).
void Place(Text* text, const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& offsetMin,
           const Vec2& offsetMax) {
    auto* rect = text->gameObject()->GetComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
}
}  // namespace

void SaveNotice::Update() {
    if (_panel) {
        // Unscaled time keeps the countdown running when the game's time scale is 0.
        if (Time::unscaledTime() - _shownAt >= showSeconds) Close();
        return;
    }
    if (_told) return;
    const PreferenceStore* store = PlayerPrefs::Store();
    // An empty text means no problem; asking on each update until then also catches a failure that
    // starts in mid-game.
    if (!store || store->SaveProblem().empty()) return;
    Show(store->SaveProblem());
}

void SaveNotice::Show(const std::string& why) {
    _told = true;
    _reason = why;
    _shownAt = Time::unscaledTime();
    // Built on first need and kept when the panel closes, since Close destroys only _panel.
    if (!_canvas) {
        Canvas* canvas = UiFactory::CreateCanvas("SaveNoticeCanvas", kSortingOrder);
        _canvas = canvas->gameObject();
        _canvas->transform.SetParent(&gameObject()->transform, false);
    }
    // A band under the top bar: it tells, it does not block play around it.
    Image* panel = UiFactory::CreatePanel("SaveNotice", _canvas, {0.5f, 1}, {0, -140}, {1240, 290},
                                          Color(0.55f, 0.1f, 0.08f, 0.94f), 20);
    _panel = panel->gameObject();
    Text* title = UiFactory::CreateText("Title", _panel, "Progress cannot be saved", 44, Color::White());
    // Both anchors sit on the top edge, so the offsets alone set the height: from 70 to 10 below
    // it, 60 units.
    Place(title, {0, 1}, {1, 1}, {30, -70}, {-30, -10});
    Text* body = UiFactory::CreateText("Body", _panel,
                                       "The game's data folder refused a write (" + why +
                                           "). Keep playing, but what you win now is lost when the game "
                                           "closes. Free some space or fix the folder, then restart.",
                                       26, Color(1, 0.9f, 0.86f, 1));
    Place(body, {0, 0}, {1, 1}, {40, 106}, {-40, -72});
    Button* ok = UiFactory::CreateButton("OkButton", _panel, "OK", {0.5f, 0}, {0, 22}, {180, 72},
                                         Color(0.85f, 0.3f, 0.2f, 1));
    ok->onClick.AddListener([this] { Close(); });
    Log::Info("Save notice shown: progress cannot be saved (" + why + ")");
}

void SaveNotice::Close() {
    if (!_panel) return;
    TarnEngine::Destroy(_panel);
    // Update and the guard above read null as closed, so a second Close does nothing.
    _panel = nullptr;
}

}  // namespace TarnGame
