/*
 * Runs the shop panel's entrance and exit as tween sequences over one canvas group and two rows.
 * Awake records where the rows belong and parks everything hidden, so it has to run before
 * OpenShop or CloseShop. Both build a sequence and hand it to Run, which keeps just one alive.
 * Taps are blocked from the start of opening to the end of closing.
 */
#include "garage/menu/ShopAnimations.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

namespace {
// Slides a row along its anchored x, keeping its y.
TweenPtr MoveX(const Ref<RectTransform>& row, float x, float seconds) {
    // Both lambdas hold this Ref and check it on each use, so a row destroyed in mid-slide is
    // skipped.
    Ref<RectTransform> r = row;
    RectTransform* rt = r.Get();
    return Tweens::To([r] { return r ? r->anchoredPosition().x : 0.0f; },
                      [r](const float& v) {
                          // The current y is read at each step, so a vertical move made during the
                          // slide is kept.
                          if (RectTransform* t = r.Get())
                              t->SetAnchoredPosition({v, t->anchoredPosition().y});
                      },
                      x, seconds)
        ->SetTarget(rt, rt);
}
void Place(const Ref<RectTransform>& row, const Vec2& at) {
    if (RectTransform* t = row.Get()) t->SetAnchoredPosition(at);
}
}  // namespace

void ShopAnimations::Awake() {
    // The built positions must be read before Place moves the rows. A row built at x 40 with a
    // start of -900 records 40, jumps to -900 and later slides back to 40.
    if (RectTransform* t = topRow.Get()) moveTopRowTo.x = t->anchoredPosition().x;
    if (RectTransform* t = bottomRow.Get()) moveBottomRowTo.x = t->anchoredPosition().x;
    Place(topRow, moveTopRowFrom);
    Place(bottomRow, moveBottomRowFrom);
    ShowButtons(false);
    GameObject* bg = backgroundImage.Get();
    // The rows are already parked and the buttons hidden by now. With no canvas group, OpenShop
    // and CloseShop return at their first check.
    if (!bg) {
        Log::Error("ShopAnimations on '" + name() + "': no background set; the shop cannot fade");
        return;
    }
    _canvasGroup = bg->GetOrAddComponent<CanvasGroup>();
    _canvasGroup->alpha = 0;
    _canvasGroup->interactable = false;
    _canvasGroup->blocksRaycasts = false;
}

void ShopAnimations::OnDestroy() {
    // The closing callbacks capture this, so a running sequence must not outlive the component.
    if (_running) _running->Kill();
}

void ShopAnimations::Run(SequencePtr s) {
    // Stops the previous sequence, so a shop closed while still opening does not have two tweens
    // pulling the same rows, or the opening's last step bringing the buttons back.
    if (_running) _running->Kill();
    _running = s;
    s->SetTarget(this, this);
}

void ShopAnimations::ShowButtons(bool shown) {
    for (const auto& b : {backButton, settingsButton})
        if (GameObject* go = b.Get()) go->SetActive(shown);
}

void ShopAnimations::OpenShop() {
    CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    // Changes as the animation starts, so IsOpen() tells which way the shop is heading, not
    // whether it has arrived.
    _open = true;
    group->blocksRaycasts = true;  // the garage behind takes no taps while the shop comes in
    SequencePtr s = Tweens::NewSequence();
    // Append waits for what came before and Join runs alongside it. With the default times the
    // fade takes 0 to 0.3 s, both rows slide until 1.2 s, and then the buttons appear.
    s->Append(Tweens::Fade(group, 1, backgroundFadeInTime))
        ->Append(MoveX(topRow, moveTopRowTo.x, rowEnterTime))
        ->Join(MoveX(bottomRow, moveBottomRowTo.x, rowEnterTime))
        ->AppendCallback([this] {
            ShowButtons(true);
            if (CanvasGroup* g = _canvasGroup.Get()) g->interactable = g->blocksRaycasts = true;
        });
    Run(s);
}

void ShopAnimations::CloseShop() {
    CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    _open = false;
    group->interactable = false;  // no purchase starts from a panel on its way out
    ShowButtons(false);
    SequencePtr s = Tweens::NewSequence();
    // The reverse order: both rows leave by 0.6 s and the background is gone by 0.9 s, with the
    // default times.
    s->Append(MoveX(topRow, moveTopRowFrom.x, rowExitTime))
        ->Join(MoveX(bottomRow, moveBottomRowFrom.x, rowExitTime))
        ->Append(Tweens::Fade(group, 0, backgroundFadeOutTime))
        ->AppendCallback([this] {
            // Raycasts stay blocked until here, so taps during the exit do not reach the garage
            // behind.
            if (CanvasGroup* g = _canvasGroup.Get()) g->interactable = g->blocksRaycasts = false;
        });
    Run(s);
}

}  // namespace TarnGame::Menu
