#pragma once
// Small builders for the local SDK screens (test ads, consent dialog) on the UI toolkit.
// Sizes in canvas units of the 1920x1080 reference layout.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace TarnEngine {

class Button;
class Image;
class Text;
class RectTransform;

struct LocalSdkUi {
    // A persistent screen-space root with a canvas drawn over the game (sortingOrder).
    static GameObject* Root(const char* name, int sortingOrder);
    // A child element: anchors, pivot at the anchor centre, position and size.
    static RectTransform* Element(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                                  Vec2 position = {0, 0}, Vec2 size = {0, 0});
    // A full-size child element.
    static RectTransform* Fill(GameObject* parent, const std::string& name);
    static Image* Panel(RectTransform* element, const Color& color, bool catchesPointer = true);
    static Text* Label(RectTransform* element, const std::string& text, float fontSize, bool bold = false);
    // A button with a caption; onClick runs on a click.
    static Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption,
                              Vec2 anchor, Vec2 position, Vec2 size, std::function<void()> onClick);
};

}  // namespace TarnEngine
