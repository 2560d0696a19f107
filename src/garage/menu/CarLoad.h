#pragma once
// A car's look in the store and on screen: body paint, window tint and its opacity, neon under
// the car, the rim finish, ride height and camber, per roster index ("H"/"S"/"V" + i and the
// other keys of flow/PrefsKeys.h). The authored look (D keys) is captured from the car's
// setup, never from a material already repainted. CarLoad on a car shows the stored look, or a
// preview while a tuning window is open; Restore goes back to the stored one.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame {
class Tarn_CarController;
}

namespace TarnGame::Menu {

struct Hsv {
    float h = 0, s = 0, v = 1;  // 0..1 each
    TarnEngine::Color ToColor(float alpha = 1) const;
    static Hsv From(const TarnEngine::Color& c);
    bool operator==(const Hsv&) const = default;
};

struct CarLookData {
    static constexpr int RimCount = 15;
    static constexpr float MaxCollapse = 0.12f;  // m the body may drop or rise
    Hsv body;
    Hsv window{0.58f, 0.4f, 0.1f};
    float glass = 0.72f;  // window opacity, 0..1
    Hsv neon{0.55f, 1, 1};
    bool neonOn = false;
    int wheel = 0;       // rim finish, 0..RimCount-1
    float collapse = 0;  // m, body height over the wheels (negative: lowered)
    float camber = 0;    // 0..1; the wheels lean in by 30 degrees at 1
    bool operator==(const CarLookData&) const = default;

    // The stored look of car `index`; channels with no stored key take the authored defaults.
    static CarLookData Stored(int index);
    static CarLookData Defaults(int index);
    static void StoreDefaults(int index, const CarLookData& authored);
    void Store(int index) const;
    static TarnEngine::Color RimColor(int wheel);
};

// Upgrade levels per car ("Engine"/"Speed"/"Brake" + i), 0..MaxLevel.
struct CarUpgrades {
    static constexpr int MaxLevel = 9;
    int engine = 0, speed = 0, brake = 0;
    static CarUpgrades Stored(int index);
    // The stored setup and upgrades on a spawned car: torque +8 % per engine level, top speed
    // +3 % per speed level, brakes +8 % per brake level, within the tuning limits.
    static void ApplyTo(Tarn_CarController* car, int index);
};

class CarLoad : public TarnEngine::ComponentT<CarLoad> {
public:
    int _index = 0;
    CarLookData _authored;  // the car's look as built, captured by the builder

    void Start() override;
    void Preview(const CarLookData& look);
    void Restore();
    const CarLookData& Shown() const { return _shown; }
    // The registry's hook for every player car: the stored setup, the upgrades and the look of
    // the stored car ("CarIndex"), so a tuned car drives tuned in every level.
    static void LoadPlayerCar(Tarn_CarController* car);
    // Applies a look to a car kit object tree (Body, Windows, Wheels/*/Model, a Neon child made
    // on first use).
    static void Apply(TarnEngine::GameObject* root, const CarLookData& look);

private:
    CarLookData _shown;
};

}  // namespace TarnGame::Menu
