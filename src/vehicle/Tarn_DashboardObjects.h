#pragma once
// The instrument cluster inside a car: rpm, speed, fuel and heat needles that turn with the car's
// readings (each dial turns by −multiplier × value degrees about one of its local axes from its
// rest rotation; multiplier in degrees per rpm, per km/h, per litre, per °C), an optional text
// per dial, and interior lights that shine while the low beams are on. Cosmetic: it runs per
// frame and only while something renders.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Light.h"

namespace TarnEngine {
class GameObject;
class Text;
}  // namespace TarnEngine

namespace TarnGame {

class Tarn_CarController;

class Tarn_DashboardObjects : public TarnEngine::ComponentT<Tarn_DashboardObjects> {
public:
    enum class RotateAround { X = 0, Y = 1, Z = 2 };

    struct Dial {
        TarnEngine::Ref<TarnEngine::GameObject> dial;
        float multiplier = 1;  // degrees per unit of the reading
        RotateAround rotateAround = RotateAround::Z;
        TarnEngine::Ref<TarnEngine::Text> text;  // optional
        TarnEngine::Quat dialOrgRotation{1, 0, 0, 0};

        void Init();
        void Show(float value);
    };
    struct RPMDial : Dial {
        RPMDial() { multiplier = 0.05f; }
    };
    struct SpeedoMeterDial : Dial {
        SpeedoMeterDial() { multiplier = 1; }
    };
    struct FuelDial : Dial {
        FuelDial() { multiplier = 0.1f; }
    };
    struct HeatDial : Dial {
        HeatDial() { multiplier = 0.1f; }
    };
    struct InteriorLight {
        TarnEngine::Ref<TarnEngine::Light> light;
        float intensity = 1;
        TarnEngine::LightRenderMode renderMode = TarnEngine::LightRenderMode::Auto;
    };

    RPMDial rPMDial;
    SpeedoMeterDial speedDial;
    FuelDial fuelDial;
    HeatDial heatDial;
    std::vector<InteriorLight> interiorLights;

    // A dial's local rotation for a reading: rest × a turn of −multiplier × value degrees.
    static TarnEngine::Quat DialRotation(const TarnEngine::Quat& rest, RotateAround axis, float multiplier,
                                         float value);

    // This frame's readings onto the needles, texts and interior lights.
    void Show();

    void Awake() override;
    void Update() override;

private:
    TarnEngine::Ref<Tarn_CarController> _car;
};

}  // namespace TarnGame
