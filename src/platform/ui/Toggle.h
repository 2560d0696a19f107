#pragma once
// An on/off widget. A click flips isOn (unless it is the on toggle of a group that may not
// be switched off); onValueChanged reports every change. The checkmark graphic shows while on.
#include <vector>

#include "platform/ui/AuthoredEvent.h"
#include "platform/ui/Selectable.h"

namespace TarnEngine {

class ToggleGroup;

class Toggle : public ComponentT<Toggle, Selectable>, public IPointerClickHandler {
public:
    AuthoredEvent<bool> onValueChanged;
    Ref<Graphic> graphic;  // the checkmark

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

class ToggleGroup : public ComponentT<ToggleGroup> {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Ref<Toggle>>& toggles() const { return _toggles; }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void TurnedOn(Toggle* t);
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace TarnEngine
