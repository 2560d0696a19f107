#pragma once
// A reward target that one views counter serves for several items (the garage's ad cars): it
// names the item now shown, and opens or closes its gate when the counter says so.
#include "platform/core/Event.h"

namespace TarnGame::Ads {

class IMultipleRewardTargetConstrainted {
public:
    virtual ~IMultipleRewardTargetConstrainted() = default;
    // Raised with the index of the item the target now shows.
    virtual TarnEngine::Event<int>& OnTargetChanged() = 0;
    virtual void ActivateConstraint() = 0;     // the item still needs views: open the gate
    virtual void DeactivateConstrained() = 0;  // enough views (or none needed): close it
};

}  // namespace TarnGame::Ads
