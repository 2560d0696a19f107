#pragma once
// A runtime with physics and tweens for the level rules, a memory-only preference store, and
// helpers that build the pieces of a level the way the parking scene does.
#include <gtest/gtest.h>

#include "levels/CheckpointChecker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/tween/TweenSystem.h"

namespace TarnTest {

using namespace TarnEngine;

// A checkpoint a test passes by hand.
class ManualCheckpoint : public ComponentT<ManualCheckpoint, TarnGame::Game::CheckpointChecker> {};

class LevelFixture : public ::testing::Test {
protected:
    LevelFixture() {
        PlayerPrefs::Use(nullptr);
        PlayerPrefs::DeleteAll();
        runtime.AddSystem(&physics);
        runtime.AddSystem(&tweens);
        Time::SetTimeScale(1);
    }
    ~LevelFixture() override { Time::SetTimeScale(1); }
    // Frames of 1/50 s (one physics step each) for `seconds` of real time.
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 50 + 0.5); i < n; ++i) runtime.Frame(0.02);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(0.02);
    }
    // Starts over in a new empty scene (cases of a table share the fixture).
    void Fresh() {
        std::string name = "Case" + std::to_string(++_scenes);
        runtime.RegisterScene(name, [](SceneBuild&) {});
        runtime.LoadSceneNow(name);
    }
    // A trigger box of the given size at pos.
    GameObject* Volume(const std::string& name, const Vec3& pos, const Vec3& size) {
        GameObject* g = GameObject::Create(name);
        g->transform.SetPosition(pos);
        auto* box = g->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return g;
    }
    // A kinematic body with one box collider, tagged (moves only when the test moves it).
    GameObject* Mover(const std::string& tag, const Vec3& pos, const Vec3& size = Vec3(1)) {
        GameObject* g = GameObject::Create("Mover" + tag);
        g->tag = tag;
        g->transform.SetPosition(pos);
        g->AddComponent<BoxCollider>()->SetSize(size);
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        return g;
    }

    Runtime runtime;
    PhysicsSystem physics;
    TweenSystem tweens;

private:
    int _scenes = 0;
};

}  // namespace TarnTest
