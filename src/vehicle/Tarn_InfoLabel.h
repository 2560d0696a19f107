#pragma once
// A short message shown for 1.5 s (the HUD draws `text` while `visible`).
#include <string>

#include "platform/core/PersistentSingleton.h"

namespace TarnGame {

class Tarn_InfoLabel
    : public TarnEngine::PersistentSingleton<Tarn_InfoLabel, TarnEngine::SingletonLife::SceneOnDemand> {
public:
    static const char* TypeName() { return "TarnGame.Tarn_InfoLabel"; }
    std::string text;
    bool visible = false;
    void ShowInfo(const std::string& info);
    void Awake() override { RegisterSingleton(); }
    void Start() override;
    void Update() override;

private:
    float _timer = 1.5f;
};

}  // namespace TarnGame
