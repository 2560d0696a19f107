/*
 * Groups a car's parts by type and turns the strength they have lost into one damage figure per
 * type. GetParts has to run first, as CalculateDamage does nothing before it. The figures are
 * stored, so GetPercentage reports the state at the last CalculateDamage, not the parts' present
 * strength.
 */
#include "vehicle/DamageData.h"

#include "vehicle/DetachablePart.h"

namespace TarnGame {
using namespace TarnEngine;
using PT = DetachablePartType;

namespace {
float Loss(const std::vector<Ref<DetachablePart>>& list) {
    float sum = 0;
    for (const Ref<DetachablePart>& ref : list)
        if (DetachablePart* p = ref.Get()) sum += p->orgStrength - p->strength;
    // Two doors that lost 30 and 10 give 40 / 2 = 20. An entry whose part is gone adds no loss but
    // still counts in the divisor.
    return list.size() >= 2 ? sum / static_cast<float>(list.size()) : sum;
}
}  // namespace

// The list and the damage value of one part type, in the order of DetachablePartType.
std::pair<std::vector<Ref<DetachablePart>>*, float*> DamageData::Slot(DetachablePartType type) {
    switch (type) {
        case PT::Hood:
            return {&Hood, &hoodDamage};
        case PT::Trunk:
            return {&Trunk, &trunkDamage};
        case PT::Door:
            return {&Door, &doorDamage};
        case PT::Bumper_F:
            return {&Bumper_F, &bumper_FDamage};
        case PT::Bumper_R:
            return {&Bumper_R, &bumper_RDamage};
    }
    // A type outside the five cases is treated as a hood.
    return {&Hood, &hoodDamage};
}

void DamageData::GetParts(const std::vector<Ref<DetachablePart>>& parts) {
    for (auto* list : {&Hood, &Trunk, &Door, &Bumper_F, &Bumper_R}) list->clear();
    for (const Ref<DetachablePart>& ref : parts)
        if (DetachablePart* p = ref.Get()) Slot(p->partType).first->push_back(p);
    _initialized = true;
}

void DamageData::CalculateDamage() {
    if (!_initialized) return;
    for (PT t : {PT::Hood, PT::Trunk, PT::Door, PT::Bumper_F, PT::Bumper_R}) {
        auto [list, value] = Slot(t);
        *value = Loss(*list);
    }
}

float DamageData::GetPercentage(DetachablePartType type) const {
    if (!_initialized) return 0;
    return *const_cast<DamageData*>(this)->Slot(type).second;
}

}  // namespace TarnGame
