/*
 * Keeps the chosen index within the options and builds the open list from scratch on every Show,
 * as objects under the root canvas. Hide destroys them again, whether called by an item, the
 * blocker, a second click or OnDisable. _list alone decides whether the dropdown counts as
 * expanded.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace TarnEngine {
namespace {
// Does not stop at the first hit: the last canvas found is the topmost, so nested canvases are
// passed over.
Canvas* RootCanvasOf(GameObject* go) {
    Canvas* found = nullptr;
    for (Transform* t = &go->transform; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}
}  // namespace

void Dropdown::SetValue(int v) {
    Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::Set(int v, bool notify) {
    int n = static_cast<int>(options.size());
    // With three options, 7 becomes 2; with none, the value is 0. The change test comes after the
    // clamp, so asking for 7 while at 2 does not notify.
    v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
    bool changed = v != _value;
    _value = v;
    // Runs even when the value is unchanged, so edited option text reaches the caption, and before
    // the handlers, which therefore see the new state.
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Dropdown::RefreshShownValue() {
    if (Text* t = captionText.Get())
        t->text = _value >= 0 && _value < static_cast<int>(options.size()) ? options[_value] : "";
}

void Dropdown::Start() {
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    Canvas* canvas = RootCanvasOf(gameObject());
    RectTransform* self = gameObject()->GetComponent<RectTransform>();
    if (!canvas || !self) return;
    RectTransform* canvasRect = canvas->rectTransform();
    if (!canvasRect) return;

    // Created before the list: later siblings draw above earlier ones, so the list ends up over
    // the blocker.
    GameObject* blocker = GameObject::Create("Blocker", canvas->gameObject());
    auto* brt = blocker->AddComponent<RectTransform>();
    brt->Stretch();
    auto* bimg = blocker->AddComponent<Image>();
    bimg->color = Color(0, 0, 0, 0);
    auto* bbtn = blocker->AddComponent<Button>();
    bbtn->transition = SelectableTransition::None;
    bbtn->onClick.AddListener([this] { Hide(); });
    _blocker = blocker;

    // The list opens below the dropdown, as wide as it, in canvas units; above it instead when
    // it would run off the bottom of the screen and there is more room above.
    Vec3 corners[4];
    // World units under a canvas are screen pixels, so the corners can go straight into
    // ScreenToLocal.
    self->GetWorldCorners(corners);
    Vec2 bottomLeft = canvasRect->ScreenToLocal(Vec2(corners[0]));
    Vec2 topLeft = canvasRect->ScreenToLocal(Vec2(corners[1]));
    Vec2 bottomRight = canvasRect->ScreenToLocal(Vec2(corners[3]));
    float width = bottomRight.x - bottomLeft.x;
    int n = static_cast<int>(options.size());
    float height = itemHeight * n;
    UiRect screen = canvasRect->rect();
    float roomBelow = bottomLeft.y - screen.yMin(), roomAbove = screen.yMax() - topLeft.y;
    // Five items of 56 need 280 units: with 200 below and 600 above the list opens upwards, but
    // with 200 below and 150 above it stays below.
    bool above = roomBelow < height && roomAbove > roomBelow;
    GameObject* list = GameObject::Create("Dropdown List", canvas->gameObject());
    auto* lrt = list->AddComponent<RectTransform>();
    if (above)
        lrt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, topLeft, {width, height});
    else
        lrt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, bottomLeft, {width, height});
    list->AddComponent<Image>()->color = listColor;
    for (int i = 0; i < n; ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i], list);
        auto* irt = item->AddComponent<RectTransform>();
        // Each item is 4 units shorter than its slot, which leaves a gap: item 2 starts 112 units
        // down and is 52 high by default.
        irt->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -itemHeight * i}, {-8, itemHeight - 4});
        auto* img = item->AddComponent<Image>();
        img->color = i == _value ? selectedItemColor : itemColor;
        auto* btn = item->AddComponent<Button>();
        btn->onClick.AddListener([this, i] {
            SetValue(i);
            Hide();
        });
        GameObject* label = GameObject::Create("Label", item);
        auto* trt = label->AddComponent<RectTransform>();
        trt->Stretch(8);
        auto* txt = label->AddComponent<Text>();
        txt->text = options[i];
        txt->fontSize = itemFontSize;
        txt->color = itemTextColor;
        txt->alignment = TextAnchor::MiddleLeft;
    }
    _list = list;
}

void Dropdown::Hide() {
    // OnDisable also leads here, possibly when there is no Runtime left to destroy the objects.
    if (!Runtime::Exists()) return;
    if (GameObject* l = _list.Get()) Runtime::Get().Destroy(l);
    if (GameObject* b = _blocker.Get()) Runtime::Get().Destroy(b);
    // Clearing the references makes IsExpanded false at once, and a repeated Hide finds nothing to
    // destroy.
    _list.Reset();
    _blocker.Reset();
}

}  // namespace TarnEngine
