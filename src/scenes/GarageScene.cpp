// The garage: the selected car on a turntable, the wallet, and Play, which goes through the
// router into the first parking level.
#include <array>

#include "flow/LevelUtils.h"
#include "flow/PrefsKeys.h"
#include "flow/SceneEvents.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneCatalog.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/CarKit.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SceneKit.h"

namespace {
using namespace TarnEngine;
using namespace TarnGame;

// Turns its object about y, degrees per second.
class Turntable : public ComponentT<Turntable> {
public:
    float degreesPerSecond = 12;
    void Update() override { transform()->Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};

struct RosterLook {
    const char* name;
    CarBodyStyle style;
    Color paint;
};
constexpr std::array<RosterLook, 4> kRoster{{
    {"Hatchback", CarBodyStyle::Hatchback, {0.1f, 0.45f, 0.85f, 1}},
    {"Sports", CarBodyStyle::SportsCar, {0.85f, 0.1f, 0.06f, 1}},
    {"SUV", CarBodyStyle::SUV, {0.2f, 0.22f, 0.24f, 1}},
    {"Pickup", CarBodyStyle::Pickup, {0.9f, 0.6f, 0.1f, 1}},
}};

void BuildGarage(SceneBuild&) {
    SceneKit::AddDaylight();
    SceneKit::AddCamera({-3.8f, 1.8f, 6.6f}, {0.2f, 0.6f, 0.1f}, 40);
    SceneKit::Flow flow = SceneKit::AddFlow();

    auto floor = Material::Create("Floor", ShaderKind::Lit, Color(0.55f, 0.56f, 0.6f, 1));
    GameObject* ground = GameObject::Create("Floor");
    ground->AddComponent<MeshFilter>(MeshKit::Plane(120, 120, 4, 4, 2.0f));
    ground->AddComponent<MeshRenderer>(floor);
    GameObject* table = GameObject::Create("Turntable");
    table->AddComponent<MeshFilter>(MeshKit::Cylinder(3.6f, 0.08f, 64));
    table->AddComponent<MeshRenderer>(Material::Create("Turntable", ShaderKind::Lit, Color(0.2f, 0.21f, 0.24f, 1)));
    table->transform.SetPosition({0, 0.04f, 0});
    table->AddComponent<Turntable>();

    int index = Mathf::Clamp(PlayerPrefs::GetInt(std::string(PrefsKeys::CarIndex), 0), 0, static_cast<int>(kRoster.size()) - 1);
    const RosterLook& look = kRoster[index];
    CarLook carLook;
    carLook.paint = look.paint;
    CarParts car = CarKit::Build(look.name, CarShape::For(look.style), carLook, &table->transform);
    car.root->transform.SetLocalPosition({0, 0.04f, 0});

    Canvas* canvas = SceneKit::AddCanvas("GarageCanvas");
    GameObject* ui = canvas->gameObject();
    Text* name = UiFactory::CreateText("CarName", ui, look.name, 64, Color::White(), TextAnchor::UpperLeft);
    name->bold = true;
    name->rectTransform()->Set({0, 1}, {0, 1}, {0, 1}, {60, -40}, {800, 90});
    Text* money = UiFactory::CreateText("Dollars", ui, "$" + FormatNumber(PlayerPrefs::GetInt(std::string(PrefsKeys::Dollars), 4500), "#,###"),
                                        52, Color(0.55f, 0.95f, 0.45f, 1), TextAnchor::UpperRight);
    money->rectTransform()->Set({1, 1}, {1, 1}, {1, 1}, {-60, -40}, {600, 80});
    Button* play = UiFactory::CreateButton("PlayButton", ui, "PLAY", {0.5f, 0.1f}, {0, 0}, {420, 130},
                                           Color(0.95f, 0.55f, 0.1f, 1));
    play->onClick.AddAuthored(play, [] {
        Game::LevelUtils::SetCurrentLevelWithType(LevelType::Parking, Game::LevelUtils::GetCurrentLevelIndex());
        Scenes::SceneEvents::SendLoadLevels(Scenes::SceneEnum::Parking);
    });
    (void)flow;
}

}  // namespace

TARN_SCENE("Garage", BuildGarage);
