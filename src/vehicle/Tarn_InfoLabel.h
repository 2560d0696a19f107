#pragma once
// A short message shown for 1.5 s (the HUD draws `text` while `visible`).
#include <string>

#include "vehicle/Tarn_Singleton.h"

namespace TarnGame {

class Tarn_InfoLabel : public Tarn_Singleton<Tarn_InfoLabel> {
public:
    static const char* TypeName() { return "TarnGame.Tarn_InfoLabel"; }
    std::string text;
    bool visible = false;
    void ShowInfo(const std::string& info);
    void Start() override;
    void Update() override;

private:
    float _timer = 1.5f;
};

}  // namespace TarnGame
