#pragma once
// A shadow blob under the car that lies flat and keeps the car's heading.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame {

class Tarn_ShadowRotConst : public TarnEngine::ComponentT<Tarn_ShadowRotConst> {
public:
    void Awake() override;
    void Update() override;

private:
    TarnEngine::Ref<TarnEngine::GameObject> _root;
};

}  // namespace TarnGame
