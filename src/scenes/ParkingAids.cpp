/*
 * Creates three separate objects, a guide arrow with a generated mesh, an extra camera and a car
 * recovery object, and links them once while the scene is built; after that their components do
 * the work. AddParkingAids is the single entry point, and the spawner it receives goes to the
 * recovery component. With a canvas it also adds a button that toggles the top-down camera and a
 * hidden notice for the recovery component.
 */
#include "scenes/ParkingAids.h"

#include "controls/TopDownCamera.h"
#include "levels/CarRecovery.h"
#include "levels/GuideArrow.h"
#include "levels/InstantiateCar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace TarnGame {
using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

// A flat arrow along +z, 2.4 m long, centred on the origin, thick enough to read edge on.
MeshPtr ArrowMesh() {
    MeshBuilder b;
    const Color c(1.0f, 0.82f, 0.1f, 1);
    b.Box(0, Vec3(0, 0, -0.35f), Vec3(0.45f, 0.12f, 1.3f), c);
    for (float side : {-1.0f, 1.0f}) {
        // Marks where this bar's vertices begin, so the turn and shift below leave the shaft and
        // the other bar alone. The bar is turned at the origin first and moved afterwards, which
        // spins it about its own middle.
        const int first = b.vertexCount();
        b.Box(0, Vec3(0), Vec3(0.4f, 0.12f, 1.25f), c);
        const float a = glm::radians(side * 35.0f), s = std::sin(a), co = std::cos(a);
        for (int i = first; i < b.vertexCount(); ++i) {
            Vec3& p = b.position(i);
            p = Vec3(p.x * co + p.z * s, p.y, -p.x * s + p.z * co) + Vec3(side * 0.3f, 0, 0.5f);
        }
    }
    return b.Build("GuideArrow");
}

}  // namespace

void AddParkingAids(InstantiateCar* spawner, GameObject* ui) {
    GameObject* arrowGo = GameObject::Create("GuideArrow");
    GameObject* visual = GameObject::Create("Arrow", &arrowGo->transform);
    visual->AddComponent<MeshFilter>(ArrowMesh());
    visual->AddComponent<MeshRenderer>(Material::Create("GuideArrow", ShaderKind::Unlit, Color::White()));
    // Only the child that carries the mesh is hidden. GuideArrow sits on the parent, which stays
    // active, and holds the child to switch it.
    visual->SetActive(false);
    arrowGo->AddComponent<GuideArrow>()->_visual = visual;

    GameObject* camGo = GameObject::Create("TopDownCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 50;
    auto* topDown = camGo->AddComponent<TopDownCamera>();

    GameObject* recoveryGo = GameObject::Create("CarRecovery");
    // Without a canvas the car can still be recovered: the component gets its spawner, and the
    // notice fields stay unset.
    if (ui) {
        // Continues the row of the pause and restart buttons, which BuildParkingHud places at -58
        // and -166 with the same y and height; moving one means checking the others.
        Button* top = UiFactory::CreateButton("TopViewButton", ui, "TOP", {1, 1}, {-296, -62}, {140, 96},
                                              Color(0.15f, 0.2f, 0.3f, 0.9f));
        top->onClick.AddAuthored(topDown, [topDown] { topDown->Toggle(); });
        Image* band = UiFactory::CreatePanel("RecoveryNotice", ui, {0.5f, 0.72f}, {0, 0}, {1100, 110},
                                             Color(0.55f, 0.08f, 0.06f, 0.88f), 22);
        // Lets touches pass through the band to whatever lies under it.
        band->raycastTarget = false;
        Text* text = UiFactory::CreateText("Text", band->gameObject(), "", 50, Color::White());
        text->bold = true;
        auto* recovery = recoveryGo->AddComponent<CarRecovery>();
        recovery->_notice = band->gameObject();
        recovery->_noticeText = text;
        recovery->_spawner = spawner;
        band->gameObject()->SetActive(false);
    } else {
        recoveryGo->AddComponent<CarRecovery>()->_spawner = spawner;
    }
}

}  // namespace TarnGame
