// Shared set-up for the physics tests: an engine with a physics world, helpers that build boxes,
// triggers and runner-like bodies, and a behaviour that counts the contact calls it receives.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using engine::GameObject;
using engine::Vector3;

struct ContactLog final : engine::Behaviour {
    int enters = 0, stays = 0, exits = 0, collisions = 0, mouseDowns = 0;
    std::vector<std::string> entered;  // names of the other objects, in order
    engine::Collision lastCollision;
    std::string lastCollisionName;

    void OnTriggerEnter(engine::Collider& other) override {
        ++enters;
        entered.push_back(other.gameObject().name);
    }
    void OnTriggerStay(engine::Collider&) override { ++stays; }
    void OnTriggerExit(engine::Collider&) override { ++exits; }
    void OnCollisionEnter(const engine::Collision& c) override {
        ++collisions;
        lastCollision = c;
        lastCollisionName = c.gameObject ? c.gameObject->name : "";
    }
    void OnMouseDown() override { ++mouseDowns; }
};

class PhysicsTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;

    engine::Engine engine;
    engine::PhysicsWorld& physics = engine.AddSubsystem<engine::PhysicsWorld>();

    // One frame of exactly one fixed step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kStep);
    }

    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                    bool trigger = false, const std::string& tag = "Untagged") {
        GameObject* o = GameObject::Create(name);
        o->tag = tag;
        o->transform().setPosition(position);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(trigger);
        return o;
    }

    // A ground box whose top face is at `topY`.
    GameObject* Ground(float topY, float thickness = 1.f, const std::string& name = "Ground") {
        return Box(name, {0, topY - thickness / 2, 0}, {40, thickness, 400}, false, "Ground");
    }

    // A runner-like body: an upright capsule (radius 0.5, height 2) that cannot tip over.
    GameObject* Runner(const Vector3& position, float mass = 30.f, bool gravity = true) {
        GameObject* o = GameObject::Create("Runner");
        o->transform().setPosition(position);
        auto* capsule = o->AddComponent<engine::CapsuleCollider>();
        capsule->setFriction(0.f);
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->setMass(mass);
        rb->setUseGravity(gravity);
        rb->setFreezeRotation(true);
        return o;
    }
};

}  // namespace physics_test
