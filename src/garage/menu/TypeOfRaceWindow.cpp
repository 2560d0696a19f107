/*
 * Drives the race-type window, its career progress and two helpers for the mode cells. Bus events
 * open and close the window, and Start rebuilds the saved progress before showing it.
 * LevelTypeConstraint unlocks a cell from completed levels. ModeVarietyPresenter listens to the
 * same opening event and plays its scroll hint once.
 */
#include "garage/menu/TypeOfRaceWindow.h"

#include <cmath>

#include "analytics/AnalyticsEvents.h"
#include "flow/LevelUtils.h"
#include "garage/menu/MenuUIEvents.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace TarnGame::Menu {
using namespace TarnEngine;
using Game::LevelUtils;

void TypeOfRaceWindow::Awake() {
    _subs[0] = MenuUIEvents::OnTypeOfRaceButtonClicked.Subscribe([this] { EnablePopUp(); });
    _subs[1] = MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Subscribe([this] { DisablePopUp(); });
}

void TypeOfRaceWindow::OnDestroy() {
    MenuUIEvents::OnTypeOfRaceButtonClicked.Unsubscribe(_subs[0]);
    MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Unsubscribe(_subs[1]);
}

void TypeOfRaceWindow::Start() {
    RecordLevelProgress();
    // OnEnable has already filled the label from the old saved values, so it is refreshed after
    // the recording.
    ShowCareerProgress();
    DisablePopUp();
    // Set after the pop-up is disabled, so this first closing does not broadcast a cancel that no
    // player asked for.
    _activated = true;
}

void TypeOfRaceWindow::OnEnable() {
    ShowCareerProgress();
}

void TypeOfRaceWindow::OnDisable() {
    if (_activated) MenuUIEvents::SendCancelTypeOfRaceButtonClicked();
}

// The label counts finished levels of the career type, read from the per-type key that the
// window itself keeps (the bare "LevelsInProgress" key is never written).
void TypeOfRaceWindow::ShowCareerProgress() {
    const std::string key = PrefsKeys::Typed(LevelsInProgressKey, _progressType);
    // Limits the saved number to 0..20, so the label and percentage stay in range. With 7 levels,
    // the label reads "7/20" and the event carries "35".
    const int p = std::clamp(PlayerPrefs::GetInt(key, 0), 0, MaxLevels);
    if (Text* t = _levelsProgress.Get()) t->text = std::to_string(p) + Delimiter + std::to_string(MaxLevels);
    const double percent = static_cast<double>(p) / MaxLevels * PercentMultiplier;
    MenuUIEvents::SendCareerProgress(p <= 0 ? "0" : std::to_string(static_cast<int>(std::lround(percent))));
}

// Counts the unbroken run from level 0: with levels 0, 1 and 4 completed it returns 2. When all
// are completed it returns MaxLevelsAmount, which is one past the last index.
int TypeOfRaceWindow::FirstUnfinishedLevel(LevelType type) {
    int a = 0;
    while (a < LevelUtils::MaxLevelsAmount && LevelUtils::IsLevelCompleted(type, a)) ++a;
    return a;
}

void TypeOfRaceWindow::RecordLevelProgress() {
    for (LevelType t : {LevelType::Career, LevelType::Stunt, LevelType::Impossible, LevelType::Parking})
        PlayerPrefs::SetInt(PrefsKeys::Typed(LevelsInProgressKey, t), FirstUnfinishedLevel(t));
}

void TypeOfRaceWindow::ShowLevelsWindow() {
    MenuUIEvents::SendLevelsWindowButtonClicked();
    MenuUIEvents::SendCancelTypeOfRaceButtonClicked();
}

void TypeOfRaceWindow::SendBackEvent() {
    Analytics::AnalyticsEvents::SendSingleEventTriggered("Back");
}
void TypeOfRaceWindow::SendEventLevels() {
    Analytics::AnalyticsEvents::SendSingleEventTriggered("LevelChoice");
}
void TypeOfRaceWindow::SendEventMode(const std::string& gameMode) {
    Analytics::AnalyticsEvents::SendParametrisedEventTriggered("GameMode", "ButtonName", gameMode);
}

void LevelTypeConstraint::CheckRequirement() {
    // Once satisfied, later calls stop here, so the event is not raised again.
    if (_requirementSatisfied || !LevelUtils::IsLevelCompleted(_constrainedType, _requiredLevelIndex)) return;
    RequirementSatisfied.Invoke();
    _requirementSatisfied = true;
}

void ModeVarietyPresenter::Awake() {
    _sub = MenuUIEvents::OnTypeOfRaceButtonClicked.Subscribe([this] {
        if (isActiveAndEnabled()) Init();
    });
}
void ModeVarietyPresenter::OnDestroy() {
    MenuUIEvents::OnTypeOfRaceButtonClicked.Unsubscribe(_sub);
}

void ModeVarietyPresenter::Init() {
    if (PlayerPrefs::GetInt(std::string(AnimationPlayed), 0) != 0) return;
    _played = true;
    // Saved before the animation starts, so a hint cut short is not repeated at the next opening.
    PlayerPrefs::SetInt(std::string(AnimationPlayed), 1);
    if (_scrollRect) StartRoutine(Hint());
}

Routine ModeVarietyPresenter::Hint() {
    for (int leg = 0; leg < 2; ++leg) {
        const float from = leg == 0 ? 0.0f : 1.0f;
        for (float t = 0; t < 1;) {
            // Unscaled time keeps the hint moving while the game is paused. The lower limit avoids
            // a division by zero, and the upper one makes each leg end exactly at 1.
            t = std::min(1.0f, t + Time::unscaledDeltaTime() / std::max(0.01f, _animationDuration));
            // Smoothstep, slow at both ends: t = 0.25 gives s = 0.156, so the position is 0.156 on
            // the way out and 0.844 on the way back.
            const float s = t * t * (3 - 2 * t);
            if (auto* sr = _scrollRect.Get()) sr->SetHorizontalNormalizedPosition(from + (1 - 2 * from) * s);
            co_await NextFrame();
        }
        if (leg == 0) co_await WaitForSecondsRealtime(_backwardsDelay);
    }
}

}  // namespace TarnGame::Menu
