#pragma once
// Damage of a car by body-part type: the strength its parts of each type have lost (averaged
// when a type has two or more parts), for the garage's repair price and the HUD.
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace TarnGame {

class DetachablePart;
enum class DetachablePartType;

class DamageData {
public:
    std::vector<TarnEngine::Ref<DetachablePart>> Hood, Trunk, Door, Bumper_F, Bumper_R;
    float hoodDamage = 0, trunkDamage = 0, doorDamage = 0, bumper_FDamage = 0, bumper_RDamage = 0;

    // Sorts the parts into the five lists by type and marks the record ready.
    void GetParts(const std::vector<TarnEngine::Ref<DetachablePart>>& parts);
    // Each type's damage: the sum of (orgStrength − strength) over its parts, divided by the
    // count when there are two or more.
    void CalculateDamage();
    // That value for one type; 0 before GetParts.
    float GetPercentage(DetachablePartType type) const;
    bool initialized() const { return _initialized; }

private:
    std::pair<std::vector<TarnEngine::Ref<DetachablePart>>*, float*> Slot(DetachablePartType type);
    bool _initialized = false;
};

}  // namespace TarnGame
