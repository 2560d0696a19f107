#include "levels/ui/ResultStyle.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace TarnGame::Game::ResultStyle {
using namespace TarnEngine;

namespace {
// The star's outline: 5 points (outer radius 1, inner 0.45, point up), in -1..1 space.
struct StarOutline {
    Vec2 pts[10];
    StarOutline() {
        constexpr float kPi = 3.14159265f;
        for (int i = 0; i < 10; ++i) {
            const float r = (i % 2 == 0) ? 1.0f : 0.45f;
            const float a = kPi / 2 + i * kPi / 5;
            pts[i] = {r * std::cos(a), r * std::sin(a) - 0.06f};
        }
    }
};

const StarOutline& Outline() {
    static const StarOutline outline;  // built once: read for every sample
    return outline;
}

bool InStar(float x, float y) {
    const Vec2* pts = Outline().pts;
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        if ((pts[i].y > y) != (pts[j].y > y) &&
            x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            inside = !inside;
    }
    return inside;
}

// Distance from (x, y) to the nearest edge of the outline.
float EdgeDistance(float x, float y) {
    const Vec2* pts = Outline().pts;
    const Vec2 p(x, y);
    float best = 1e9f;
    for (int i = 0, j = 9; i < 10; j = i++) {
        const Vec2 a = pts[j], ab = pts[i] - pts[j];
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}
}  // namespace

SpritePtr StarSprite(int pixels) {
    static std::map<int, SpritePtr> cache;
    SpritePtr& s = cache[pixels];
    if (s) return s;
    const float step = 1.0f / pixels;
    // The 16 samples of a pixel lie within this distance of its centre (outline space).
    const float reach = 1.5f * step / 4 * 2.04f * 1.4143f + 1e-4f;
    s = Sprite::Generate(pixels, pixels, [step, reach](float u, float v) {
        // 4x4 supersampling for a smooth edge. A pixel whose samples all lie clear of the edge
        // reads all inside or all outside, like its first sample: only edge pixels test 16.
        const float x0 = (u - 1.5f * step / 4) * 2.04f - 1.02f, y0 = (v - 1.5f * step / 4) * 2.04f - 1.02f;
        if (EdgeDistance(u * 2.04f - 1.02f, v * 2.04f - 1.02f) > reach)
            return Color(1, 1, 1, InStar(x0, y0) ? 1.0f : 0.0f);
        int hits = 0;
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                const float x = (u + (a - 1.5f) * step / 4) * 2.04f - 1.02f;
                const float y = (v + (b - 1.5f) * step / 4) * 2.04f - 1.02f;
                hits += InStar(x, y);
            }
        return Color(1, 1, 1, hits / 16.0f);
    });
    s->name = "Star";
    return s;
}

Image* WindowPanel(const std::string& name, GameObject* parent, const Vec2& size) {
    Image* rim =
        UiFactory::CreatePanel(name, parent, {0.5f, 0.5f}, {0, 0}, size + Vec2(12, 12), kPanelEdge, 40);
    rim->gameObject()->AddComponent<ScaleToFitParent>();  // whole on a phone's shorter canvas
    Image* panel = UiFactory::CreatePanel("Body", rim->gameObject(), {0.5f, 0.5f}, {0, 0}, size, kPanel, 36);
    panel->raycastTarget = true;
    return rim;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
            const Vec2& position, const Vec2& size, const Color& color, bool bold) {
    RectTransform* rt = UiFactory::CreateElement(name, parent, {0.5f, 0.5f}, position, size);
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

Button* BigButton(const std::string& name, GameObject* parent, const std::string& label, const Vec2& position,
                  const Vec2& size, const Color& color) {
    return BigButtonOf<Button>(name, parent, label, position, size, color);
}

GameObject* BigButtonBase(const std::string& name, GameObject* parent, const Vec2& position, const Vec2& size,
                          const Color& color) {
    // The button's own image is the darker lower edge; the face sits on it, raised a little.
    const Color edge(color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, 1);
    return UiFactory::CreatePanel(name, parent, {0.5f, 0.5f}, position, size, edge, 26)->gameObject();
}

void DressBigButton(Button* b, const std::string& label, const Vec2& size, const Color& color) {
    GameObject* base = b->gameObject();
    Image* face = UiFactory::CreatePanel("Face", base, {0.5f, 0.5f}, {0, 4}, size - Vec2(0, 8), color, 24);
    face->raycastTarget = false;
    b->targetGraphic = face;
    Text* t = UiFactory::CreateText("Text", base, label, std::min(44.0f, size.y * 0.42f), Color::White());
    t->bold = true;
    t->rectTransform()->SetOffsetMin({0, 8});
}

GameObject* Backdrop(const std::string& name, GameObject* parent) {
    Image* dim = UiFactory::CreatePanel(name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0}, kDim, 0);
    dim->rectTransform()->Stretch();
    dim->raycastTarget = true;  // the level underneath cannot be touched
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}

}  // namespace TarnGame::Game::ResultStyle
