/*
 * Feeds the UI random but repeatable pointer input. Step collects the widgets whose centre the
 * pointer can really hit, draws one with the seeded generator and plays a press on it, with a drag
 * in between for bars. Repeating a run needs the same seed and also the same candidates in the
 * same order, because the draw is an index into that list.
 */
#include "platform/app/UiCrawler.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace TarnEngine {

std::string UiCrawler::PathOf(const GameObject* go) {
    std::string path = go->name;
    for (Transform* p = go->transform.parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
    return path;
}

std::string UiCrawler::Step() {
    UiSystem* ui = UiSystem::Instance();
    if (!ui) return "";
    // Centres and raycasts below depend on the layout, so it is brought up to date first.
    ui->UpdateLayout();
    struct Candidate {
        Ref<GameObject> go;
        Vec2 at;
        bool drag;
    };
    std::vector<Candidate> candidates;
    for (Selectable* s : _runtime.FindObjectsOfType<Selectable>()) {
        if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
        GameObject* go = s->gameObject();
        const bool drag = go->GetComponent<Slider>() || go->GetComponent<Scrollbar>();
        if (!drag && !go->GetComponent<Button>() && !go->GetComponent<Toggle>()) continue;
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        // Only what the topmost hit at its centre would be: a covered widget takes no tap.
        const Vec2 at = rt->WorldCenter();
        GameObject* hit = ui->Raycast(at);
        // The topmost hit may be a child of the widget, such as its label, and still counts as
        // reaching it.
        if (!hit || !hit->transform.IsChildOf(&go->transform)) continue;
        candidates.push_back({Ref<GameObject>(go), at, drag});
    }
    if (candidates.empty()) return "";
    const Candidate& c = candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(_rng)];
    GameObject* go = c.go.Get();
    if (!go) return "";
    // Taken before any event is sent, because the press may destroy the object or change its
    // parents.
    const std::string path = PathOf(go);
    ui->PointerMove(kMousePointer, c.at);
    ui->PointerDown(kMousePointer, c.at);
    Vec2 up = c.at;
    if (c.drag) {  // along the bar, in a few moves
        // For dx = 150 the pointer moves to +50, +100 and +150 and is released at +150. A negative
        // dx drags left.
        const float dx = std::uniform_real_distribution<float>(-200, 200)(_rng);
        for (int i = 1; i <= 3; ++i)
            ui->PointerMove(kMousePointer, c.at + Vec2(dx * static_cast<float>(i) / 3, 0));
        up = c.at + Vec2(dx, 0);
    }
    ui->PointerUp(kMousePointer, up);
    ++_presses;
    return path;
}

}  // namespace TarnEngine
