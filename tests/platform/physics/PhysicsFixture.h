#pragma once
// A runtime with the physics system, stepped one fixed step (0.02 s) per frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace TarnTest {

using namespace TarnEngine;

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { runtime.AddSystem(&physics); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(0.02);
    }
    // A static slab whose top face is at y = top.
    GameObject* Ground(float top = 0, int layer = 0) {
        GameObject* g = GameObject::Create("Ground");
        g->layer = layer;
        g->transform.SetPosition({0, top - 0.5f, 0});
        g->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        return g;
    }
    GameObject* Box(const std::string& name, const Vec3& pos, float mass = 1, Vec3 size = Vec3(1)) {
        GameObject* b = GameObject::Create(name);
        b->transform.SetPosition(pos);
        b->AddComponent<BoxCollider>()->SetSize(size);
        b->AddComponent<Rigidbody>()->SetMass(mass);
        return b;
    }
    Runtime runtime;
    PhysicsSystem physics;
};

// Writes every physics callback it receives as "Kind:other".
class Recorder : public ComponentT<Recorder> {
public:
    std::vector<std::string> log;
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider* o) override { log.push_back("TriggerEnter:" + o->name()); }
    void OnTriggerStay(Collider* o) override { Stay("TriggerStay:" + o->name()); }
    void OnTriggerExit(Collider* o) override { log.push_back("TriggerExit:" + o->name()); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("CollisionEnter:" + c.collider->name());
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override { Stay("CollisionStay:" + c.collider->name()); }
    void OnCollisionExit(const Collision& c) override {
        log.push_back("CollisionExit:" + c.collider->name());
    }
    void OnJointBreak(float force) override {
        log.push_back("JointBreak");
        breakForce = force;
    }
    float breakForce = -1;  // N, as the last OnJointBreak reported it

private:
    // Runs of stays are written once, so sequences read as Enter, Stay, Exit.
    void Stay(const std::string& s) {
        if (log.empty() || log.back() != s) log.push_back(s);
    }
};

}  // namespace TarnTest
