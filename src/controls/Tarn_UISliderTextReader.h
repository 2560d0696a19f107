#pragma once
// Shows its slider's value with one decimal, every frame.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Slider;
class Text;
}  // namespace TarnEngine

namespace TarnGame {

class Tarn_UISliderTextReader : public TarnEngine::ComponentT<Tarn_UISliderTextReader> {
public:
    TarnEngine::Ref<TarnEngine::Slider> slider;
    TarnEngine::Ref<TarnEngine::Text> text;

    void Awake() override;
    void Update() override;
};

}  // namespace TarnGame
