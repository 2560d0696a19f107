#pragma once
// The garage scene's builders: the main view, then the windows over it.
namespace TarnEngine {
class Button;
class GameObject;
}  // namespace TarnEngine
namespace TarnGame::Menu {
class BuyCarButton;
class NotEnoughMoneyPopup;
class CameraCinematicMovement;
class CarSelection;
class Downbar;
class OrbitCamera;
class PlayButton;
}  // namespace TarnGame::Menu

namespace TarnGame::GarageScene {

struct MainView {
    TarnEngine::GameObject* canvas = nullptr;  // "GarageCanvas"
    Menu::CarSelection* selection = nullptr;
    Menu::CameraCinematicMovement* camera = nullptr;
    Menu::OrbitCamera* orbit = nullptr;
    Menu::PlayButton* play = nullptr;
    Menu::BuyCarButton* buy = nullptr;
    Menu::Downbar* downbar = nullptr;
    TarnEngine::Button *left = nullptr, *right = nullptr, *tuning = nullptr;
    Menu::NotEnoughMoneyPopup* broke = nullptr;
};

MainView BuildMainView();
// Type of race, levels and tuning windows; wires the play and tuning buttons to them.
void BuildWindows(MainView& view);
// The shop, free-reward and rating windows, and the bottom-bar slots that open them.
void BuildShopAndRating(MainView& view);
// The customization view and its tuning windows, opened by the tuning button.
void BuildTuning(MainView& view, Menu::NotEnoughMoneyPopup* broke);
// The daily reward calendar and the spin wheel, opened from the bottom bar.
void BuildRewards(MainView& view);
// The timed offer of the offer car, over the main view.
void BuildOffer(MainView& view);

}  // namespace TarnGame::GarageScene
