// The garage windows over the main view: type of race (mode cells), the levels window of each
// playable mode, and their wiring to the play button.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ads/rewarded/RewardedConstraint.h"
#include "flow/LevelButtonState.h"
#include "flow/LevelUtils.h"
#include "flow/SceneEvents.h"
#include "flow/StateManagementHelper.h"
#include "garage/menu/CarSelection.h"
#include "garage/menu/LevelsWindow.h"
#include "garage/menu/MenuUIEvents.h"
#include "garage/menu/PlayButton.h"
#include "garage/menu/TypeOfRaceWindow.h"
#include "garage/ui/UniqueId.h"
#include "levels/LevelDefinition.h"
#include "levels/ui/ResultStyle.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/GarageScene.h"
#include "scenes/GarageUi.h"

namespace TarnGame::GarageScene {
using namespace TarnEngine;
using namespace TarnGame::Menu;
using Game::LevelUtils;
namespace RS = Game::ResultStyle;

namespace {

struct Mode {
    LevelType type;
    const char* name;
    const char* blurb;
    bool built;  // a scene exists for it: otherwise the cell says "COMING SOON"
    Color color;
    bool hasLevels = true;             // false: the card drives straight into the scene (free roam)
    int requiredParkingLevel = -1;     // index of a parking level to finish first; -1 none
    const char* levelsDir = "levels";  // the mode's level list under assets/
    Scenes::SceneEnum scene = Scenes::SceneEnum::City;  // what a card without levels loads
    std::optional<GameStates> state;                    // the game state its drive sets, if any
};
const Mode kModes[] = {
    {LevelType::Parking, "PARKING", "Park in the marked spot\nbefore time runs out", true, RS::kOrange},
    {LevelType::Career, "CITY", "Free roam through\nthe whole city", true, RS::kBlue, false, 0},
    {LevelType::Stunt, "STUNT", "Ramps, gaps and big air", true, RS::kGreen, true, -1, "levels/stunt"},
    {LevelType::Impossible, "IMPOSSIBLE", "Narrow tracks\nhigh in the sky", true, RS::kRed, true, -1,
     "levels/impossible"},
    {LevelType::Career, "FREE DRIVE", "Hills, ramps and\nopen ground", true, Color(0.55f, 0.35f, 0.85f, 1),
     false, -1, "levels", Scenes::SceneEnum::FreeMode, GameStates::Freemode},
};

GameObject* FullPanel(GameObject* canvas, const std::string& name, const std::string& title) {
    Image* dim = UiFactory::CreatePanel(name, canvas, {0.5f, 0.5f}, {0, 0}, {0, 0},
                                        Color(0.03f, 0.04f, 0.09f, 0.96f), 0);
    dim->rectTransform()->Stretch();
    dim->raycastTarget = true;
    // The window's own top bar covers the garage header.
    Image* bar = UiFactory::CreatePanel("TopBar", dim->gameObject(), {0.5f, 1}, {0, 0}, {0, 170},
                                        Color(0.03f, 0.04f, 0.09f, 1), 0);
    bar->rectTransform()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 170});
    Text* t = UiFactory::CreateText("Title", dim->gameObject(), title, 72, RS::kGold);
    t->bold = true;
    t->rectTransform()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {1000, 100});
    return dim->gameObject();
}

Button* BackButton(GameObject* panel) {
    Button* back =
        GarageUi::RoundButton(panel, "Back", "<", {0, 1}, {40, -30}, 110, Color(0.1f, 0.12f, 0.18f, 0.95f));
    GarageUi::RectOf(back)->SetPivot({0, 1});
    return back;
}

