/*
 * Keeps a label in step with a toggle by listening to its change event while enabled. Both Start
 * and OnEnable call Listen, because the toggle may not be known until Start looks it up.
 */
#include "garage/ui/ToggleText.h"

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace TarnGame::UI {
using namespace TarnEngine;

void ToggleText::OnValueChanged(bool value) {
    if (Text* t = _text.Get()) t->text = Format(_template, _textOptions[value ? 1 : 0]);
}

void ToggleText::Listen() {
    Toggle* toggle = _toggle.Get();
    // Keeps the second of those calls from adding a second listener.
    if (!toggle || _listening.Get() == toggle) return;
    OnDisable();
    _listener = toggle->onValueChanged.AddListener([this](bool v) { OnValueChanged(v); });
    _listening = toggle;
}

void ToggleText::Start() {
    if (!_toggle) _toggle = gameObject()->GetComponent<Toggle>();
    Listen();
    // The event reports changes only, so the initial state is written here.
    if (Toggle* t = _toggle.Get()) OnValueChanged(t->isOn());
}

void ToggleText::OnEnable() {
    Listen();
}

void ToggleText::OnDisable() {
    // The id belongs to the toggle it came from, which _toggle may no longer name.
    if (Toggle* t = _listening.Get()) t->onValueChanged.RemoveListener(_listener);
    _listening.Reset();
    _listener = 0;
}

}  // namespace TarnGame::UI
