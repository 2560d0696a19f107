/*
 * Draws one level type's cells from the saved progress and decides when Play is allowed. Show
 * redraws the cells, derives their buttonStates and selects a starting cell. A press goes through
 * LevelButtonPressed to Select; if the cell is not Unlocked, its rewarded gate is started, and
 * AdFinished comes back through LevelAdWatched to make that selection playable. LoadLevel goes
 * ahead only when CanPlay agrees. Select also writes the current level to LevelUtils, which shares
 * it beyond this window.
 */
#include "garage/menu/LevelsWindow.h"

#include <cmath>

#include "ads/rewarded/RewardedConstraint.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/EventParams.h"
#include "flow/LevelUtils.h"
#include "flow/PrefsKeys.h"
#include "flow/SceneEvents.h"
#include "garage/menu/MenuUIEvents.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace TarnGame::Menu {
using namespace TarnEngine;
using Game::LevelUtils;

// Completion is tested first, so a finished level stays open even if the one before it is
// unfinished. With ids 0 and 1 completed, 2 is InProgress and 3 is Locked; id 0 has no predecessor
// and is never Locked.
LevelGUIState LevelGUI::StateOf(LevelType type, int id) {
    if (LevelUtils::IsLevelCompleted(type, id)) return LevelGUIState::Completed;
    if (id > 0 && !LevelUtils::IsLevelCompleted(type, id - 1)) return LevelGUIState::Locked;
    return LevelGUIState::InProgress;
}

// The record the level stores under its type and index; "m:ss".
std::string LevelGUI::StoredTime(LevelType type, int id, const std::string& none) {
    const std::string minutes = PrefsKeys::Typed(PrefsKeys::Minutes, type, id);
    const std::string seconds = PrefsKeys::Typed(PrefsKeys::Seconds, type, id);
    // One key is enough for a record, and the missing half counts as 0. Minutes 1 and seconds 5.9
    // give 1:05, since the fraction is dropped.
    if (!PlayerPrefs::HasKey(minutes) && !PlayerPrefs::HasKey(seconds)) return none;
    const int m = static_cast<int>(PlayerPrefs::GetFloat(minutes, 0));
    const int s = static_cast<int>(std::floor(PlayerPrefs::GetFloat(seconds, 0)));
    return Format("{0}:{1:D2}", m, s);
}

Scenes::SceneEnum LevelGUI::ConvertEnum(LevelType type) {
    switch (type) {
        case LevelType::Career:
            return Scenes::SceneEnum::City;
        case LevelType::Stunt:
            return Scenes::SceneEnum::Stunt;
        case LevelType::Impossible:
            return Scenes::SceneEnum::Impossible;
        case LevelType::Parking:
            return Scenes::SceneEnum::Parking;
    }
    return Scenes::SceneEnum::Parking;
}

void LevelGUI::UpdateLevel() {
    _drawn = true;
    _button = gameObject()->GetComponent<Button>();
    const LevelType type = _levelGUIData.Type;
    state = StateOf(type, LevelId());
    if (Text* t = _levelText.Get()) t->text = std::to_string(level);
    // A stored count of 2 paints _stars[0] and _stars[1] active and the rest disabled; a missing
    // key counts as 0.
    const int stars = PlayerPrefs::GetInt(PrefsKeys::Typed(LevelStar, type, LevelId()), 0);
    for (size_t i = 0; i < _stars.size(); ++i)
        if (Image* s = _stars[i].Get())
            s->color = static_cast<int>(i) < stars ? _levelGUIData.activeStar : _levelGUIData.disabledStar;
    if (Button* b = _button.Get()) {
        // Show calls UpdateLevel each time the window opens, so the earlier listener is removed
        // first; otherwise one tap would run OnClick several times.
        if (_clickId) b->onClick.RemoveListener(_clickId);
        _clickId = b->onClick.AddListener([this] { OnClick(); });
    }
    Image* face = _foreground.Get();
    Text* time = _timeText.Get();
    if (Text* badge = _badge.Get()) badge->text = state == LevelGUIState::Locked ? "AD" : "";
    switch (state) {
        case LevelGUIState::Completed:
            if (face) face->color = _levelGUIData.defaultColor;
            if (time) time->text = StoredTime(type, LevelId(), _levelGUIData.textInProgress);
            break;
        case LevelGUIState::InProgress:
            if (face) face->color = _levelGUIData.defaultColor;
            if (time) time->text = _levelGUIData.textInProgress;
            break;
        case LevelGUIState::Locked:
            if (face) face->color = _levelGUIData.lockedColor;
            if (time) time->text = "";
            if (!_showLevelTextOnLocked)
                if (Text* t = _levelText.Get()) t->text = "";
            break;
    }
}

