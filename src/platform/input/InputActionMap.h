#pragma once
// A named group of actions ("Vehicle", "Camera") enabled and disabled together. Enabled maps
// are updated by the input system every frame, after the devices.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputAction.h"

namespace TarnEngine {

class InputActionAsset;
class InputSystem;

class InputActionMap {
public:
    InputActionMap(InputActionAsset* asset, std::string name);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return _name; }
    InputActionAsset* asset() const { return _asset; }

    InputAction* AddAction(const std::string& name, InputActionType type);
    InputAction* FindAction(const std::string& name) const;  // exact name, or null
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return _actions; }

    void Enable();
    void Disable();
    bool enabled() const;  // any of its actions enabled

    // Updates every action now (the input system calls this each frame).
    void Update(const InputSystem* input);
    static void UpdateEnabledMaps(const InputSystem* input);

    // Actions report here when enabled or disabled.
    void ActionEnabledChanged();

private:
    InputActionAsset* _asset;
    std::string _name;
    std::vector<std::unique_ptr<InputAction>> _actions;
};

}  // namespace TarnEngine
