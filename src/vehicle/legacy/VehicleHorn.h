#pragma once
// The legacy car's horn, bound to on-screen buttons: plays the scene's "HornSource" while held.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class AudioClip;
class AudioSource;
}  // namespace TarnEngine

namespace TarnGame {

class VehicleHorn : public TarnEngine::ComponentT<VehicleHorn> {
public:
    std::shared_ptr<TarnEngine::AudioClip> horn;  // not read: the source carries its clip

    void HornOn();
    void HornOff();
    bool sounding() const;

    void Start() override { StartRoutine(FindSource()); }

private:
    TarnEngine::Routine FindSource();
    TarnEngine::Ref<TarnEngine::AudioSource> hornSource;
};

}  // namespace TarnGame
