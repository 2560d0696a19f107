#pragma once
// Base of what a canvas draws (Image, Text): a colour, a tint set by widget transitions, and
// whether it catches the pointer (raycastTarget). Drawn colour = color x tint x group alpha.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiDrawList.h"

namespace TarnEngine {

class RectTransform;

// Where a graphic is being drawn: its local-to-screen matrix and the pixels per canvas unit.
struct GraphicDrawContext {
    Mat4 toScreen{1.0f};
    float pixelsPerUnit = 1;
    float groupAlpha = 1;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Color tint() const { return _tint; }
    void SetTint(const Color& c) { _tint = c; }
    void SetAlpha(float a) { color.a = a; }
    Color DrawColor(float groupAlpha) const;

    // Emits the graphic's triangles (screen pixels) into the list.
    virtual void Populate(UiDrawList& list, const GraphicDrawContext& ctx) const = 0;
    // Extra hit test in local space (relative to the pivot), after the rect test.
    virtual bool HitLocal(const Vec2& local) const { return true; }
    // Size the graphic wants for layout (canvas units); 0 means no preference.
    virtual Vec2 PreferredSize() const { return {0, 0}; }

protected:
    static Vec2 ToScreen(const GraphicDrawContext& ctx, float x, float y) {
        Vec4 p = ctx.toScreen * Vec4(x, y, 0, 1);
        return {p.x, p.y};
    }

private:
    Color _tint = Color::White();
};

}  // namespace TarnEngine
