#pragma once
// A label that shows a toggle's state: format(_template, _textOptions[isOn ? 1 : 0]).
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnEngine {
class Text;
class Toggle;
}  // namespace TarnEngine

namespace TarnGame::UI {

class ToggleText : public TarnEngine::ComponentT<ToggleText> {
public:
    std::array<std::string, 2> _textOptions{"Off", "On"};  // 0 off, 1 on
    TarnEngine::Ref<TarnEngine::Text> _text;
    std::string _template = "{0}";
    TarnEngine::Ref<TarnEngine::Toggle> _toggle;  // null: the toggle on this object

    void OnValueChanged(bool value);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();
    TarnEngine::Ref<TarnEngine::Toggle> _listening;
    TarnEngine::ListenerId _listener = 0;
};

}  // namespace TarnGame::UI
