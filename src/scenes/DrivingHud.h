#pragma once
// The driving HUD every level shares: the dashboard (speed and rpm dials with needles, gear,
// warning lamps), the dashboard buttons (engine, lights, indicators, camera), the touch
// controls of every layout with the camera's drag area, and the telemetry panel (F3). Its
// canvas draws under the level's own screen, so result windows and menus cover it.
namespace TarnGame {

class UiDashboardDisplay;
class TarnMobileButtons;

struct DrivingHud {
    UiDashboardDisplay* display = nullptr;
    TarnMobileButtons* touch = nullptr;
};

DrivingHud BuildDrivingHud();

}  // namespace TarnGame
