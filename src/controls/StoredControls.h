#pragma once
// The player's stored control choices applied to the settings in force: the touch layout
// ("ControlType", a Settings::MobileController value) and the speed units ("SpeedUnits", 0 km/h,
// 1 mph). Called every frame by the touch controls and the dashboard: a choice made in a
// settings window applies on the next frame. A stored value out of range is reported once and
// the setting keeps its value.
namespace TarnGame {

class StoredControls {
public:
    static void Apply();
    // Makes the touch controls drive the car (the --touch option, or the first touch seen).
    static void EnableTouch();
    // Forgets what was applied, so the next Apply reads everything again (tests).
    static void Reset();
};

}  // namespace TarnGame
