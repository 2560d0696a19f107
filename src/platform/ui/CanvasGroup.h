#pragma once
// Settings shared by a subtree of UI: its opacity, whether its widgets accept input, and
// whether its graphics catch the pointer at all. Groups multiply down the hierarchy until one
// that ignores its parents.
#include "platform/core/Component.h"

namespace TarnEngine {

class CanvasGroup : public ComponentT<CanvasGroup> {
public:
    float alpha = 1;             // 0..1, multiplies every graphic below
    bool interactable = true;    // false: the widgets below are disabled
    bool blocksRaycasts = true;  // false: the graphics below let the pointer through
    bool ignoreParentGroups = false;

    // Combined effect of the groups on go and its ancestors (enabled groups only).
    static float EffectiveAlpha(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);
};

}  // namespace TarnEngine
