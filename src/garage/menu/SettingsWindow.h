#pragma once
// The player's settings window, one builder for every screen that offers it (the garage header,
// the level's pause menu): sound volume and mute, the touch control layout, graphics quality,
// km/h or mph, and the privacy options (GdprButton reopens the consent choice). Every choice
// is stored at once and applied at once; PlayerSettings::ApplyStored applies them at start-up.
//
//   GameObject* settings = Menu::SettingsWindow::Build(canvasObject);   // starts hidden
//   settings->SetActive(true);                                          // from a button
//
// Object paths under the returned window "SettingsWindow" (for tests and the bot):
//   Window/Body/Volume (Slider), Window/Body/Mute (Toggle),
//   Window/Body/Controls/{Touch,Tilt,Wheel,Joystick}, Window/Body/Graphics/{Low,Medium,High},
//   Window/Body/Speed/{Kmh,Mph}, Window/Body/Privacy, Window/Body/Close
#include <string>

namespace TarnEngine {
class GameObject;
}

namespace TarnGame::Menu {

// The stored choices and where they act: the listener's gain (volume x not muted), the sun's
// shadow distance (quality 0 low: none, 1 medium, 2 high), "ControlType" and "SpeedUnits",
// which the touch controls and the dashboard read every frame.
class PlayerSettings {
public:
    static float Volume();     // 0..1, default 1
    static bool Muted();       // default false
    static int ControlType();  // 0 touch, 1 tilt, 2 wheel, 3 joystick; default 0
    static int Quality();      // 0..2, default 2
    static int SpeedUnits();   // 0 km/h, 1 mph; default 0

    static void SetVolume(float volume);
    static void SetMuted(bool muted);
    static void SetControlType(int type);
    static void SetQuality(int quality);
    static void SetSpeedUnits(int units);

    // Applies every stored choice (a bad stored value is reported and the default used).
    static void ApplyStored();
};

class SettingsWindow {
public:
    // Builds the hidden window under `parent` (an object that fills its canvas).
    static TarnEngine::GameObject* Build(TarnEngine::GameObject* parent);
};

}  // namespace TarnGame::Menu
