#include "scenes/CityCarChange.h"

#include <string>

#include "levels/CarChange.h"
#include "levels/CityMap.h"
#include "levels/FilterCarChange.h"
#include "levels/zones/CarContainerChecker.h"
#include "levels/zones/CarSwitchNoticeTrigger.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/CarKit.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "vehicle/CarFactory.h"
#include "vehicle/CarSetup.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

void Solid(const std::string& name, GameObject* parent, MeshPtr mesh, MaterialPtr material,
           const Vec3& local) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(material));
    go->transform.SetLocalPosition(local);
}

// The notice of a car-change point ahead, hidden until its zone is entered: two lines, clear of
// the level offer band. On a desktop it stands on the right under the SHOP button; on a phone
// the pedals fill the right, so it goes in the middle just under the offer band, between the
// steering buttons and the pedals.
GameObject* Notice(GameObject* ui, const std::string& name, const std::string& caption) {
    const bool phone = Application::touchInput();
    const Vec2 anchor = phone ? Vec2(0.5f, 1) : Vec2(1, 1);
    const Vec2 at = phone ? Vec2(-20, -226) : Vec2(-30, -430);
    Image* band =
        UiFactory::CreatePanel(name, ui, anchor, at, {500, 100}, Color(0.05f, 0.35f, 0.55f, 0.9f), 20);
    band->raycastTarget = false;
    struct Line {
        const char* name;
        std::string text;
        float size, y;
    };
    for (const Line& l : {Line{"Title", "CAR CHANGE AHEAD", 26, 24}, Line{"Text", caption, 34, -18}}) {
        Text* t = UiFactory::CreateText(l.name, band->gameObject(), l.text, l.size, Color::White(),
                                        TextAnchor::MiddleCenter);
        t->bold = true;
        t->rectTransform()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, l.y}, {480, 44});
    }
    band->gameObject()->SetActive(false);
    return band->gameObject();
}

}  // namespace

void BuildCarChangePoints(const CityMap& map, GameObject* parent, float noticeDistance) {
    GameObject* container = GameObject::Create("CarChanges", parent);
    // A city level is driven in the car it started with: no offers there.
    container->AddComponent<CarContainerChecker>()->_carContainer = container;
    GameObject* noticeUi = UiFactory::CreateCanvas("CarNoticeCanvas", 28)->gameObject();
    const CarRoster roster = CarRoster::LoadDefault();
    auto* filter = container->AddComponent<FilterCarChange>();
    filter->carObjects.assign(roster.files.size(), nullptr);
    auto pad = Material::Create("CarChangePad", ShaderKind::Unlit, Color(0.2f, 0.75f, 1, 1));
    auto plinth = Material::Create("CarChangePlinth", ShaderKind::Lit, Color(0.82f, 0.84f, 0.88f, 1));
    for (const CityCarChangePoint& cp : map.carChanges) {
        if (cp.car < 0 || cp.car >= static_cast<int>(roster.files.size())) {
            Log::Error("city car change point for car " + std::to_string(cp.car) + ": the roster has " +
                       std::to_string(roster.files.size()) + " cars; the point is left out");
            continue;
        }
        const CarSetup setup = CarSetup::LoadFromFile(roster.files[static_cast<size_t>(cp.car)]);
        // The point is named by the car's index: the switch reads the index from it.
        GameObject* point = GameObject::Create(std::to_string(cp.car), container);
        point->transform.SetPositionAndRotation({cp.pose.position.x, 0, cp.pose.position.z},
                                                Quat(glm::radians(Vec3(0, cp.pose.yaw, 0))));
        Solid("Pad", point, MeshKit::Box({4.5f, 0.04f, 7}, Vec3(0)), pad, {0, 0.03f, 0});
        // The exhibit on the pavement to the right of the lane, turned to face the road.
        GameObject* exhibit = GameObject::Create("Exhibit", point);
        exhibit->transform.SetLocalPosition({6.5f, 0, 0});
        exhibit->transform.SetLocalRotation(Quat(glm::radians(Vec3(0, -60, 0))));
        Solid("Plinth", exhibit, MeshKit::Cylinder(2.7f, 0.5f, 32), plinth, {0, 0.25f, 0});
        CarLook look;
        look.paint = setup.paint;
        look.addLights = false;
        CarParts parts = CarKit::Build("Car", CarFactory::ShapeOf(setup), look, &exhibit->transform);
        if (parts.root) parts.root->transform.SetLocalPosition({0, 0.5f, 0});
        GameObject* spawn = GameObject::Create("CarSpawn", point);
        spawn->transform.SetPositionAndRotation(cp.pose.position, point->transform.rotation());
        GameObject* trigger = GameObject::Create("Trigger", point);
        auto* box = trigger->AddComponent<BoxCollider>();
        box->SetSize({5, 3, 7});
        box->SetCenter({0, 1.5f, 0});
        box->SetIsTrigger(true);
        auto* change = trigger->AddComponent<CarChange>();
        change->newVehicleTransform = &point->transform;
        change->carSpawnPosition = &spawn->transform;
        change->levelType = cp.caption.empty() ? "FREE " + setup.displayName : cp.caption;
        filter->carObjects[static_cast<size_t>(cp.car)] = &point->transform;
        if (noticeDistance <= 8) continue;
        // From noticeDistance before the pad to just short of it, along the lane.
        GameObject* ahead = GameObject::Create("NoticeZone", point);
        ahead->transform.SetLocalPosition({0, 1.5f, -(noticeDistance + 4) * 0.5f});
        auto* zone = ahead->AddComponent<BoxCollider>();
        zone->SetSize({6, 3, noticeDistance - 4});
        zone->SetIsTrigger(true);
        ahead->AddComponent<CarSwitchNoticeTrigger>()->carSwitchNotice =
            Notice(noticeUi, "CarSwitchNotice" + point->name, change->levelType);
    }
}

}  // namespace TarnGame::Scenes