void BuildModeCell(GameObject* content, const Mode& m, float x, TypeOfRaceWindow* window) {
    Image* card = UiFactory::CreatePanel(m.name, content, {0, 0.5f}, {x, 0}, {440, 520},
                                         m.built ? m.color : Color(0.2f, 0.22f, 0.28f, 1), 36);
    GameObject* c = card->gameObject();
    Button* b = c->AddComponent<Button>();
    b->targetGraphic = card;
    Text* name = UiFactory::CreateText("Name", c, m.name, 52, Color::White());
    name->bold = true;
    name->rectTransform()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {400, 90});
    Text* blurb = UiFactory::CreateText("Blurb", c, m.blurb, 32, Color(1, 1, 1, 0.85f));
    blurb->rectTransform()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {400, 140});
    Image* foot =
        UiFactory::CreatePanel("Footer", c, {0.5f, 0}, {0, 30}, {380, 100}, Color(0, 0, 0, 0.35f), 24);
    foot->rectTransform()->SetPivot({0.5f, 0});
    Text* state = UiFactory::CreateText("State", foot->gameObject(), "", 38, Color::White());
    state->bold = true;
    if (m.built && !m.hasLevels) {
        // Free roam: the card loads the scene itself, once its parking level (if any) is behind.
        const std::string mode = m.name;
        const std::string blurbText = m.blurb;
        const Scenes::SceneEnum scene = m.scene;
        const std::optional<GameStates> gameState = m.state;
        state->text = "DRIVE";
        b->onClick.AddAuthored(window, [mode, scene, gameState] {
            TypeOfRaceWindow::SendEventMode(mode);
            if (auto* h = gameState ? StateManagementHelper::instance() : nullptr) h->SetState(*gameState);
            Scenes::SceneEvents::SendLoadLevels(scene);
        });
        if (m.requiredParkingLevel >= 0) {
            auto* gate = c->AddComponent<LevelTypeConstraint>();
            gate->_constrainedType = LevelType::Parking;
            gate->_requiredLevelIndex = m.requiredParkingLevel;
            b->SetInteractable(false);
            card->color = Color(0.2f, 0.22f, 0.28f, 1);
            state->text = "LOCKED";
            blurb->text =
                "Finish parking level " + std::to_string(m.requiredParkingLevel + 1) + "\nto drive the city";
            const Color open = m.color;
            gate->RequirementSatisfied.AddAuthored(c, [b, card, state, blurb, blurbText, open] {
                b->SetInteractable(true);
                card->color = open;
                state->text = "DRIVE";
                blurb->text = blurbText;
            });
        }
    } else if (m.built) {
        const int done = TypeOfRaceWindow::FirstUnfinishedLevel(m.type);
        const int count = Game::LevelCatalog::Load(Application::AssetPath(m.levelsDir)).Count();
        state->text = std::to_string(std::min(done, count)) + "/" + std::to_string(count) + "  PLAY";
        const LevelType type = m.type;
        const std::string mode = m.name;
        b->onClick.AddAuthored(window, [window, type, mode] {
            TypeOfRaceWindow::SendEventMode(mode);
            TypeOfRaceWindow::SendEventLevels();
            LevelUtils::SetCurrentLevelWithType(type, std::min(TypeOfRaceWindow::FirstUnfinishedLevel(type),
                                                               LevelUtils::MaxLevelsAmount - 1));
            window->ShowLevelsWindow();
        });
    } else {
        // No scene for it yet: shown, but closed, so the player never lands in an empty mode.
        b->SetInteractable(false);
        state->text = "COMING SOON";
        state->color = Color(1, 1, 1, 0.7f);
    }
}

void BuildTypeOfRace(MainView& v) {
    GameObject* panel = FullPanel(v.canvas, "TypeOfRace", "CHOOSE A MODE");
    auto* window = panel->AddComponent<TypeOfRaceWindow>();
    window->_progressType = LevelType::Parking;  // the career the game ships
    Image* chip =
        UiFactory::CreatePanel("Progress", panel, {1, 1}, {-40, -40}, {300, 90}, GarageUi::kBar, 45);
    chip->rectTransform()->SetPivot({1, 1});
    Text* progress = UiFactory::CreateText("Text", chip->gameObject(), "0/20", 44, RS::kGold);
    progress->bold = true;
    window->_levelsProgress = progress;
    Button* back = BackButton(panel);
    back->onClick.AddAuthored(window, [] {
        TypeOfRaceWindow::SendBackEvent();
        MenuUIEvents::SendCancelTypeOfRaceButtonClicked();
    });

    // The mode cards scroll sideways (the hint shows it once); on a screen too narrow for all of
    // them they are drawn smaller, so every card shows without scrolling.
    RectTransform* view = UiFactory::CreateElement("Modes", panel, {0.5f, 0.5f}, {0, -40}, {0, 560});
    view->Set({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -40}, {-80, 560});
    view->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.01f);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->vertical = false;
    const auto* screen = v.canvas->GetComponent<Canvas>();
    const float viewWidth = (screen ? screen->canvasSize().x : 1920.0f) - 80;
    const float fit = std::min(1.0f, (viewWidth - 40) / (480.0f * std::size(kModes)));
    const float cardStep = 480 * fit;
    RectTransform* content = UiFactory::CreateElement("Content", view->gameObject(), {0, 0.5f}, {0, 0},
                                                      {cardStep * std::size(kModes) + 40, 540});
    content->SetPivot({0, 0.5f});
    scroll->content = content;
    float x = 40;
    for (const Mode& m : kModes) {
        BuildModeCell(content->gameObject(), m, x, window);
        content->transform()->Find(m.name)->SetLocalScale(Vec3(fit, fit, 1));
        x += cardStep;
    }
    auto* hint = panel->AddComponent<ModeVarietyPresenter>();
    hint->_scrollRect = scroll;
}

