#pragma once
// The type-of-race window: one cell per game mode, a career progress label "p/20", and a
// way back. It opens on OnTypeOfRaceButtonClicked and closes on the cancel event; closing it
// by any path raises the cancel event, which brings back the bottom bar and the main camera.
// On start it records, per level type, the first level not yet completed
// ("LevelsInProgress" + type name).
#include <string>

#include "flow/LevelType.h"
#include "flow/PrefsKeys.h"
#include "garage/ui/Constraint.h"
#include "garage/ui/PopUp.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Image;
class ScrollRect;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Menu {

class TypeOfRaceWindow : public TarnEngine::ComponentT<TypeOfRaceWindow, UI::PopUp> {
public:
    static constexpr std::string_view LevelsInProgressKey = PrefsKeys::LevelsInProgress;
    static constexpr const char* Delimiter = "/";
    static constexpr int MaxLevels = 20;
    static constexpr int PercentMultiplier = 100;

    TarnEngine::Ref<TarnEngine::Text> _levelsProgress;  // authored
    // The career the progress label counts: the levels of this type finished so far.
    LevelType _progressType = LevelType::Career;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowLevelsWindow();
    static void SendBackEvent();
    static void SendEventLevels();
    static void SendEventMode(const std::string& gameMode);
    static void RecordLevelProgress();
    static int FirstUnfinishedLevel(LevelType type);

private:
    void ShowCareerProgress();
    bool _activated = false;
    TarnEngine::SubscriptionId _subs[2] = {};
};

// Locks a mode cell until a level of another type is completed; on start, a met requirement
// raises RequirementSatisfied once and shows the unlocked face.
class LevelTypeConstraint : public TarnEngine::ComponentT<LevelTypeConstraint, UI::Constraint> {
public:
    LevelType _constrainedType = LevelType::Parking;
    int _requiredLevelIndex = 0;
    void Start() override { CheckRequirement(); }
    void CheckRequirement() override;
    bool Satisfied() const { return _requirementSatisfied; }

private:
    bool _requirementSatisfied = false;
};

// The one-time hint that the mode list scrolls: to the end and back, until "AnimationPlayed".
class ModeVarietyPresenter : public TarnEngine::ComponentT<ModeVarietyPresenter> {
public:
    static constexpr std::string_view AnimationPlayed = PrefsKeys::AnimationPlayed;
    float _animationDuration = 0.8f;                      // real seconds each way
    float _backwardsDelay = 0.4f;                         // real seconds at the end
    TarnEngine::Ref<TarnEngine::ScrollRect> _scrollRect;  // authored
    // Subscribed to the window's opening (after the window itself, so it is on screen).
    void Awake() override;
    void OnDestroy() override;
    void Init();
    bool Played() const { return _played; }

private:
    TarnEngine::Routine Hint();
    bool _played = false;
    TarnEngine::SubscriptionId _sub = 0;
};

}  // namespace TarnGame::Menu