void LevelGUI::SetWatchToUnlockFace() {
    buttonStates = ButtonStates::WatchToUnlock;
    if (Image* face = _foreground.Get()) face->color = _levelGUIData.watchToUnlockColor;
    if (Text* badge = _badge.Get()) badge->text = "AD";
}

// Deselecting works the colour out again, as the previous one is not stored. WatchToUnlock is
// tested before state because such a cell can also be Locked and would otherwise lose its own
// colour.
void LevelGUI::SetSelected(bool selected) {
    if (Image* face = _foreground.Get()) {
        if (selected)
            face->color = _levelGUIData.selectedColor;
        else if (buttonStates == ButtonStates::WatchToUnlock)
            face->color = _levelGUIData.watchToUnlockColor;
        else
            face->color =
                state == LevelGUIState::Locked ? _levelGUIData.lockedColor : _levelGUIData.defaultColor;
    }
}

void LevelGUI::OnClick() {
    const LevelType type = _levelGUIData.Type;
    LevelUtils::SetCurrentLevelWithType(type, LevelId());
    Analytics::EventParams params;
    params.Set("LevelName", std::to_string(level));
    params.Set("LevelType", LevelTypeName(LevelUtils::GetCurrentLevelType()));
    Analytics::AnalyticsEvents::SendMultipleParametrisedEventTriggered("LevelClicked", params);
    Log::Info("On click pressed with " + LevelTypeName(type) + "  " + std::to_string(LevelId()));
}

void LevelsWindow::Awake() {
    _subs[0] = MenuUIEvents::OnLevelsWindowButtonClicked.Subscribe([this] {
        if (LevelUtils::GetCurrentLevelType() == _levelType) Show();
    });
    _subs[1] = MenuUIEvents::OnCancelLevelsWindowButtonClicked.Subscribe([this] { DisablePopUp(); });
    for (size_t i = 0; i < _levels.size(); ++i) {
        LevelGUI* cell = _levels[i].Get();
        if (!cell) continue;
        // Cells are addressed by their position in _levels, so a skipped null entry does not shift
        // the later indexes.
        const int index = static_cast<int>(i);
        if (auto* b = cell->gameObject()->GetComponent<Button>())
            b->onClick.AddAuthored(this, [this, index] { LevelButtonPressed(index); });
        if (auto* gate = cell->gameObject()->GetComponent<Ads::RewardedConstraint>())
            gate->AdFinished.Subscribe([this, index] { LevelAdWatched(index); });
    }
}

// The bus is static, so handlers that capture this must be removed before the window is gone.
void LevelsWindow::OnDestroy() {
    MenuUIEvents::OnLevelsWindowButtonClicked.Unsubscribe(_subs[0]);
    MenuUIEvents::OnCancelLevelsWindowButtonClicked.Unsubscribe(_subs[1]);
}

