#pragma once
// Drives the UI like a player's finger or mouse, for tests: find an element by its object path
// ("Canvas/Panel/PlayButton"), press at its centre, release, click, drag. Each call returns
// false (and logs why) when the element is missing, inactive, or covered by another element
// at that point, so a test can ASSERT on it. The events go through the same hit testing and
// dispatch as real input.
#include <optional>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/tween/TweenSystem.h"

namespace TarnEngine::UiTest {

// The tween and UI systems, added to the runtime for the fixture's lifetime.
class Systems {
public:
    explicit Systems(Runtime& runtime);
    ~Systems();
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;
    TweenSystem tweens;
    UiSystem ui;

private:
    Runtime& _runtime;
};

// The centre of the element in screen pixels; nullopt (logged) when it cannot be reached.
std::optional<Vec2> ScreenPoint(Runtime& runtime, std::string_view path);
// True when the element (or something inside it) is the topmost hit at its centre.
bool IsReachable(Runtime& runtime, std::string_view path);

bool Press(Runtime& runtime, std::string_view path, int pointerId = kMousePointer);
bool Release(Runtime& runtime, std::string_view path, int pointerId = kMousePointer);
bool Click(Runtime& runtime, std::string_view path, int pointerId = kMousePointer);
// Press at the element, move by `delta` pixels in `steps` moves with a frame of frameSeconds
// after each, then release (unless release is false).
bool Drag(Runtime& runtime, std::string_view path, const Vec2& delta, int steps = 6,
          int pointerId = kMousePointer, bool release = true, double frameSeconds = 1.0 / 60);
// Raw pointer at a screen point (no reachability check).
void ClickAt(const Vec2& position, int pointerId = kMousePointer);

}  // namespace TarnEngine::UiTest
