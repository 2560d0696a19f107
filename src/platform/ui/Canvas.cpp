/*
 * Keeps a registry of enabled canvases and derives each one's pixel scale from the current screen
 * size. Nothing is cached: canvasSize and ApplyToTransform call scaleFactor afresh, so a resized
 * screen shows up at the next call. OnEnable and OnDisable maintain the registry, and Active
 * filters and sorts a copy of it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace TarnEngine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
long long g_nextOrder = 0;
}  // namespace

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0 ? constantScaleFactor : 1;
    // Clamping to 1 keeps the divisions and logarithms finite. For a 3840x1080 screen and a
    // 1920x1080 reference, logW is 1 and logH 0; a match of 0.5 gives 2^0.5, about 1.41.
    float rw = referenceResolution.x > 1 ? referenceResolution.x : 1;
    float rh = referenceResolution.y > 1 ? referenceResolution.y : 1;
    float logW = std::log2(static_cast<float>(Screen::width()) / rw);
    float logH = std::log2(static_cast<float>(Screen::height()) / rh);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float handheld = Application::touchInput() && handheldScale > 0 ? handheldScale : 1.0f;
    return std::exp2(logW + (logH - logW) * m) * handheld;
}

Vec2 Canvas::canvasSize() const {
    float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

void Canvas::ApplyToTransform() const {
    Transform* t = transform();
    float s = scaleFactor();
    // The screen centre in pixels, e.g. (960, 540) at 1920x1080.
    Vec3 pos(Screen::width() * 0.5f, Screen::height() * 0.5f, 0);
    if (t->position() != pos) t->SetPosition(pos);
    if (t->localScale() != Vec3(s, s, 1)) t->SetLocalScale(Vec3(s, s, 1));
    if (t->localRotation() != Quaternion::Identity()) t->SetLocalRotation(Quaternion::Identity());
}

std::vector<Canvas*> Canvas::Active() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->_order < b->_order;
    });
    return out;
}

void Canvas::Awake() {
    gameObject()->GetOrAddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) {
        // OnDisable unregisters, so re-enabling takes a new number and moves the canvas above
        // others with equal sortingOrder.
        _order = g_nextOrder++;
        r.push_back(this);
    }
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}
void Canvas::OnDestroy() {
    std::erase(Registry(), this);
}

}  // namespace TarnEngine