void LevelsWindow::Show() {
    EnablePopUp();
    const int a = PlayerPrefs::GetInt(PrefsKeys::Typed(LevelsInProgressKey, _levelType), 1);
    Log::Info(PrefsKeys::Typed(LevelsInProgressKey, _levelType) + " " + std::to_string(a));
    for (auto& ref : _levels) {
        LevelGUI* cell = ref.Get();
        if (!cell) continue;
        // UpdateLevel has to run first, because it computes the state that buttonStates is derived
        // from.
        cell->UpdateLevel();
        cell->buttonStates =
            cell->state == LevelGUIState::Locked ? ButtonStates::WatchToPlay : ButtonStates::Unlocked;
    }
    // Runs after the loop, which would overwrite the WatchToUnlock state. With a = 3 and 10 cells,
    // index 4 gets this face and index 3 is selected below; with a = 9 no cell gets it.
    if (a + 1 >= 0 && a + 1 < static_cast<int>(_levels.size()))
        if (LevelGUI* next = _levels[static_cast<size_t>(a + 1)].Get()) next->SetWatchToUnlockFace();
    RecalculateFinishedLevelsAmount();
    // The level in progress is picked to begin with.
    const int start = std::clamp(a, 0, std::max(0, static_cast<int>(_levels.size()) - 1));
    // Forgets the selection of an earlier opening; with no cells it stays -1 and CanPlay returns
    // false.
    _selected = -1;
    if (!_levels.empty())
        Select(start, _levels[static_cast<size_t>(start)]->buttonStates == ButtonStates::Unlocked);
}

// The caption counts finished levels: "LevelsInProgress" + type is the first unfinished one.
void LevelsWindow::RecalculateFinishedLevelsAmount() {
    const int a = std::max(0, PlayerPrefs::GetInt(PrefsKeys::Typed(LevelsInProgressKey, _levelType), 1));
    if (Text* t = _finishedLevels.Get())
        t->text = Format(_finishedLevelsTemplate, a, static_cast<int>(_levels.size()));
}

// The index must be valid for _levels: Show clamps it, LevelButtonPressed checks it and
// LevelAdWatched passes the current selection. The old cell is repainted before the new one, so
// selecting the same cell again leaves it highlighted.
void LevelsWindow::Select(int index, bool playable) {
    if (_selected >= 0 && _selected < static_cast<int>(_levels.size()))
        if (LevelGUI* old = _levels[static_cast<size_t>(_selected)].Get()) old->SetSelected(false);
    _selected = index;
    _selectedPlayable = playable;
    if (LevelGUI* cell = _levels[static_cast<size_t>(index)].Get()) {
        cell->SetSelected(true);
        LevelUtils::SetCurrentLevelWithType(_levelType, cell->LevelId());
    }
    if (Button* play = _playButton.Get()) play->SetInteractable(playable);
}

void LevelsWindow::LevelButtonPressed(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(_levels.size())) return;
    LevelGUI* cell = _levels[static_cast<size_t>(levelIndex)].Get();
    if (!cell) return;
    Log::Info("Pressed " + std::to_string(static_cast<int>(cell->buttonStates)));
    // Recorded on every press, so a later ordinary level does not run under an earlier
    // video-gated state.
    if (auto* state = LevelButtonState::Instance()) state->_buttonStates = cell->buttonStates;
    const bool playable = cell->buttonStates == ButtonStates::Unlocked;
    // Selection comes before WatchAd because LevelAdWatched accepts only the selected index.
    Select(levelIndex, playable);
    if (!playable)
        if (auto* gate = cell->gameObject()->GetComponent<Ads::RewardedConstraint>()) gate->WatchAd();
}

// A video that ends after another cell was picked changes nothing. Only the selection becomes
// playable: buttonStates is left as it was, so pressing the cell again goes back to its gate.
void LevelsWindow::LevelAdWatched(int levelIndex) {
    if (levelIndex == _selected) Select(levelIndex, true);
}

bool LevelsWindow::CanPlay() const {
    return _selected >= 0 && _selectedPlayable;
}

// Writes the current level again just before raising the load, so a change made since Select does
// not decide which level opens.
void LevelsWindow::LoadLevel() {
    if (!CanPlay()) return;
    LevelGUI* cell = _levels[static_cast<size_t>(_selected)].Get();
    LevelUtils::SetCurrentLevelWithType(_levelType, cell ? cell->LevelId() : 0);
    Scenes::SceneEvents::SendLoadLevels(LevelGUI::ConvertEnum(_levelType));
}

void LevelsWindow::SendFirstLevelButtonClicked() {
    Analytics::AnalyticsEvents::SendSingleEventTriggered("FirstLevel");
}

}  // namespace TarnGame::Menu
