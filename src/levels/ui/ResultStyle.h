#pragma once
// The look of the result screens: colours, the star sprite and the big rounded buttons.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

namespace TarnEngine {
class Button;
class Image;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Game::ResultStyle {

inline const TarnEngine::Color kDim{0.02f, 0.03f, 0.06f, 0.72f};
inline const TarnEngine::Color kPanel{0.12f, 0.16f, 0.28f, 0.97f};
inline const TarnEngine::Color kPanelEdge{0.32f, 0.5f, 0.95f, 1};
inline const TarnEngine::Color kGold{1, 0.8f, 0.15f, 1};
inline const TarnEngine::Color kStarSlot{0.05f, 0.07f, 0.14f, 0.9f};
inline const TarnEngine::Color kGreen{0.18f, 0.72f, 0.32f, 1};
inline const TarnEngine::Color kBlue{0.2f, 0.5f, 0.95f, 1};
inline const TarnEngine::Color kOrange{0.98f, 0.55f, 0.12f, 1};
inline const TarnEngine::Color kGrey{0.36f, 0.4f, 0.5f, 1};
inline const TarnEngine::Color kRed{0.92f, 0.22f, 0.2f, 1};
inline const TarnEngine::Color kMuted{0.78f, 0.82f, 0.92f, 1};

// A white five-pointed star (tint it with the image colour), anti-aliased, cached by size.
TarnEngine::SpritePtr StarSprite(int pixels = 256);

// A centred window panel with a lighter rim, under `parent` (which should fill the screen).
TarnEngine::Image* WindowPanel(const std::string& name, TarnEngine::GameObject* parent,
                               const TarnEngine::Vec2& size);
// A label at a position relative to its parent's centre.
TarnEngine::Text* Label(const std::string& name, TarnEngine::GameObject* parent, const std::string& text,
                        float fontSize, const TarnEngine::Vec2& position, const TarnEngine::Vec2& size,
                        const TarnEngine::Color& color = TarnEngine::Color::White(), bool bold = true);
// A chunky button with a darker lower edge, its label named "Text".
TarnEngine::Button* BigButton(const std::string& name, TarnEngine::GameObject* parent,
                              const std::string& label, const TarnEngine::Vec2& position,
                              const TarnEngine::Vec2& size, const TarnEngine::Color& color);
// The same look on a button of another kind (T derives from the toolkit's button).
TarnEngine::GameObject* BigButtonBase(const std::string& name, TarnEngine::GameObject* parent,
                                      const TarnEngine::Vec2& position, const TarnEngine::Vec2& size,
                                      const TarnEngine::Color& color);
void DressBigButton(TarnEngine::Button* b, const std::string& label, const TarnEngine::Vec2& size,
                    const TarnEngine::Color& color);
template <typename T>
T* BigButtonOf(const std::string& name, TarnEngine::GameObject* parent, const std::string& label,
               const TarnEngine::Vec2& position, const TarnEngine::Vec2& size,
               const TarnEngine::Color& color) {
    T* b = BigButtonBase(name, parent, position, size, color)->AddComponent<T>();
    DressBigButton(b, label, size, color);
    return b;
}
// A full-screen dimmed backdrop that blocks the pointer, inactive until shown.
TarnEngine::GameObject* Backdrop(const std::string& name, TarnEngine::GameObject* parent);

}  // namespace TarnGame::Game::ResultStyle
