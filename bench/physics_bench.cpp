// Physics step cost on a run-sized scene: 4 runners (rigid body, solid feet box, trigger body box)
// on 38 track segments of 40 static colliders each (ground, obstacles, coins, a changeover
// trigger), at the run's gravity; and the cost of moving one whole segment ahead. The lanes are the
// run's (run/Lanes.h is header only: the bench still links the engine alone).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "run/Lanes.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kSegments = 38;
constexpr float kSegmentLength = 100.f;

GameObject* Child(GameObject* parent, const char* name, const Vector3& local) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    o->transform().setLocalPosition(local);
    return o;
}

void AddBox(GameObject* o, const Vector3& size, bool trigger) {
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->setSize(size);
    box->setIsTrigger(trigger);
}

// 3 ground strips + 12 obstacles + 24 coins + 1 changeover trigger = 40 colliders.
GameObject* BuildSegment(int index) {
    GameObject* seg = GameObject::Create("Segment");
    seg->transform().setPosition({0, 0, index * kSegmentLength});
    for (float x : run::kLaneX) {
        GameObject* g = Child(seg, "Ground", {x, -0.5f, kSegmentLength / 2});
        g->tag = "Ground";
        AddBox(g, {run::kLaneWidth, 1, kSegmentLength}, false);
    }
    for (int i = 0; i < 12; ++i) {
        GameObject* o = Child(seg, "Obstacle", {run::kLaneX[i % 3], 1, 10.f + i * 7.f});
        o->tag = "Obstacle";
        AddBox(o, {4, 2, 1}, i % 2 == 0);
    }
    for (int i = 0; i < 24; ++i) {
        GameObject* c = Child(seg, "Coin", {run::kLaneX[(i / 8) % 3], 1.5f, 5.f + i * 4.f});
        c->tag = "Coin";
        auto* s = c->AddComponent<engine::SphereCollider>();
        s->setRadius(0.75f);
        s->setIsTrigger(true);
    }
    AddBox(Child(seg, "nextChanger", {0, 2, kSegmentLength - 5}), {33, 4, 0.5f}, true);
    return seg;
}

GameObject* BuildRunner(float x) {
    GameObject* root = GameObject::Create("Runner");
    root->transform().setPosition({x, 3.5f, 0});
    AddBox(Child(root, "Body", {0, -2.5f, 3}), {2.4f, 2, 2}, true);
    GameObject* feet = Child(root, "Feet", {0, -2.5f, 0});
    auto* box = feet->AddComponent<engine::BoxCollider>();
    box->setSize({2.4f, 2, 2.4f});
    box->setFriction(0);
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->setMass(30);
    rb->setFreezeRotation(true);
    return root;
}

struct RunScene {
    engine::Engine engine;
    engine::PhysicsWorld& physics = engine.AddSubsystem<engine::PhysicsWorld>();
    std::vector<GameObject*> segments, runners;

    RunScene() {
        engine::Physics::setGravity({0, -80.81f, 0});
        for (int i = 0; i < kSegments; ++i) segments.push_back(BuildSegment(i));
        for (int i = 0; i < 4; ++i)
            runners.push_back(BuildRunner(run::kLaneX[i % 3] + (i == 3 ? 2.f : 0.f)));
        ResetRunners();
        for (int i = 0; i < 20; ++i) Step();  // settle on the ground
    }
    void ResetRunners() {
        for (std::size_t i = 0; i < runners.size(); ++i)
            runners[i]->transform().setPosition(
                {runners[i]->transform().position().x, 3.5f, 10.f * static_cast<float>(i)});
    }
    void Step() {
        for (GameObject* r : runners) {
            auto* rb = r->GetComponent<engine::Rigidbody>();
            rb->setVelocity({0, rb->velocity().y, 45});  // as the runner does every frame
        }
        physics.Step(0.02f);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    RunScene scene;
    int n = 0;
    for (auto _ : state) {
        scene.Step();
        if (++n % 2000 == 0) {  // keep the runners on the track
            state.PauseTiming();
            scene.ResetRunners();
            state.ResumeTiming();
        }
    }
    state.counters["colliders"] = static_cast<double>(scene.physics.colliderCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// Moving one segment (40 colliders) to the front of the track and the step that takes it in.
void BM_PhysicsStepAfterMovingASegment(benchmark::State& state) {
    RunScene scene;
    int n = 0;
    for (auto _ : state) {
        GameObject* seg = scene.segments[static_cast<std::size_t>(n % kSegments)];
        const float z = seg->transform().position().z;
        seg->transform().setPosition({0, 0, z + (n % 2 ? -1.f : 1.f) * kSegments * kSegmentLength});
        scene.Step();
        if (++n % 2000 == 0) {
            state.PauseTiming();
            scene.ResetRunners();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PhysicsStepAfterMovingASegment)->Unit(benchmark::kMicrosecond);

// The runners' per-frame ground probe.
void BM_GroundRaycast(benchmark::State& state) {
    RunScene scene;
    engine::RaycastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Physics::Raycast({0, 1, 500}, {0, -1, 0}, hit, 4.f));
    }
}
BENCHMARK(BM_GroundRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
