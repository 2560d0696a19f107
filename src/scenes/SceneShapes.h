#pragma once
// Small builders the scene builders share: a mesh with its own material on an object, a box
// collider (size and centre in the object's space, metres), and a drivable wedge ramp.
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"

namespace TarnGame::SceneKit {

inline TarnEngine::MeshRenderer* AddMesh(TarnEngine::GameObject* go, TarnEngine::MeshPtr mesh,
                                         const TarnEngine::Color& color,
                                         TarnEngine::ShaderKind kind = TarnEngine::ShaderKind::Lit) {
    go->AddComponent<TarnEngine::MeshFilter>(std::move(mesh));
    return go->AddComponent<TarnEngine::MeshRenderer>(TarnEngine::Material::Create(go->name, kind, color));
}

inline TarnEngine::BoxCollider* AddBox(TarnEngine::GameObject* go, const TarnEngine::Vec3& size,
                                       const TarnEngine::Vec3& centre, bool trigger = false) {
    auto* box = go->AddComponent<TarnEngine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
    box->SetIsTrigger(trigger);
    return box;
}

// A wedge rising along the object's forward axis from its origin: the mesh, a slab whose top
// face runs from the foot to the top edge (the driving surface), and the back wall.
inline TarnEngine::BoxCollider* AddRamp(TarnEngine::GameObject* go, float width, float length, float height,
                                        const TarnEngine::MaterialPtr& look) {
    using namespace TarnEngine;
    go->AddComponent<MeshFilter>(MeshKit::Ramp(width, length, height));
    go->AddComponent<MeshRenderer>(look);
    const float theta = std::atan2(height, length), slope = std::hypot(length, height), thick = 0.3f;
    GameObject* slab = GameObject::Create("Surface", go);
    slab->transform.SetLocalPosition(
        {0, height * 0.5f - thick * 0.5f * std::cos(theta), length * 0.5f + thick * 0.5f * std::sin(theta)});
    slab->transform.SetLocalRotation(Quat(Vec3(-theta, 0, 0)));
    auto* surface = slab->AddComponent<BoxCollider>();
    surface->SetSize({width, thick, slope});
    AddBox(GameObject::Create("Back", go), {width, height * 0.98f, 0.4f}, {0, height * 0.5f, length - 0.2f});
    return surface;
}

}  // namespace TarnGame::SceneKit