void BuildLevelCell(GameObject* grid, LevelsWindow* window, LevelType type, int level, const Vec2& pos,
                    float size) {
    Image* face = UiFactory::CreatePanel("Level" + std::to_string(level), grid, {0.5f, 0.5f}, pos,
                                         {size, size}, RS::kBlue, 30);
    GameObject* c = face->gameObject();
    c->AddComponent<Button>()->targetGraphic = face;
    c->AddComponent<UI::UniqueId>()->Id = "Level" + LevelTypeName(type) + std::to_string(level);
    auto* gate = c->AddComponent<Ads::RewardedConstraint>();
    gate->_rememberResult = false;
    gate->_screenName = "LevelsWindow";
    auto* cell = c->AddComponent<LevelGUI>();
    cell->level = level;
    cell->_levelGUIData.Type = type;
    cell->_foreground = face;
    // The cell's parts keep the proportions of the 230-unit cell at any size (six to a row
    // make the cells smaller).
    const float k = size / 230.0f;
    Text* number = UiFactory::CreateText("Number", c, std::to_string(level), 84 * k, Color::White());
    number->bold = true;
    number->rectTransform()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -14 * k}, {200 * k, 100 * k});
    cell->_levelText = number;
    for (int s = 0; s < 3; ++s) {
        Image* star =
            UiFactory::CreatePanel("Star" + std::to_string(s), c, {0.5f, 0.5f},
                                   {(s - 1) * 56.0f * k, -18 * k}, {50 * k, 50 * k}, Color::White(), 0);
        star->sprite = RS::StarSprite(64);
        cell->_stars.emplace_back(star);
    }
    Text* time = UiFactory::CreateText("Time", c, "---", 32 * k, Color(1, 1, 1, 0.9f));
    time->rectTransform()->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 12 * k}, {200 * k, 44 * k});
    cell->_timeText = time;
    Text* badge = UiFactory::CreateText("Badge", c, "", 28 * k, RS::kGold, TextAnchor::UpperRight);
    badge->bold = true;
    badge->rectTransform()->Set({1, 1}, {1, 1}, {1, 1}, {-12 * k, -8 * k}, {80 * k, 40 * k});
    cell->_badge = badge;
    window->_levels.emplace_back(cell);
}

void BuildLevelsWindow(MainView& v, const Mode& m, int cells) {
    GameObject* panel = FullPanel(v.canvas, std::string("Levels") + LevelTypeName(m.type), m.name);
    Button* back = BackButton(panel);
    Image* chip =
        UiFactory::CreatePanel("Finished", panel, {1, 1}, {-40, -40}, {300, 90}, GarageUi::kBar, 45);
    chip->rectTransform()->SetPivot({1, 1});
    Text* caption = UiFactory::CreateText("Text", chip->gameObject(), "", 44, RS::kGold);
    caption->bold = true;
    // Two rows: five cells each, or six once the list holds more than ten levels; the smaller
    // rows sit closer and a little higher, clear of PLAY on a phone's shorter canvas.
    const bool six = cells > 10;
    RectTransform* grid =
        UiFactory::CreateElement("Grid", panel, {0.5f, 0.5f}, {0, six ? 25.0f : 10.0f}, {1300, 520});
    const int columns = six ? 6 : 5;
    const float pitch = six ? 215.0f : 260.0f;
    const float rowHalf = six ? 105.0f : 130.0f;  // centre of each row from the grid's middle
    std::vector<Vec2> positions;
    // Cells are added before the window component, which wires them on creation.
    auto* window = panel->AddComponent<LevelsWindow>();
    window->_levelType = m.type;
    window->_finishedLevels = caption;
    for (int i = 0; i < cells; ++i) {
        const int row = i / columns, col = i % columns;
        BuildLevelCell(grid->gameObject(), window, m.type, i + 1,
                       {(col - (columns - 1) / 2.0f) * pitch, row == 0 ? rowHalf : -rowHalf}, pitch - 30);
    }
    Button* play = RS::BigButton("Play", panel, "PLAY", {0, 0}, {440, 140}, RS::kOrange);
    GarageUi::RectOf(play)->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {440, 140});
    window->_playButton = play;
    play->onClick.AddAuthored(window, [window] { window->LoadLevel(); });
    back->onClick.AddAuthored(window, [] { MenuUIEvents::SendCancelLevelsWindowButtonClicked(); });
}

}  // namespace

void BuildWindows(MainView& v) {
    if (!LevelButtonState::Instance())
        GameObject::Create("LevelButtonState")->AddComponent<LevelButtonState>();
    BuildTypeOfRace(v);
    // A levels window for every mode that has a level list (parking, stunt, sky tracks).
    for (const Mode& m : kModes) {
        if (!m.built || !m.hasLevels) continue;
        const int levels =
            std::min(12, Game::LevelCatalog::Load(Application::AssetPath(m.levelsDir)).Count());
        BuildLevelsWindow(v, m, std::max(1, levels));
    }
    BuildTuning(v, v.broke);
    BuildRewards(v);
    // The pop-ups answer every window: they draw over all of them.
    for (const char* modal : {"ConfirmPurchase", "NotEnoughMoney"})
        if (Transform* t = v.canvas->transform.Find(modal)) t->SetAsLastSibling();
    PlayButton* play = v.play;
    play->_play.AddAuthored(play, [play] {
        PlayButton::SendEventPlay();
        play->ShowTypeOfRace();
    });
}

}  // namespace TarnGame::GarageScene
