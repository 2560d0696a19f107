#pragma once
// A button showing the chosen option; a click opens a list of the options over everything
// (on the root canvas, with a screen-wide blocker that closes it). Choosing an item sets value
// and reports it through onValueChanged.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/AuthoredEvent.h"
#include "platform/ui/Selectable.h"

namespace TarnEngine {

class Text;
class GameObject;

class Dropdown : public ComponentT<Dropdown, Selectable>, public IPointerClickHandler {
public:
    std::vector<std::string> options;
    AuthoredEvent<int> onValueChanged;
    Ref<Text> captionText;
    float itemHeight = 56;  // canvas units
    float itemFontSize = 28;
    Color listColor{0.12f, 0.14f, 0.18f, 0.97f};
    Color itemColor{0.22f, 0.25f, 0.31f, 1};
    Color selectedItemColor{0.25f, 0.5f, 0.85f, 1};
    Color itemTextColor{1, 1, 1, 1};

    int value() const { return _value; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list); }
    GameObject* list() const { return _list.Get(); }

    void Start() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(int v, bool notify);
    int _value = 0;
    Ref<GameObject> _list, _blocker;
};

}  // namespace TarnEngine
