#pragma once
// Where a screen offers the settings: a button that opens the shared settings window, which
// sits on its own canvas over everything of that screen. One call per screen:
//
//   SettingsEntry::AddButton(header, {1, 0.5f}, {-760, 0}, {230, 78}, "SETTINGS");
#include <string>

#include "platform/core/Math.h"

namespace TarnEngine {
class Button;
class GameObject;
}  // namespace TarnEngine

namespace TarnGame::SettingsEntry {

constexpr int kSortingOrder = 60;  // over the HUD, the pause menu and the result windows

// Builds the window (hidden; "SettingsCanvas/SettingsWindow") once per scene and a button
// "SettingsButton" under `parent` that opens it.
TarnEngine::Button* AddButton(TarnEngine::GameObject* parent, const TarnEngine::Vec2& anchor,
                              const TarnEngine::Vec2& position, const TarnEngine::Vec2& size,
                              const std::string& label);

}  // namespace TarnGame::SettingsEntry
