#include "platform/input/InputActionMap.h"

#include <algorithm>

#include "platform/input/InputActionAsset.h"

namespace TarnEngine {

namespace {
// Enabled maps in the order they were enabled; main thread only. Never destroyed: maps held
// by other statics are disabled and destroyed during exit, after function statics are gone.
std::vector<InputActionMap*>& EnabledMaps() {
    static auto* maps = new std::vector<InputActionMap*>;
    return *maps;
}
}  // namespace

InputActionMap::InputActionMap(InputActionAsset* asset, std::string name)
    : _asset(asset), _name(std::move(name)) {}

InputActionMap::~InputActionMap() {
    std::erase(EnabledMaps(), this);
}

InputAction* InputActionMap::AddAction(const std::string& name, InputActionType type) {
    _actions.push_back(std::make_unique<InputAction>(this, name, type));
    return _actions.back().get();
}

InputAction* InputActionMap::FindAction(const std::string& name) const {
    for (auto& a : _actions)
        if (a->name() == name) return a.get();
    return nullptr;
}

void InputActionMap::Enable() {
    for (auto& a : _actions) a->Enable();
}

void InputActionMap::Disable() {
    for (auto& a : _actions) a->Disable();
}

bool InputActionMap::enabled() const {
    return std::any_of(_actions.begin(), _actions.end(), [](auto& a) { return a->enabled(); });
}

void InputActionMap::ActionEnabledChanged() {
    auto& maps = EnabledMaps();
    bool listed = std::find(maps.begin(), maps.end(), this) != maps.end();
    if (enabled() && !listed) maps.push_back(this);
    if (!enabled() && listed) std::erase(maps, this);
}

void InputActionMap::Update(const InputSystem* input) {
    static const std::string none;
    const std::string& mask = _asset ? _asset->bindingMask() : none;
    const std::vector<std::string>* devices = _asset && _asset->devices() ? &*_asset->devices() : nullptr;
    for (size_t i = 0; i < _actions.size(); ++i) _actions[i]->Update(input, mask, devices);
}

void InputActionMap::UpdateEnabledMaps(const InputSystem* input) {
    // A callback may enable or disable maps, or destroy an asset: walk a snapshot, re-checked.
    auto snapshot = EnabledMaps();
    for (InputActionMap* m : snapshot) {
        auto& live = EnabledMaps();
        if (std::find(live.begin(), live.end(), m) != live.end()) m->Update(input);
    }
}

}  // namespace TarnEngine
