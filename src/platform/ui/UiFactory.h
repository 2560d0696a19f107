#pragma once
// Shorthands for scene builders that create UI: a canvas, positioned elements, panels, labels
// and buttons with the usual children. Positions and sizes in canvas units.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace TarnEngine {

class Canvas;
class Image;
class Button;
class RectTransform;

namespace UiFactory {

// Canvas (ScaleWithScreenSize from 1920x1080, match 0.5) with its RectTransform.
Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
// An element anchored at `anchor` (0..1 of the parent) with its pivot there too.
RectTransform* CreateElement(const std::string& name, GameObject* parent, const Vec2& anchor,
                             const Vec2& position, const Vec2& size);
RectTransform* CreateElement(const std::string& name, Component* parent, const Vec2& anchor,
                             const Vec2& position, const Vec2& size);
// A rounded panel (sliced), radius in canvas units (0: square corners).
Image* CreatePanel(const std::string& name, GameObject* parent, const Vec2& anchor, const Vec2& position,
                   const Vec2& size, const Color& color, int radius = 16);
// A label filling its parent unless a size is given.
Text* CreateText(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
                 const Color& color = Color::White(), TextAnchor alignment = TextAnchor::MiddleCenter);
// A rounded button with a centred label child named "Text".
Button* CreateButton(const std::string& name, GameObject* parent, const std::string& label,
                     const Vec2& anchor, const Vec2& position, const Vec2& size,
                     const Color& color = Color(0.2f, 0.45f, 0.85f, 1));

}  // namespace UiFactory
}  // namespace TarnEngine
