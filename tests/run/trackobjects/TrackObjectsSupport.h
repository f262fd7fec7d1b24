// Shared pieces of the track-object tests: the run fixture with one-physics-step frames, a still
// stand-in for the player's runner, and the boxes the objects touch.
#pragma once

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "run/LoopTrackCs.h"
#include "run/runner/PlyerMStright.h"
#include "tests/run/RunTestSupport.h"

namespace trackobjects_test {

using engine::GameObject;
using engine::Vector3;

class TrackObjectFixture : public runtest::RunFixture {
  protected:
    static constexpr float kStep = 0.02f;  // one frame = exactly one physics step

    void Steps(int n) {
        for (int i = 0; i < n; ++i) eng_.RunFrame(kStep);
    }
    void StepSeconds(float s) { Steps(static_cast<int>(std::lround(s / kStep))); }

    // An object that feels static colliders without moving by itself: a rigid body with gravity
    // off and everything frozen, and one trigger box.
    GameObject* Probe(const std::string& name, const std::string& tag, Vector3 pos, Vector3 size,
                      GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create(name);
        g->tag = tag;
        if (parent) g->transform().SetParent(&parent->transform(), false);
        g->transform().setPosition(pos);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(true);
        auto* rb = g->AddComponent<engine::Rigidbody>();
        rb->setUseGravity(false);
        rb->setConstraints(engine::RigidbodyConstraints::FreezeAll);
        return g;
    }

    // A static box collider with a tag.
    GameObject* Zone(const std::string& tag, Vector3 center, Vector3 size, bool trigger = true) {
        GameObject* g = GameObject::Create(tag + "Zone");
        g->tag = tag;
        g->transform().setPosition(center);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(trigger);
        return g;
    }

    // The player's runner as the track objects see it: a root "Player" with its body as first
    // child, the runner and track builder behaviours present (for their class-level fields) but
    // disabled, so nothing moves unless the test moves it.
    struct StandIn {
        GameObject* root = nullptr;
        GameObject* body = nullptr;
        PlyerMStright* runner = nullptr;
        LoopTrackCs* builder = nullptr;
    };
    StandIn RunnerStandIn(Vector3 at) {
        engine::Engine::BuildScope scope(eng_);
        StandIn s;
        s.root = GameObject::Create("Player");
        s.root->transform().setPosition(at);
        s.body = GameObject::Create("Body");
        s.body->transform().SetParent(&s.root->transform(), false);
        s.runner = s.root->AddComponent<PlyerMStright>();
        s.runner->setEnabled(false);
        s.runner->StopRun = false;
        GameObject* track = GameObject::Create("Track");
        s.builder = track->AddComponent<LoopTrackCs>();
        s.builder->setEnabled(false);
        s.builder->Player = s.root;
        s.builder->PlayerChild = s.body;
        PlyerMStright::playerStraight = s.runner;
        LoopTrackCs::looptrackCs = s.builder;
        return s;
    }

    // The angle in degrees of the rotation that takes a to b.
    static float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
        const float d = std::fabs(glm::dot(a, b));
        return 2.f * std::acos(std::fmin(d, 1.f)) * engine::Mathf::Rad2Deg;
    }
};

}  // namespace trackobjects_test
