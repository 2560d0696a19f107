#pragma once
// The UI's engine system: lays out every canvas, hit-tests graphics, turns pointer input into
// widget events, and draws the canvases over the 3D view. Pointer input arrives through
// PointerDown/Move/Up (screen pixels, lower-left origin; id kMousePointer for the mouse and the
// finger index for touches), fed by the input adapter each frame or called by tests directly.
// Constructing one makes it the instance; add it to the runtime yourself, after the input
// system (a higher priority number), e.g. runtime.AddSystem(&ui, 10). With an InputSystem
// running and no inputFeed set, it reads the mouse and every touch finger from it (touch ids
// are finger indices 0, 1, ... in the order the fingers came down).
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiDrawList.h"

namespace TarnEngine {

class Graphic;
class Canvas;
class UiRenderer;
class RectTransform;
class ScaleToFitParent;
class LayoutGroup;
class ContentSizeFitter;

struct UiRaycastHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int drawIndex = 0;  // later draws are on top
};

class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Instance();

    // ---- pointer input ----
    void PointerDown(int pointerId, const Vec2& position);
    void PointerMove(int pointerId, const Vec2& position);
    void PointerUp(int pointerId, const Vec2& position);
    void PointerCancel(int pointerId);  // release without a click (focus lost, touch cancelled)
    void Scroll(const Vec2& position, const Vec2& delta);
    // Whether the pointer (a finger, or the mouse) is over a graphic that catches it. A finger
    // that has been lifted is over nothing.
    bool IsPointerOverUI(int pointerId = kMousePointer);
    bool IsOverUI(const Vec2& position);
    const PointerEventData* Pointer(int pointerId) const;
    float dragThreshold = 10;  // pixels a press must travel before it becomes a drag

    // ---- hit testing ----
    // Every graphic under the point, topmost first.
    std::vector<UiRaycastHit> RaycastAll(const Vec2& position);
    GameObject* Raycast(const Vec2& position);

    // ---- layout and drawing ----
    void UpdateLayout();
    // Lays out and fills the draw list for every canvas (what the overlay draws).
    const UiDrawList& BuildDrawList();
    const UiDrawList& drawList() const { return _drawList; }

    // Called at the start of every frame's input poll: the input adapter feeds pointers here.
    std::function<void(UiSystem&)> inputFeed;

    void PollInput() override;
    void Render() override;
    void SceneUnloading(Scene& scene) override;

private:
    PointerEventData& State(int id);
    void UpdateHover(PointerEventData& e, GameObject* hit);
    void Release(PointerEventData& e, GameObject* hit, bool allowClick);
    void AttachOverlay();
    void DetachOverlay();
    void DrawOverlay(int fbWidth, int fbHeight);

    void FeedFromInputSystem();

    // The layout pass of one root canvas, flattened from its tree: the size fitters in the
    // order the fit walk meets them (children before parents), then every active element in
    // the order the arrange walk meets them (parents before children). Rebuilt whenever the
    // hierarchy changes (GameObject::HierarchyEpoch) or the set of active canvases does, so a
    // frame with an unchanged tree walks plain lists instead of looking components up again.
    struct LayoutNode {
        RectTransform* rect = nullptr;
        ScaleToFitParent* scale = nullptr;  // the object's first, enabled or not
        LayoutGroup* group = nullptr;       // likewise
    };
    struct CanvasLayout {
        Canvas* canvas = nullptr;
        Vec2 size{-1, -1};  // the canvas size the last pass laid out for
        std::vector<ContentSizeFitter*> fitters;
        std::vector<LayoutNode> nodes;
    };
    void RebuildLayoutPlan(const std::vector<Canvas*>& canvases);
    std::vector<CanvasLayout> _layoutPlan;
    unsigned long long _layoutEpoch = 0;  // epoch the plan was built at; 0: none

    std::map<int, PointerEventData> _pointers;
    std::map<long long, int> _fingerIds;  // device finger id -> pointer id
    bool _mouseDown = false;
    Vec2 _lastMouse{-1, -1};
    UiDrawList _drawList;
    std::unique_ptr<UiRenderer> _renderer;
    void* _overlayOwner = nullptr;  // the render system the overlay is registered with
    int _overlayId = -1;
};

}  // namespace TarnEngine
