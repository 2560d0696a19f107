#pragma once
// The levels window of one level type: a grid of LevelGUI cells (completed with stars and
// record time, in progress, the next one unlockable by a video, locked ones playable once
// after a video), the caption of finished levels, and Play, which loads the picked level
// through the router. Every levels window opens on OnLevelsWindowButtonClicked; only the one
// of the chosen type ("LevelType") shows itself.
#include <string>
#include <vector>

#include "flow/LevelButtonState.h"
#include "flow/LevelType.h"
#include "flow/PrefsKeys.h"
#include "flow/SceneEnum.h"
#include "garage/ui/PopUp.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnEngine {
class Button;
class Image;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Menu {

enum class LevelGUIState { Completed = 0, InProgress = 1, Locked = 2 };

// The style of a type's cells.
struct LevelGUIData {
    TarnEngine::Color defaultColor{0.16f, 0.3f, 0.62f, 1}, lockedColor{0.22f, 0.24f, 0.3f, 1};
    TarnEngine::Color watchToUnlockColor{0.5f, 0.28f, 0.85f, 1}, selectedColor{0.98f, 0.55f, 0.12f, 1};
    TarnEngine::Color activeStar{1, 0.8f, 0.15f, 1}, disabledStar{0.08f, 0.1f, 0.16f, 1};
    std::string textInProgress = "---";
    LevelType Type = LevelType::Parking;
};

class LevelGUI : public TarnEngine::ComponentT<LevelGUI> {
public:
    static constexpr std::string_view LevelStar = PrefsKeys::Star;
    LevelGUIData _levelGUIData;
    TarnEngine::Ref<TarnEngine::Image> _foreground;  // authored: the cell face
    TarnEngine::Ref<TarnEngine::Text> _levelText, _timeText, _badge;
    std::vector<TarnEngine::Ref<TarnEngine::Image>> _stars;
    bool _showLevelTextOnLocked = true;
    int level = 1;  // authored, from 1
    LevelGUIState state = LevelGUIState::InProgress;
    ButtonStates buttonStates = ButtonStates::Unlocked;

    void Start() override {
        if (!_drawn) UpdateLevel();  // the window may have drawn it already
    }
    void UpdateLevel();
    void OnClick();
    int LevelId() const { return level - 1; }
    void SetWatchToUnlockFace();
    void SetSelected(bool selected);
    static Scenes::SceneEnum ConvertEnum(LevelType type);
    static LevelGUIState StateOf(LevelType type, int levelId);
    static std::string StoredTime(LevelType type, int levelId, const std::string& none);

private:
    TarnEngine::Ref<TarnEngine::Button> _button;
    TarnEngine::ListenerId _clickId = 0;
    bool _drawn = false;
};

class LevelsWindow : public TarnEngine::ComponentT<LevelsWindow, UI::PopUp> {
public:
    static constexpr std::string_view LevelsInProgressKey = PrefsKeys::LevelsInProgress;
    LevelType _levelType = LevelType::Parking;
    std::vector<TarnEngine::Ref<LevelGUI>> _levels;     // authored, in level order
    TarnEngine::Ref<TarnEngine::Text> _finishedLevels;  // authored
    TarnEngine::Ref<TarnEngine::Button> _playButton;    // authored
    std::string _finishedLevelsTemplate = "{0}/{1}";

    void Awake() override;
    void Start() override { DisablePopUp(); }
    void OnDestroy() override;
    void Show();
    void RecalculateFinishedLevelsAmount();
    // A cell was pressed: pick it; a cell that needs a video starts the cell's rewarded gate.
    void LevelButtonPressed(int levelIndex);
    // The cell's video was watched: it may be played now.
    void LevelAdWatched(int levelIndex);
    bool CanPlay() const;
    void LoadLevel();
    int Selected() const { return _selected; }
    static void SendFirstLevelButtonClicked();

private:
    void Select(int levelIndex, bool playable);
    int _selected = -1;
    bool _selectedPlayable = false;
    TarnEngine::SubscriptionId _subs[2] = {};
};

}  // namespace TarnGame::Menu
