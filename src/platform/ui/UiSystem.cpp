/*
 * Lays out the active canvases, finds the graphics under a screen point, turns mouse and touch
 * state into handler calls, and fills the draw list that a render overlay paints. Layout runs from
 * a cached plan, while hit testing and drawing both walk the tree through Visit and so apply the
 * same activity and clip rules. PollInput attaches the overlay and lays out before it feeds
 * pointers. Each pointer's entry in _pointers carries a press from PointerDown through its moves
 * to Release. Drawing happens later, when the render system calls the overlay callback.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventDispatch.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRenderer.h"

namespace TarnEngine {
using namespace EventDispatch;

namespace {
// The system Instance() hands out: the one constructed last, until that one is destroyed.
UiSystem* g_ui = nullptr;
constexpr double kDoubleClickSeconds = 0.3;

// What a walk inherits from the ancestors. It is passed by value, so a change made for one subtree
// never reaches its siblings.
struct VisitState {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    UiRect clip;
};

// Calls fn for an object before its children, with that object's own groups and mask already
// applied to st. Inactive or dying objects are skipped together with everything below them.
template <typename Fn>
void Visit(Transform* t, VisitState st, Fn& fn) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->IsDestroyPending()) return;
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Resets come in a pass of their own, so they drop only inherited values, whatever the
        // component order. With an inherited alpha of 0.5 and an own alpha of 0.8 the result is
        // 0.4, or 0.8 when parents are ignored.
        if (g->ignoreParentGroups) st.alpha = 1, st.blocks = true;
    }
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        st.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        st.blocks = st.blocks && g->blocksRaycasts;
    }
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled()) {
        if (auto* rt = go->GetComponent<RectTransform>()) {
            UiRect r = rt->WorldRect();
            // Nested masks can only narrow the clip. The mask also clips graphics on its own
            // object, because fn runs after this.
            st.clip = st.clipped ? st.clip.Intersect(r) : r;
            st.clipped = true;
        }
    }
    fn(go, st);
    auto children = t->children();  // a handler may reparent meanwhile
    for (Transform* c : children) Visit(c, st, fn);
}

// The walks the layout pass makes, as lists: the fit walk visits children before their
// parent, the arrange walk a parent before its children; both skip inactive subtrees.
void CollectFitters(Transform* t, std::vector<ContentSizeFitter*>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    for (Transform* c : t->children()) CollectFitters(c, out);
    // Disabled fitters are listed too. UpdateLayout tests enabled() on each pass, so the plan
    // itself does not depend on that flag.
    for (ContentSizeFitter* f : go->GetComponents<ContentSizeFitter>()) out.push_back(f);
}

template <typename Node>
void CollectNodes(Transform* t, std::vector<Node>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    // Any of the three pointers may be null; UpdateLayout checks each one before using it.
    out.push_back({go->GetComponent<RectTransform>(), go->GetComponent<ScaleToFitParent>(),
                   go->GetComponent<LayoutGroup>()});
    for (Transform* c : t->children()) CollectNodes(c, out);
}
}  // namespace

UiSystem::UiSystem() {
    if (g_ui) Log::Warning("A second UiSystem was created; pointer input now goes to the new one");
    g_ui = this;
}

// The overlay callback captures this, so it has to be detached before the object goes. g_ui is
// cleared only if it still points here, which keeps a newer system registered when an older one is
// destroyed.
UiSystem::~UiSystem() {
    DetachOverlay();
    if (Runtime::Exists()) Runtime::Get().RemoveSystem(this);
    if (g_ui == this) g_ui = nullptr;
}

UiSystem* UiSystem::Instance() {
    return g_ui;
}

// ---------------------------------------------------------------- layout and hit testing

void UiSystem::RebuildLayoutPlan(const std::vector<Canvas*>& canvases) {
    _layoutPlan.clear();
    for (Canvas* c : canvases) {
        CanvasLayout& plan = _layoutPlan.emplace_back();
        plan.canvas = c;
        CollectFitters(c->transform(), plan.fitters);
        CollectNodes(c->transform(), plan.nodes);
    }
    // The plan holds raw component pointers, so it may be used only while the hierarchy epoch
    // still equals this value.
    _layoutEpoch = GameObject::HierarchyEpoch();
}

// Reuses the plan when the epoch, the number of canvases and their order all match, and rebuilds
// it otherwise. Callers can run it repeatedly within a frame, as hit testing and drawing both do.
void UiSystem::UpdateLayout() {
    RectTransform::Pass pass;
    const std::vector<Canvas*> canvases = Canvas::Active();
    bool same = _layoutEpoch == GameObject::HierarchyEpoch() && canvases.size() == _layoutPlan.size();
    for (size_t i = 0; same && i < canvases.size(); ++i) same = canvases[i] == _layoutPlan[i].canvas;
    if (!same) RebuildLayoutPlan(canvases);
    for (const CanvasLayout& plan : _layoutPlan) {
        // All fitters run before any node is arranged, so parents place children whose fitted
        // sizes are already settled.
        for (ContentSizeFitter* f : plan.fitters)
            if (f->enabled()) f->Fit();
        for (const LayoutNode& n : plan.nodes) {
            if (n.rect) n.rect->Refresh();
            if (n.scale && n.scale->enabled()) n.scale->Fit();
            if (n.group && n.group->enabled()) n.group->Arrange();
        }
    }
    // Layout never changes the tree; should a fitter or group ever do so, the next pass
    // walks the new tree.
    if (_layoutEpoch != GameObject::HierarchyEpoch()) _layoutEpoch = 0;
}

// Brings layout up to date, then collects each graphic that accepts the point and sorts them
// topmost first. The point must pass the inherited clip, the graphic's own rect and its HitLocal
// test.
std::vector<UiRaycastHit> UiSystem::RaycastAll(const Vec2& position) {
    RectTransform::Pass pass;
    UpdateLayout();
    std::vector<UiRaycastHit> hits;
    int index = 0;
    for (Canvas* canvas : Canvas::Active()) {
        int order = canvas->sortingOrder;
        auto fn = [&](GameObject* go, const VisitState& st) {
            for (Graphic* g : go->GetComponents<Graphic>()) {
                // Counted before the filters and carried on across canvases, so the number
                // reflects walk order. Gaps left by skipped graphics do no harm, since the values
                // are only compared.
                ++index;
                if (!g->enabled() || !g->raycastTarget || !st.blocks) continue;
                if (st.clipped && !st.clip.Contains(position)) continue;
                RectTransform* rt = g->rectTransform();
                if (!rt) continue;
                Vec2 local = rt->ScreenToLocal(position);
                if (rt->rect().Contains(local) && g->HitLocal(local)) hits.push_back({go, g, order, index});
            }
        };
        Visit(canvas->transform(), VisitState{}, fn);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const UiRaycastHit& a, const UiRaycastHit& b) {
        // Higher sortingOrder wins, then the later draw. Hits given as (order, index) of (0, 7),
        // (1, 2) and (0, 9) come out as (1, 2), (0, 9), (0, 7).
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.drawIndex > b.drawIndex;
    });
    return hits;
}

GameObject* UiSystem::Raycast(const Vec2& position) {
    auto hits = RaycastAll(position);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool UiSystem::IsOverUI(const Vec2& position) {
    return Raycast(position) != nullptr;
}

// Tests the pointer's last recorded position against the current layout, so the answer can change
// when the UI moves under a still pointer. An unknown id gives false.
bool UiSystem::IsPointerOverUI(int pointerId) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return false;
    return IsOverUI(it->second.position);
}

const PointerEventData* UiSystem::Pointer(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- pointer events

PointerEventData& UiSystem::State(int id) {
    // Creates the entry on first use. Map nodes do not move, so the returned reference survives
    // other ids being added or removed, but not the erasure of its own id.
    auto [it, fresh] = _pointers.try_emplace(id);
    if (fresh) it->second.pointerId = id;
    return it->second;
}

// Sends exits and enters only for the part of the tree that differs. Moving from A/B/C to A/D
// exits C, then B, and enters D, while A hears nothing. A null hit exits the whole old chain.
void UiSystem::UpdateHover(PointerEventData& e, GameObject* hit) {
    GameObject* old = e.pointerEnter.Get();
    if (old == hit) return;
    GameObject* common = nullptr;
    if (old && hit)
        for (Transform* t = &old->transform; t; t = t->parent())
            if (hit->transform.IsChildOf(t)) {
                common = t->gameObject();
                break;
            }
    if (old) {
        // The chain is gathered in full before any handler runs, and held by Ref, because a
        // handler may destroy or reparent objects on it.
        std::vector<Ref<GameObject>> chain;
        for (Transform* t = &old->transform; t && t->gameObject() != common; t = t->parent())
            chain.emplace_back(t->gameObject());
        for (auto& g : chain)
            if (GameObject* go = g.Get())
                Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    // Changed between the two halves: exit handlers still see the old object in pointerEnter,
    // enter handlers see the new one.
    e.pointerEnter = hit;
    if (hit) {
        std::vector<Ref<GameObject>> chain;
        for (Transform* t = &hit->transform; t && t->gameObject() != common; t = t->parent())
            chain.emplace_back(t->gameObject());
        for (auto& g : chain)
            if (GameObject* go = g.Get())
                Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
}

// Starts a press: updates hover, picks the object that receives the press, then the one that could
// be dragged. These choices stay on the entry until Release clears them.
void UiSystem::PointerDown(int id, const Vec2& position) {
    PointerEventData& e = State(id);
    if (e.pressed) Release(e, Raycast(e.position), false);  // a lost up: start over
    e.delta = position - e.position;
    e.position = position;
    e.pressPosition = position;
    GameObject* hit = Raycast(position);
    e.pointerCurrentRaycast = hit;
    UpdateHover(e, hit);
    e.pressed = true;
    e.eligibleForClick = true;
    e.dragging = false;
    e.useDragThreshold = true;
    // Hover handlers above saw the distance from the last known position; the press itself reports
    // no movement.
    e.delta = {0, 0};

    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // With no down handler, the click handler becomes the press target, so that Release has
    // something to match against. A click needs this object to be the same one that FindHandler
    // returns at the release point.
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    double now = Time::realtimeSinceStartup();
    if (press && press == e.pointerPress.Get() && now - e.clickTime < kDoubleClickSeconds)
        ++e.clickCount;
    else
        e.clickCount = 1;
    e.clickTime = now;
    e.pointerPress = press;
    e.rawPointerPress = hit;
    GameObject* drag = FindHandler<IDragHandler>(hit);
    e.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

// Hover follows the pointer whether or not it is pressed; the drag part needs a press that found a
// drag handler.
void UiSystem::PointerMove(int id, const Vec2& position) {
    PointerEventData& e = State(id);
    e.delta = position - e.position;
    e.position = position;
    GameObject* hit = Raycast(position);
    e.pointerCurrentRaycast = hit;
    UpdateHover(e, hit);
    if (!e.pressed) return;
    GameObject* drag = e.pointerDrag.Get();
    if (!drag) return;
    // Distance is measured from the press point, not from the previous move, so slow movement adds
    // up. With a threshold of 10, a press at (100, 100) becomes a drag at (106, 108), which is
    // exactly 10 away.
    if (!e.dragging && (!e.useDragThreshold || glm::length(position - e.pressPosition) >= dragThreshold)) {
        // Begin handlers run while dragging is still false. The same move then goes on to send the
        // first OnDrag.
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
    }
    if (!e.dragging) return;
    // A drag takes the press away from a different pressed object: no click will follow.
    if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    // Also applies when the pressed and dragged objects are the same, so a dragged button gets no
    // click on release.
    e.eligibleForClick = false;
    // Read again, because the begin and up handlers may have destroyed the object.
    if ((drag = e.pointerDrag.Get())) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

// Ends a press in a fixed order: up, click, end of drag. The state is cleared afterwards so that
// handlers still see the press they are ending. Hover is left to the callers.
void UiSystem::Release(PointerEventData& e, GameObject* hit, bool allowClick) {
    GameObject* press = e.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickHandler = FindHandler<IPointerClickHandler>(hit);
    if (allowClick && press && press == clickHandler && e.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (GameObject* drag = e.pointerDrag.Get(); drag && e.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.pressed = false;
    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
}

// An up without a matching press is ignored. The position is updated first, so the click is judged
// by where the pointer was lifted.
void UiSystem::PointerUp(int id, const Vec2& position) {
    auto it = _pointers.find(id);
    if (it == _pointers.end() || !it->second.pressed) return;
    PointerEventData& e = it->second;
    e.delta = position - e.position;
    e.position = position;
    GameObject* hit = Raycast(position);
    e.pointerCurrentRaycast = hit;
    Release(e, hit, true);
    if (id != kMousePointer) {
        UpdateHover(e, nullptr);  // a lifted finger is nowhere
        // Erased last, since e refers to this entry and the exit handlers receive it.
        _pointers.erase(id);
    } else {
        UpdateHover(e, hit);
    }
}

// Releases with no hit and clicks disallowed. A finger also leaves what it hovered and loses its
// entry; the mouse keeps both, as it still has a position.
void UiSystem::PointerCancel(int id) {
    auto it = _pointers.find(id);
    if (it == _pointers.end()) return;
    PointerEventData& e = it->second;
    if (e.pressed) Release(e, nullptr, false);
    if (id != kMousePointer) {
        UpdateHover(e, nullptr);
        _pointers.erase(id);
    }
}

void UiSystem::Scroll(const Vec2& position, const Vec2& delta) {
    PointerEventData& e = State(kMousePointer);
    e.position = position;
    e.scrollDelta = delta;
    ExecuteHierarchy<IScrollHandler>(Raycast(position), [&](IScrollHandler& h) { h.OnScroll(e); });
    // Cleared so that later events of the mouse pointer do not carry this scroll.
    e.scrollDelta = {0, 0};
}

// ---------------------------------------------------------------- frame hooks

void UiSystem::FeedFromInputSystem() {
    InputSystem* input = InputSystem::Instance();
    if (!input) return;
    const MouseState& m = input->mouse();
    const ButtonState& left = m.buttons[0];
    // The move goes first, so hover is current before a press at the new position is handled.
    if (m.position != _lastMouse) PointerMove(kMousePointer, m.position);
    _lastMouse = m.position;
    // _mouseDown pairs each up with a down sent from here; a release whose press was not seen is
    // dropped.
    if (left.pressedThisFrame && !_mouseDown) {
        PointerDown(kMousePointer, m.position);
        _mouseDown = true;
    }
    if (left.releasedThisFrame && _mouseDown) {
        PointerUp(kMousePointer, m.position);
        _mouseDown = false;
    }
    // A raw scroll of 240 is passed on as 2.
    if (m.scroll != Vec2(0)) Scroll(m.position, m.scroll / 120.0f);

    std::vector<long long> reported;
    for (const TouchFinger& f : input->touches()) {
        reported.push_back(f.fingerId);
        auto found = _fingerIds.find(f.fingerId);
        // A finger not seen before starts a press whatever its phase. One that begins again while
        // still mapped has its old press cancelled first.
        if (f.phase == TouchPhase::Began || found == _fingerIds.end()) {
            if (found != _fingerIds.end()) PointerCancel(found->second);
            int id = 0;
            // Finds the lowest pointer id no other finger holds. With 0 and 2 in use, 0 is taken
            // and 1 is free, so the loop breaks with id at 1.
            for (bool taken = true; taken; ++id) {
                taken = false;
                for (auto& [dev, pid] : _fingerIds) taken = taken || (pid == id && dev != f.fingerId);
                if (!taken) break;
            }
            _fingerIds[f.fingerId] = id;
            PointerDown(id, f.position);
            // A tap that came down and went up within one frame is still a whole tap.
            if (f.phase == TouchPhase::Ended) PointerUp(id, f.position);
            if (f.phase == TouchPhase::Canceled) PointerCancel(id);
            if (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled) _fingerIds.erase(f.fingerId);
            continue;
        }
        int id = found->second;
        if (f.phase == TouchPhase::Moved) PointerMove(id, f.position);
        if (f.phase == TouchPhase::Ended) PointerUp(id, f.position);
        if (f.phase == TouchPhase::Canceled) PointerCancel(id);
        if (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled) _fingerIds.erase(found);
    }
    // A finger the device stopped reporting without lifting it ends without a click.
    for (auto it = _fingerIds.begin(); it != _fingerIds.end();) {
        if (std::find(reported.begin(), reported.end(), it->first) != reported.end()) {
            ++it;
            continue;
        }
        PointerCancel(it->second);
        it = _fingerIds.erase(it);
    }
}

// Layout precedes input so that pointers meet current positions. A set inputFeed replaces the
// built-in mouse and touch reading altogether.
void UiSystem::PollInput() {
    AttachOverlay();
    UpdateLayout();
    if (inputFeed)
        inputFeed(*this);
    else
        FeedFromInputSystem();
}

void UiSystem::Render() {
    // Catches a render system that appeared after the input poll; the drawing itself is done in
    // the overlay callback.
    AttachOverlay();
}

void UiSystem::SceneUnloading(Scene&) {
    // Objects of the old scene are about to go: presses on them end without a click.
    for (auto& [id, e] : _pointers) {
        // The entry stays pressed, so the coming up event still passes through Release, but with
        // no target left to click.
        e.pointerPress = nullptr;
        e.pointerDrag = nullptr;
        e.rawPointerPress = nullptr;
        e.dragging = false;
        e.eligibleForClick = false;
    }
}

// ---------------------------------------------------------------- drawing

const UiDrawList& UiSystem::BuildDrawList() {
    RectTransform::Pass pass;
    UpdateLayout();
    _drawList.Clear();
    for (Canvas* canvas : Canvas::Active()) {
        auto fn = [&](GameObject* go, const VisitState& st) {
            for (Graphic* g : go->GetComponents<Graphic>()) {
                if (!g->enabled()) continue;
                GraphicDrawContext ctx;
                ctx.toScreen = go->transform.localToWorldMatrix();
                // The length of the matrix's first column is the scale along x, even under
                // rotation: (2, 0, 0) and (0, 2, 0) both give 2.
                ctx.pixelsPerUnit = glm::length(Vec3(ctx.toScreen[0]));
                ctx.groupAlpha = st.alpha;
                // Set for unclipped graphics too, otherwise the previous graphic's clip would
                // remain in force.
                _drawList.SetClip(st.clipped, st.clip);
                _drawList.SetSource(g);
                g->Populate(_drawList, ctx);
            }
        };
        Visit(canvas->transform(), VisitState{}, fn);
    }
    return _drawList;
}

// Does nothing once attached to the current render system, so it can run every frame. When that
// system has changed, the old overlay id is just forgotten, and the renderer is abandoned before
// deletion because its GPU names went with the old context.
void UiSystem::AttachOverlay() {
    RenderSystem* rs = RenderSystem::Instance();
    if (_overlayOwner && _overlayOwner != rs) {  // the renderer went away (or was replaced)
        _overlayOwner = nullptr;
        _overlayId = -1;
        if (_renderer) _renderer->Abandon();
        _renderer.reset();
    }
    if (!rs || _overlayOwner) return;
    _overlayOwner = rs;
    _overlayId = rs->AddOverlay([this](int w, int h) { DrawOverlay(w, h); });
}

// With the owner still running, the overlay is removed and the renderer is destroyed normally.
// Otherwise Abandon must come first, so that destruction makes no GL calls.
void UiSystem::DetachOverlay() {
    RenderSystem* rs = RenderSystem::Instance();
    if (rs && rs == _overlayOwner)
        rs->RemoveOverlay(_overlayId);
    else if (_renderer)
        _renderer->Abandon();
    _overlayOwner = nullptr;
    _overlayId = -1;
    _renderer.reset();
}

void UiSystem::DrawOverlay(int fbWidth, int fbHeight) {
    const UiDrawList& list = BuildDrawList();
    if (!_renderer) {
        auto* rs = RenderSystem::Instance();
        // Created on the first draw because the renderer needs a current GL context.
        _renderer = std::make_unique<UiRenderer>(rs ? rs->isEs() : false);
    }
    _renderer->Draw(list, Screen::width(), Screen::height(), fbWidth, fbHeight);
}

}  // namespace TarnEngine
