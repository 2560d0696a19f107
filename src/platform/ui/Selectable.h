#pragma once
// Base of the widgets a pointer interacts with (Button, Toggle, Slider, Scrollbar, Dropdown):
// the interactable flag, the visual state (normal, highlighted, pressed, disabled) and the
// colour tint of its target graphic, faded over colors.fadeDuration real seconds.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace TarnEngine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // real seconds
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object

    bool interactable() const { return _interactable; }
    void SetInteractable(bool v);
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    SelectionState currentState() const;
    // Any pointer (mouse or finger) over it / pressing it; each is tracked on its own, so one
    // finger leaving does not release what another still holds.
    bool isPointerInside() const { return !_inside.empty(); }
    bool isPointerDown() const { return !_down.empty(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    Color StateColor(SelectionState s) const;
    void ApplyTransition(bool instant);

private:
    bool _interactable = true;
    std::vector<int> _inside, _down;  // pointer ids
    Color _fadeFrom{1, 1, 1, 1}, _fadeTo{1, 1, 1, 1};
    float _fadeT = 1;
};

}  // namespace TarnEngine
