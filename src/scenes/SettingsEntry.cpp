/*
 * Gives a screen a button that opens one shared settings window. The first call in a scene builds
 * the window on its own canvas, and later calls find it by path and only add another button.
 */
#include "scenes/SettingsEntry.h"

#include "garage/menu/SettingsWindow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

namespace TarnGame::SettingsEntry {
using namespace TarnEngine;

Button* AddButton(GameObject* parent, const Vec2& anchor, const Vec2& position, const Vec2& size,
                  const std::string& label) {
    // The path must match the names of the canvas and the window, or each call would build a
    // second window.
    GameObject* window = Runtime::Get().Find("SettingsCanvas/SettingsWindow");
    if (!window) {
        Canvas* canvas = UiFactory::CreateCanvas("SettingsCanvas", kSortingOrder);
        window = Menu::SettingsWindow::Build(canvas->gameObject());
    }
    Button* button = UiFactory::CreateButton("SettingsButton", parent, label, anchor, position, size,
                                             Color(0.2f, 0.24f, 0.34f, 0.95f));
    // The click handler may outlive the window, so it checks the Ref and then does nothing.
    Ref<GameObject> target(window);
    button->onClick.AddAuthored(button, [target] {
        if (GameObject* w = target.Get()) w->SetActive(true);
    });
    return button;
}

}  // namespace TarnGame::SettingsEntry
