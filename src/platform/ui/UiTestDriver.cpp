/*
 * Lets tests act on UI elements by object path through the same UiSystem calls that real input
 * uses. ScreenPoint turns a path into a position after a layout pass, IsReachable checks what a
 * raycast finds there, and the press, click and drag helpers then send pointer events.
 */
#include "platform/ui/UiTestDriver.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace TarnEngine::UiTest {
namespace {
UiSystem* Ui() {
    UiSystem* ui = UiSystem::Instance();
    if (!ui) Log::Error("UiTest: no UiSystem is running");
    return ui;
}

std::string Where(const Vec2& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}
}  // namespace

// The UI gets the higher number, which puts it after the tweens.
Systems::Systems(Runtime& runtime) : _runtime(runtime) {
    _runtime.AddSystem(&tweens, 0);
    _runtime.AddSystem(&ui, 10);
}

Systems::~Systems() {
    _runtime.RemoveSystem(&ui);
    _runtime.RemoveSystem(&tweens);
}

std::optional<Vec2> ScreenPoint(Runtime& runtime, std::string_view path) {
    GameObject* go = runtime.Find(path);
    if (!go || !go->activeInHierarchy()) {
        Log::Error("UiTest: no active object at '" + std::string(path) + "'");
        return std::nullopt;
    }
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) {
        Log::Error("UiTest: '" + std::string(path) + "' has no RectTransform");
        return std::nullopt;
    }
    if (UiSystem* ui = Ui()) ui->UpdateLayout();
    return rt->WorldCenter();
}

bool IsReachable(Runtime& runtime, std::string_view path) {
    auto p = ScreenPoint(runtime, path);
    UiSystem* ui = Ui();
    if (!p || !ui) return false;
    GameObject* target = runtime.Find(path);
    GameObject* hit = ui->Raycast(*p);
    // A hit on a descendant counts, such as a label inside a button.
    if (hit && hit->transform.IsChildOf(&target->transform)) return true;
    Log::Error("UiTest: '" + std::string(path) + "' is not under the pointer at " + Where(*p) +
               "; the top element there is " + (hit ? "'" + hit->name + "'" : std::string("nothing")));
    return false;
}

bool Press(Runtime& runtime, std::string_view path, int pointerId) {
    if (!IsReachable(runtime, path)) return false;
    Ui()->PointerDown(pointerId, *ScreenPoint(runtime, path));
    return true;
}

// Skips the reachability check, so a press can be released over a covered element.
bool Release(Runtime& runtime, std::string_view path, int pointerId) {
    auto p = ScreenPoint(runtime, path);
    UiSystem* ui = Ui();
    if (!p || !ui) return false;
    ui->PointerUp(pointerId, *p);
    return true;
}

bool Click(Runtime& runtime, std::string_view path, int pointerId) {
    if (!IsReachable(runtime, path)) return false;
    Vec2 p = *ScreenPoint(runtime, path);
    UiSystem* ui = Ui();
    // A mouse hovers before it presses; a finger has no position until it touches.
    if (pointerId == kMousePointer) ui->PointerMove(pointerId, p);
    ui->PointerDown(pointerId, p);
    ui->PointerUp(pointerId, p);
    return true;
}

bool Drag(Runtime& runtime, std::string_view path, const Vec2& delta, int steps, int pointerId, bool release,
          double frameSeconds) {
    if (!IsReachable(runtime, path)) return false;
    Vec2 start = *ScreenPoint(runtime, path);
    UiSystem* ui = Ui();
    ui->PointerDown(pointerId, start);
    // At least one move is sent, which also avoids dividing by zero below.
    steps = steps < 1 ? 1 : steps;
    for (int i = 1; i <= steps; ++i) {
        // Each point is computed from the start, so rounding does not build up and the last move
        // lands on start + delta. A delta of (120, 0) in 6 steps moves 20 pixels at a time.
        ui->PointerMove(pointerId, start + delta * (static_cast<float>(i) / steps));
        runtime.Frame(frameSeconds);
    }
    if (release) ui->PointerUp(pointerId, start + delta);
    return true;
}

void ClickAt(const Vec2& position, int pointerId) {
    UiSystem* ui = Ui();
    if (!ui) return;
    ui->PointerDown(pointerId, position);
    ui->PointerUp(pointerId, position);
}

}  // namespace TarnEngine::UiTest
