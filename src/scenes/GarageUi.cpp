/*
 * Builds garage widgets by composing engine objects under a parent the caller supplies, and hands
 * back the component or object to wire up. Both slider functions go through one private builder,
 * whose flag separates display-only bars from draggable ones. Modal windows are split in two
 * steps: one function creates the backdrop, window and title, and another later finds the window's
 * body by path, so the child names tie them together.
 */
#include "scenes/GarageUi.h"

#include "levels/ui/ResultStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace TarnGame::GarageUi {
using namespace TarnEngine;
namespace RS = Game::ResultStyle;

namespace {
// The corner radius is half the height cut to an int, so an 18-unit bar gets 9 and a 24-unit one
// gets 12.
Slider* MakeSlider(GameObject* parent, const std::string& name, const Vec2& anchor, const Vec2& position,
                   float width, float height, const Color& fill, bool handle) {
    Image* bg = UiFactory::CreatePanel(name, parent, anchor, position, {width, height},
                                       Color(0.2f, 0.23f, 0.3f, 1), static_cast<int>(height / 2));
    auto* slider = bg->gameObject()->AddComponent<Slider>();
    RectTransform* area =
        UiFactory::CreateElement("Fill Area", bg->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    area->Stretch();
    Image* f = UiFactory::CreatePanel("Fill", area->gameObject(), {0, 0}, {0, 0}, {0, 0}, fill,
                                      static_cast<int>(height / 2));
    // Zero width at the left edge, but anchored over the full height of the area.
    f->rectTransform()->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Fill and handle ignore raycasts, leaving the background, which carries the slider, to
    // receive the press.
    f->raycastTarget = false;
    slider->fillRect = f->rectTransform();
    if (handle) {
        Image* h = UiFactory::CreatePanel("Handle", area->gameObject(), {0, 0.5f}, {0, 0}, {52, 52},
                                          Color::White(), 26);
        h->raycastTarget = false;
        slider->handleRect = h->rectTransform();
    } else {
        // Without a handle the bar only displays a value: it is not interactable and its
        // background takes no raycasts either.
        slider->SetInteractable(false);
        bg->raycastTarget = false;
    }
    return slider;
}
}  // namespace

RectTransform* RectOf(Component* c) {
    return c->gameObject()->GetComponent<RectTransform>();
}

Slider* StatBar(GameObject* parent, const std::string& name, const std::string& caption, const Vec2& topLeft,
                float width, const Color& fill) {
    Text* label =
        UiFactory::CreateText(name + "Caption", parent, caption, 30, RS::kMuted, TextAnchor::MiddleLeft);
    label->bold = true;
    label->rectTransform()->Set({0, 1}, {0, 1}, {0, 1}, topLeft, {width, 40});
    // The caption is 40 units high, so an offset of 48 leaves 8 units beneath it.
    return MakeSlider(parent, name, {0, 1}, {topLeft.x, topLeft.y - 48}, width, 18, fill, false);
}

Slider* DragSlider(GameObject* parent, const std::string& name, const Vec2& position, float width,
                   const Color& fill) {
    return MakeSlider(parent, name, {0.5f, 0.5f}, position, width, 24, fill, true);
}

// Glyph size and corner radius both follow the diameter: 110 gives 55 for each.
Button* RoundButton(GameObject* parent, const std::string& name, const std::string& glyph, const Vec2& anchor,
                    const Vec2& position, float diameter, const Color& color) {
    Image* img = UiFactory::CreatePanel(name, parent, anchor, position, {diameter, diameter}, color,
                                        static_cast<int>(diameter / 2));
    Button* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    Text* t = UiFactory::CreateText("Text", img->gameObject(), glyph, diameter * 0.5f, Color::White());
    t->bold = true;
    return b;
}

GameObject* Modal(GameObject* canvas, const std::string& name, const std::string& title, const Vec2& size) {
    GameObject* dim = RS::Backdrop(name, canvas);
    dim->SetActive(true);  // its pop-up component hides it once awake
    Image* window = RS::WindowPanel("Window", dim, size);
    GameObject* body = window->transform()->Find("Body")->gameObject();
    RS::Label("Title", body, title, 56, {0, size.y / 2 - 70}, {size.x - 60, 80}, RS::kGold);
    return dim;
}

GameObject* ModalBody(GameObject* modal) {
    // The lookup result is used unchecked, so pass only an object that has this path, such as one
    // from Modal.
    return modal->transform.Find("Window/Body")->gameObject();
}

}  // namespace TarnGame::GarageUi
