#pragma once
// The city's car-change points, "CarChanges/<car index>/Trigger": one CarChange per authored
// point, a pad on the lane and the offered car on a plinth beside it. The point's object is
// named by the car's roster index (the switch reads it), and FilterCarChange hides the point
// of the car already driven; CarContainerChecker hides them all in the city levels. From
// noticeDistance metres before each pad (none at 8 m or less) a zone shows the notice
// "CarNoticeCanvas/CarSwitchNotice<car>" while the player drives through it. The offer itself
// is BuildCarSwitchPrompt (CityPrompts.h).
namespace TarnEngine {
class GameObject;
}
namespace TarnGame::Game {
struct CityMap;
}
namespace TarnGame::Scenes {

void BuildCarChangePoints(const Game::CityMap& map, TarnEngine::GameObject* parent, float noticeDistance);

}  // namespace TarnGame::Scenes
