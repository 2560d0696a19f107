/*
 * Plays the rate-us panel's entry and exit as tween sequences over the background's canvas group,
 * which fades, and the panel, which slides. Awake records the panel's hidden position and finds or
 * adds the group; OpenPopUp and HidePopUp do nothing unless both group and panel are there. Each
 * builds a sequence and hands it to Run, which keeps one at a time. ClosePopUp is HidePopUp with a
 * closed event sent first.
 */
#include "rewards/RateUsAnimation.h"

#include "analytics/RatePopUpAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

namespace {
RectTransform* RectOf(const Ref<GameObject>& go) {
    return go ? go->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

void RateUsAnimation::Awake() {
    if (RectTransform* panel = RectOf(panelToOpen)) _rateUsInitialPosition = panel->anchoredPosition();
    GameObject* bg = fadingOutBackground.Get();
    if (!bg) {
        Log::Error("RateUsAnimation on '" + name() + "': no background set; the panel cannot be shown");
        return;
    }
    if (Image* img = bg->GetComponent<Image>())
        img->color = Color(0, 0, 0, darkBackgroundInitialAlpha / 255.0f);
    CanvasGroup* group = bg->GetComponent<CanvasGroup>();
    // An added group starts hidden and lets taps through; one already on the background keeps its
    // authored values.
    if (!group) {
        group = bg->AddComponent<CanvasGroup>();
        group->alpha = InitialAlpha;
        group->blocksRaycasts = false;
        group->interactable = false;
    }
    _canvasGroup = group;
}

void RateUsAnimation::OnDestroy() {
    if (_running) _running->Kill();
}

void RateUsAnimation::Run(SequencePtr s) {
    // Opening and hiding drive the same alpha and position, so the earlier sequence is stopped
    // first; a hide cut short must not switch raycasts off under a reopened panel.
    if (_running) _running->Kill();
    _running = s;
    s->SetTarget(this, this);
}

void RateUsAnimation::OpenPopUp() {
    CanvasGroup* group = _canvasGroup.Get();
    RectTransform* panel = RectOf(panelToOpen);
    if (!group || !panel) return;
    _open = true;
    // The dim takes taps from the first frame, so none reaches the garage behind it.
    group->blocksRaycasts = true;
    group->interactable = true;
    SequencePtr s = Tweens::NewSequence();
    s->Append(Tweens::Fade(group, FullAlpha, timeOfFadingOut))
        ->Append(Tweens::AnchorPosTo(panel, rateUsPanelMovePosition, rateUsPanelAppearTime));
    Run(s);
}

void RateUsAnimation::HidePopUp() {
    CanvasGroup* group = _canvasGroup.Get();
    RectTransform* panel = RectOf(panelToOpen);
    if (!group || !panel) return;
    _open = false;
    group->interactable = false;  // a second tap on the way out does nothing
    SequencePtr s = Tweens::NewSequence();
    s->Append(Tweens::AnchorPosTo(panel, _rateUsInitialPosition, rateUsPanelAppearTime))
        ->Append(Tweens::Fade(group, InitialAlpha, timeOfFadingOut))
        ->AppendCallback([this] {
            // Taps stay blocked until the fade ends, about 1 s after HidePopUp with the default
            // times (0.5 + 0.5).
            if (CanvasGroup* g = _canvasGroup.Get()) g->blocksRaycasts = false;
        });
    Run(s);
}

void RateUsAnimation::ClosePopUp() {
    if (auto* a = _ratePopUpAnalytics.Get()) a->SendEventClosed();
    HidePopUp();
}

}  // namespace TarnGame::Menu
