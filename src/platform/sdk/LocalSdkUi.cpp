/*
 * Assembles UI objects in code for the local SDK screens. Root makes the canvas, Element and Fill
 * add positioned children beneath it, and Panel and Label put a graphic on an element made
 * earlier. MakeButton combines these steps into a clickable box with a caption.
 */
#include "platform/sdk/LocalSdkUi.h"

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace TarnEngine {

GameObject* LocalSdkUi::Root(const char* name, int sortingOrder) {
    GameObject* root = GameObject::Create(name);
    // Keeps the screen alive across a scene load, so its owner has to destroy it.
    DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return root;
}

RectTransform* LocalSdkUi::Element(GameObject* parent, const std::string& name, Vec2 anchorMin,
                                   Vec2 anchorMax, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Set(anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
    return rt;
}

RectTransform* LocalSdkUi::Fill(GameObject* parent, const std::string& name) {
    // Anchors at opposite corners with the default zero position and size make the child match its
    // parent.
    return Element(parent, name, {0, 0}, {1, 1});
}

Image* LocalSdkUi::Panel(RectTransform* element, const Color& color, bool catchesPointer) {
    auto* image = element->gameObject()->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = catchesPointer;
    return image;
}

Text* LocalSdkUi::Label(RectTransform* element, const std::string& text, float fontSize, bool bold) {
    auto* label = element->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = bold;
    label->alignment = TextAnchor::MiddleCenter;
    return label;
}

Button* LocalSdkUi::MakeButton(GameObject* parent, const std::string& name, const std::string& caption,
                               Vec2 anchor, Vec2 position, Vec2 size, std::function<void()> onClick) {
    // The same point serves as both anchors, so the button keeps the given size instead of
    // stretching with its parent.
    RectTransform* rt = Element(parent, name, anchor, anchor, position, size);
    Panel(rt, Color(0.92f, 0.92f, 0.92f, 1));
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([cb = std::move(onClick)] {
        // Calling an empty std::function throws, so a button made without a handler does nothing.
        if (cb) cb();
    });
    // The caption gets its own child because this element already carries the background Image.
    RectTransform* text = Fill(rt->gameObject(), "Text");
    Label(text, caption, 40, true)->color = Color(0.1f, 0.1f, 0.1f, 1);
    return button;
}

}  // namespace TarnEngine
