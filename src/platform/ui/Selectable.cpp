/*
 * Tracks which pointers are over or pressing a widget, derives one visual state from that and
 * fades the target graphic's tint towards the state's colour. Pointer handlers update the id lists
 * and call ApplyTransition, which only sets up a fade; Update advances it in unscaled time. Update
 * also asks for the transition again every frame, because a canvas group can change the state
 * without any event reaching the widget.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace TarnEngine {

void Selectable::SetInteractable(bool v) {
    if (_interactable == v) return;
    _interactable = v;
    if (isActiveAndEnabled()) ApplyTransition(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

SelectionState Selectable::currentState() const {
    // The order sets the priority: Disabled hides everything else, and Pressed needs a pointer
    // inside as well, so a press whose pointer has slid off shows Normal.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown() && isPointerInside()) return SelectionState::Pressed;
    if (isPointerInside()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateColor(SelectionState s) const {
    Color c = s == SelectionState::Disabled      ? colors.disabled
              : s == SelectionState::Pressed     ? colors.pressed
              : s == SelectionState::Highlighted ? colors.highlighted
                                                 : colors.normal;
    float m = colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::ApplyTransition(bool instant) {
    Graphic* g = targetGraphic.Get();
    if (!g || transition != SelectableTransition::ColorTint) return;
    Color want = StateColor(currentState());
    if (instant || colors.fadeDuration <= 0) {
        // Both ends and the progress are set so that no earlier fade goes on over the instant
        // colour.
        _fadeFrom = _fadeTo = want;
        _fadeT = 1;
        g->SetTint(want);
        return;
    }
    // Update calls this every frame, so an unchanged target must return here or the fade would
    // restart and never finish.
    if (want == _fadeTo) return;
    // Starting from the tint now showing lets a fade be interrupted halfway without a jump in
    // colour.
    _fadeFrom = g->tint();
    _fadeTo = want;
    _fadeT = 0;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTransition(true);
}

void Selectable::OnDisable() {
    // Forgetting the pointers keeps a re-enabled widget from coming back highlighted or pressed by
    // a stale id.
    _inside.clear();
    _down.clear();
    if (Graphic* g = targetGraphic.Get(); g && transition == SelectableTransition::ColorTint)
        g->SetTint(colors.normal);
}

void Selectable::Update() {
    ApplyTransition(false);  // group interactability may have changed
    Graphic* g = targetGraphic.Get();
    if (!g || _fadeT >= 1 || transition != SelectableTransition::ColorTint) return;
    // With a 0.1 s duration a 0.02 s frame adds 0.2. A duration of zero adds 1 and ends the fade
    // at once, without dividing by it.
    _fadeT += colors.fadeDuration > 0 ? Time::unscaledDeltaTime() / colors.fadeDuration : 1;
    g->SetTint(_fadeT >= 1 ? _fadeTo : Color::Lerp(_fadeFrom, _fadeTo, _fadeT));
}

namespace {
void AddId(std::vector<int>& ids, int id) {
    // An id is stored once however often it is reported, so the lists hold distinct pointers.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}
}  // namespace

void Selectable::OnPointerEnter(PointerEventData& e) {
    AddId(_inside, e.pointerId);
    ApplyTransition(false);
}
void Selectable::OnPointerExit(PointerEventData& e) {
    std::erase(_inside, e.pointerId);
    ApplyTransition(false);
}
void Selectable::OnPointerDown(PointerEventData& e) {
    AddId(_down, e.pointerId);
    ApplyTransition(false);
}
void Selectable::OnPointerUp(PointerEventData& e) {
    std::erase(_down, e.pointerId);
    ApplyTransition(false);
}

}  // namespace TarnEngine
