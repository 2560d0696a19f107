/*
 * Assembles UI objects from components, the larger helpers building on the smaller: a button is a
 * panel with a Button component and a stretched label child. Each call creates new objects and
 * returns the component a caller is likely to adjust next. Only the rounded sprites are shared
 * between calls.
 */
#include "platform/ui/UiFactory.h"

#include <map>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace TarnEngine::UiFactory {
namespace {
// Makes one sprite per radius on first use. The static map holds a reference, so sprites outlive
// the panels using them, and changing one would alter every panel of that radius.
SpritePtr Rounded(int radius) {
    static std::map<int, SpritePtr> cache;
    auto& s = cache[radius];
    if (!s) s = Sprite::RoundedRect(radius);
    return s;
}
}  // namespace

Canvas* CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

RectTransform* CreateElement(const std::string& name, GameObject* parent, const Vec2& anchor,
                             const Vec2& position, const Vec2& size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // One point serves as both anchors and pivot: with (1, 1), position places the element's
    // upper-right corner relative to the parent's.
    rt->Set(anchor, anchor, anchor, position, size);
    return rt;
}

RectTransform* CreateElement(const std::string& name, Component* parent, const Vec2& anchor,
                             const Vec2& position, const Vec2& size) {
    // A null component is passed on as a null parent object rather than dereferenced.
    return CreateElement(name, parent ? parent->gameObject() : nullptr, anchor, position, size);
}

Image* CreatePanel(const std::string& name, GameObject* parent, const Vec2& anchor, const Vec2& position,
                   const Vec2& size, const Color& color, int radius) {
    RectTransform* rt = CreateElement(name, parent, anchor, position, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color = color;
    // With radius 0 the sprite stays unset and the image type keeps its default.
    if (radius > 0) {
        img->sprite = Rounded(radius);
        img->type = ImageType::Sliced;
    }
    return img;
}

Text* CreateText(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
                 const Color& color, TextAnchor alignment) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Stretch();
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    return t;
}

Button* CreateButton(const std::string& name, GameObject* parent, const std::string& label,
                     const Vec2& anchor, const Vec2& position, const Vec2& size, const Color& color) {
    Image* img = CreatePanel(name, parent, anchor, position, size, color, 18);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    // The label scales with button height up to a cap: height 60 gives font size 27, while height
    // 100 would give 45 and is held to 40.
    CreateText("Text", img->gameObject(), label, std::min(40.0f, size.y * 0.45f), Color::White())->bold =
        true;
    return b;
}

}  // namespace TarnEngine::UiFactory
