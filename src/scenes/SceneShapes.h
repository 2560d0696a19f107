#pragma once
// Two small builders the scene builders share: a mesh with its own material on an object, and a
// box collider (size and centre in the object's space, metres).
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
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

}  // namespace TarnGame::SceneKit
