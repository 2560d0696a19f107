/*
 * Keeps a toggle's state, its graphic and its group in step. Clicks and setters go through Set,
 * which may refuse a switch-off, then updates the graphic, has the group turn the others off, and
 * notifies last. The group calls back into Set on those others, lifting allowSwitchOff while it
 * does so.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/Graphic.h"

namespace TarnEngine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) return;
    if (!on && _group && !_group->allowSwitchOff && _group->ActiveToggle() == this) {
        // The on toggle of a strict group stays on until another one turns on.
        return;
    }
    _isOn = on;
    ShowGraphic();
    // _isOn is already true here, and the others' off events fire before this toggle's own on
    // event.
    if (on && _group) _group->TurnedOn(this);
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group) _group->Unregister(this);
    _group = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins over the one already on.
        if (_isOn) group->TurnedOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (_group) _group->Unregister(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& t : _toggles)
        if (t && t->isOn()) return t.Get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    // Iterates a copy, since a listener may register or unregister toggles and so invalidate
    // iterators into _toggles.
    for (auto& t : std::vector<Ref<Toggle>>(_toggles))
        if (t) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(_toggles.begin(), _toggles.end(), t) == _toggles.end()) _toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops references that have become null.
    std::erase_if(_toggles, [&](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::TurnedOn(Toggle* on) {
    bool keep = allowSwitchOff;
    // Without this, Set would refuse to switch off the toggle that ActiveToggle finds first.
    allowSwitchOff = true;  // let the others go off
    for (auto& t : std::vector<Ref<Toggle>>(_toggles))
        if (t && t.Get() != on && t->isOn()) t->SetIsOn(false);
    allowSwitchOff = keep;
}

}  // namespace TarnEngine
