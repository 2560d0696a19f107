/*
 * Builds a test ad from UI elements and runs it on unscaled frame time. Create sets the options
 * and visuals; after that Update counts up, reports completion and refreshes the texts. The close
 * button and the timers both end in Finish, which destroys the object and calls onClosed at most
 * once. A banner has no clock and cannot be closed, only shown or hidden.
 */
#include "platform/sdk/LocalAdScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/sdk/LocalSdkUi.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace TarnEngine {

const char* LocalAdScreen::ObjectName(Kind kind) {
    switch (kind) {
        case Kind::Interstitial:
            return "Interstitial";
        case Kind::Rewarded:
            return "Rewarded";
        case Kind::Banner:
            return "Banner";
    }
    return "Ad";
}

LocalAdScreen* LocalAdScreen::Create(const Options& options) {
    GameObject* root = Runtime::Get().Find(kRootName);
    if (!root) root = LocalSdkUi::Root(kRootName, kSortingOrder);
    RectTransform* rt;
    if (options.kind != Kind::Banner) {
        rt = LocalSdkUi::Fill(root, ObjectName(options.kind));
    } else {
        // Anchored across the full width at the top or bottom edge and shifted inward by half its
        // height, 60 of 120 units.
        const bool top = options.position == SdkBannerPosition::Top;
        rt = LocalSdkUi::Element(root, ObjectName(options.kind), {0, top ? 1.0f : 0.0f},
                                 {1, top ? 1.0f : 0.0f}, {0, top ? -kBannerHeight / 2 : kBannerHeight / 2},
                                 {0, kBannerHeight});
    }
    auto* screen = rt->gameObject()->AddComponent<LocalAdScreen>();
    // The options go in first, since BuildVisuals and RefreshVisuals branch on the kind.
    screen->_options = options;
    screen->BuildVisuals();
    screen->RefreshVisuals();
    return screen;
}

float LocalAdScreen::progress() const {
    // A zero or negative length counts as finished and never reaches the division.
    if (_options.duration <= 0) return 1.0f;
    return static_cast<float>(std::clamp(_elapsed / _options.duration, 0.0, 1.0));
}

int LocalAdScreen::secondsLeft() const {
    // Rounds up, so 5 s with 4.2 elapsed shows 1. The tiny subtraction keeps a rounding remainder
    // just above 3 from showing as 4.
    return static_cast<int>(std::ceil(std::max(0.0, _options.duration - _elapsed) - 1e-9));
}

bool LocalAdScreen::CanClose() const {
    if (_closed || _options.kind == Kind::Banner) return false;
    return _options.kind == Kind::Rewarded || _elapsed >= _options.closeAfter;
}

bool LocalAdScreen::Close() {
    if (!CanClose()) return false;
    Finish();
    return true;
}

void LocalAdScreen::SetVisible(bool visible) {
    gameObject()->SetActive(visible);
}

void LocalAdScreen::Detach() {
    onClosed = nullptr;
    onCompleted = nullptr;
    _options.paused = nullptr;
}

void LocalAdScreen::Update() {
    if (_closed || _options.kind == Kind::Banner) return;
    // An empty pause function, as after Detach, counts as not paused.
    if (_options.paused && _options.paused()) return;
    const double dt = Time::unscaledDeltaTime();
    if (!_completed) {
        // Capped at the duration, so 4.99 plus 0.05 gives exactly 5 and the check below holds. A
        // negative length completes on the first unpaused update.
        _elapsed = std::min(_elapsed + dt, std::max(_options.duration, 0.0));
        if (_elapsed >= _options.duration) {
            _completed = true;
            if (_options.kind == Kind::Rewarded && onCompleted) onCompleted();
            if (_options.kind == Kind::Interstitial) {
                RefreshVisuals();
                Finish();  // the countdown ran out: the interstitial closes itself
                return;
            }
        }
    } else if (_options.kind == Kind::Rewarded) {
        // Counts from the update after completion, so the frame that ended the video adds nothing
        // to the end card.
        _sinceCompleted += dt;
        if (_sinceCompleted >= _options.endCard) {
            Finish();
            return;
        }
    }
    RefreshVisuals();
}

void LocalAdScreen::Finish() {
    if (_closed) return;
    // Set first, so a Close from inside the callback is refused. Moving onClosed to a local keeps
    // it valid during the call while the member is already empty.
    _closed = true;
    auto cb = std::move(onClosed);
    onClosed = nullptr;
    onCompleted = nullptr;
    Destroy(gameObject());
    if (cb) cb(_completed);
}

void LocalAdScreen::BuildVisuals() {
    GameObject* go = gameObject();
    auto* rt = go->GetComponent<RectTransform>();
    // The status text, bar and button stay null for a banner, and RefreshVisuals returns early for
    // it.
    if (_options.kind == Kind::Banner) {
        LocalSdkUi::Panel(rt, Color(0.15f, 0.45f, 0.85f, 1));
        LocalSdkUi::Label(LocalSdkUi::Fill(go, "Text"), "TEST BANNER", 44, true);
        return;
    }
    // Full screen and opaque: it takes every touch, so the game underneath gets none.
    LocalSdkUi::Panel(rt, Color(0.05f, 0.05f, 0.08f, 1));
    const bool rewarded = _options.kind == Kind::Rewarded;
    LocalSdkUi::Label(LocalSdkUi::Element(go, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {1400, 120}),
                      rewarded ? "TEST REWARDED VIDEO" : "TEST INTERSTITIAL", 80, true);
    _status = LocalSdkUi::Label(
        LocalSdkUi::Element(go, "Status", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {1400, 80}), "", 48);
    if (rewarded) {
        RectTransform* bar =
            LocalSdkUi::Element(go, "Progress", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {1000, 40});
        LocalSdkUi::Panel(bar, Color(0.3f, 0.3f, 0.3f, 1), false);
        Image* fill =
            LocalSdkUi::Panel(LocalSdkUi::Fill(bar->gameObject(), "Fill"), Color(0.2f, 0.8f, 0.3f, 1), false);
        fill->type = ImageType::Filled;
        // The filled width follows progress(): 2 of 5 s fills 0.4 of the bar.
        fill->fillMethod = FillMethod::Horizontal;
        _progressFill = fill;
    }
    _close = LocalSdkUi::MakeButton(go, "Close", rewarded ? "Close" : "X", {1, 1}, {-110, -80}, {180, 110},
                                    [this] { Close(); });
}

void LocalAdScreen::RefreshVisuals() {
    if (_options.kind == Kind::Banner) return;
    // Checked again on each refresh, so an interstitial's button turns on once closeAfter has
    // passed.
    if (_close) _close->SetInteractable(CanClose());
    if (_progressFill) _progressFill->SetFillAmount(progress());
    if (!_status) return;
    if (_options.kind == Kind::Interstitial)
        _status->text = Format("Closes in {0}", secondsLeft());
    else
        _status->text = _completed ? std::string("Reward earned") : Format("Reward in {0} s", secondsLeft());
}

}  // namespace TarnEngine
