#pragma once
// The garage's widget kit for its scene builders: colours, header chips, stat bars, round
// arrow buttons and modal windows, on the result screens' look.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace TarnEngine {
class Button;
class Component;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace TarnEngine

namespace TarnGame::GarageUi {

inline const TarnEngine::Color kBar{0.05f, 0.07f, 0.12f, 0.82f};
inline const TarnEngine::Color kCoin{1, 0.78f, 0.2f, 1};
inline const TarnEngine::Color kCash{0.55f, 0.95f, 0.45f, 1};

// The rect transform of a widget's object.
TarnEngine::RectTransform* RectOf(TarnEngine::Component* c);
// A horizontal bar (read-only slider) with its caption on the left, top-left at `topLeft`.
TarnEngine::Slider* StatBar(TarnEngine::GameObject* parent, const std::string& name,
                            const std::string& caption, const TarnEngine::Vec2& topLeft, float width,
                            const TarnEngine::Color& fill);
// A draggable slider with a round handle, centred at `position` in its parent.
TarnEngine::Slider* DragSlider(TarnEngine::GameObject* parent, const std::string& name,
                               const TarnEngine::Vec2& position, float width, const TarnEngine::Color& fill);
// A round button with a glyph, anchored at `anchor`.
TarnEngine::Button* RoundButton(TarnEngine::GameObject* parent, const std::string& name,
                                const std::string& glyph, const TarnEngine::Vec2& anchor,
                                const TarnEngine::Vec2& position, float diameter,
                                const TarnEngine::Color& color);
// A modal: a full-screen dim (the object returned, inactive) holding a centred window "Window"
// with a title; the window's body is "Window/Body".
TarnEngine::GameObject* Modal(TarnEngine::GameObject* canvas, const std::string& name,
                              const std::string& title, const TarnEngine::Vec2& size);
TarnEngine::GameObject* ModalBody(TarnEngine::GameObject* modal);

}  // namespace TarnGame::GarageUi
