#pragma once
// The scene's skidmarks: one layer per ground row. A change of ground row between two calls
// returns −1 once, so the wheel starts a new strip on the new ground.
#include <vector>

#include "platform/core/PersistentSingleton.h"
#include "vehicle/Skidmarks.h"

namespace TarnGame {

class SkidmarksManager
    : public TarnEngine::PersistentSingleton<SkidmarksManager, TarnEngine::SingletonLife::SceneOnDemand> {
public:
    static const char* TypeName() { return "TarnGame.SkidmarksManager"; }

    std::vector<Skidmarks*> skidmarks;
    std::vector<int> skidmarksIndexes;

    int AddSkidMark(const TarnEngine::Vec3& pos, const TarnEngine::Vec3& normal, float intensity, float width,
                    int lastIndex, int groundIndex);
    void CleanSkidmarks();
    void CleanSkidmarks(int index);

    void Awake() override;

private:
    int _lastGroundIndex = 0;
};

}  // namespace TarnGame
