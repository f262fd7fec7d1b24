// Cost of a headless run: one whole frame of the run scene (logic, physics, tweens, sound
// bookkeeping and the null renderer; nothing is drawn) with the autoplay bot playing on the full
// track (coins, pickups, power-ups, crates, ramps, springs, pits, water, doors, sweeping barriers,
// the roaming obstacle); the same with three more runners beside the player; the speed of the
// simulation against real time; and building the run scene.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bots/Autoplay.h"
#include "bots/PickupTally.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiLayer.h"
#include "frontend/MenuPage.h"
#include "missions/missionsScript.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "run/Gui_PlayArea.h"
#include "run/Lanes.h"
#include "run/Layers.h"
#include "run/LoopTrackCs.h"
#include "run/runner/PlyerMStright.h"
#include "scenes/run/Build.h"
#include "scenes/run/Characters.h"
#include "scenes/run/RunScenes.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A headless engine with the run scenes registered and its own preference store; no scene yet.
struct HeadlessEngine {
    // Removed after the store, which saves what is left when it goes: declared before it.
    struct TempFile {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("lanerush-bench-" + std::to_string(::getpid()) + ".prefs");
        ~TempFile() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    } prefsFile;
    platform::PreferenceStore store{prefsFile.path};
    platform::PlayerPrefsInstaller installed{store};
    engine::Engine eng{Config()};

    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.headless = true;
        c.seed = 11;
        return c;
    }
    HeadlessEngine() {
        engine::ResetAllClassState();
        eng.AddSubsystem<engine::PhysicsWorld>();
        eng.AddSubsystem<engine::TweenSystem>();
        eng.AddSubsystem<engine::AudioSystem>(engine::AudioOutput::Silent);
        engine::UiLayer::Install(eng.AddSubsystem<engine::Renderer>());
        scenes::run::RegisterCharacterTemplates(eng.resources());
        scenes::run::RegisterRunScenes(eng.scenes());
    }
    ~HeadlessEngine() { eng.Shutdown(); }
};

// "Game_Single_New" with the bot, warmed up past the start so the chain is in full swing.
// `addRunners` places more runners once the scene is built.
struct HeadlessRun : HeadlessEngine {
    std::unique_ptr<bots::AutoplayBot> bot;

    explicit HeadlessRun(float warmUpSeconds, int addRunners = 0);
    ~HeadlessRun() { bot.reset(); }
};

// Until the race's computer runners exist, runners shaped like them: a rigid body standing on a
// capsule on the runners' feet layer, driven along at the player's speed beside the player, a
// ground probe of length 4 from its body each frame, and three look-ahead sensors two levels
// below it (ahead, left, right), trigger volumes that each look 20 units down for ground every
// frame; at a gap ahead the runner takes a side with ground. Their triggers sit on a layer of
// their own that meets the track's volumes and floors but no pickup, door or roaming obstacle, so
// they cost what such runners cost without changing the player's run.
constexpr int kStandInLayer = 20;

class StandInSensor final : public engine::Behaviour {
  public:
    bool ground = true;
    void Update() override {
        engine::RaycastHit hit;
        ground = engine::Physics::Raycast(transform().position(), -transform().up(), hit, 20.f) &&
                 hit.collider->CompareTag("Ground");
    }
};

class StandInRunner final : public engine::Behaviour {
  public:
    engine::Rigidbody* rb = nullptr;
    engine::GameObject* body = nullptr;
    StandInSensor *front = nullptr, *left = nullptr, *right = nullptr;
    int lane = 1;
    float aheadOfPlayer = 0.f;
    bool grounded = false;
    int restarts = 0;

    void FixedUpdate() override {
        const PlyerMStright* player = PlyerMStright::playerStraight.get();
        if (!player) return;
        const engine::Vector3 at = transform().position();
        const float gap = player->transform().position().z + aheadOfPlayer - at.z;
        engine::Vector3 v = rb->velocity();
        v.x = (run::kLaneX[static_cast<std::size_t>(lane)] - at.x) * 8.f;
        v.z = player->PlayerVelocity + gap * 2.f;
        rb->setVelocity(v);
    }
    void Update() override {
        engine::RaycastHit hit;
        grounded =
            engine::Physics::Raycast(body->transform().position(), -transform().up(), hit, 4.f) &&
            hit.collider->CompareTag("Ground");
        if (!front->ground) {
            if (right->ground && lane < 2)
                ++lane;
            else if (left->ground && lane > 0)
                --lane;
        }
        const PlyerMStright* player = PlyerMStright::playerStraight.get();
        if (player && transform().position().y < player->transform().position().y - 30.f) {
            // Fell through a gap: back beside the player, as a fallen runner comes back.
            ++restarts;
            transform().setPosition(player->transform().position() +
                                    engine::Vector3{0, 2.f, aheadOfPlayer});
            rb->setVelocity({0, 0, player->PlayerVelocity});
        }
    }
};

engine::GameObject* Part(const char* name, engine::GameObject* parent, engine::Vector3 at) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    o->transform().setLocalPosition(at);
    return o;
}

StandInRunner* AddStandIn(int lane, float aheadOfPlayer) {
    const PlyerMStright* player = PlyerMStright::playerStraight.get();
    engine::GameObject* root = engine::GameObject::Create("StandInRunner");
    root->transform().setPosition(player->transform().position() +
                                  engine::Vector3{0, 0, aheadOfPlayer});
    engine::GameObject* body = Part("Body", root, {0, -2.5f, 3.f});
    engine::GameObject* feet = Part("Feet", root, {0, -2.5f, 0});
    feet->layer = run::kRunnerFeetLayer;
    auto* sole = feet->AddComponent<engine::CapsuleCollider>();
    sole->setRadius(1.f);
    sole->setFriction(0.f);
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->setMass(30.f);
    rb->setFreezeRotation(true);
    auto* runner = root->AddComponent<StandInRunner>();
    runner->rb = rb;
    runner->body = body;
    runner->lane = lane;
    runner->aheadOfPlayer = aheadOfPlayer;
    const auto sensor = [&](const char* name, engine::Vector3 at) {
        engine::GameObject* s = Part(name, body, at);
        s->layer = kStandInLayer;
        auto* box = s->AddComponent<engine::BoxCollider>();
        box->setIsTrigger(true);
        box->setSize({2.f, 2.f, 2.f});
        return s->AddComponent<StandInSensor>();
    };
    runner->front = sensor("FrontSensor", {0, 0, 10.f});
    runner->left = sensor("LeftSensor", {-run::kLaneWidth, 0, 5.f});
    runner->right = sensor("RightSensor", {run::kLaneWidth, 0, 5.f});
    return runner;
}

HeadlessRun::HeadlessRun(float warmUpSeconds, int addRunners) {
    eng.LoadSceneNow(scenes::run::kSingleRunScene);
    bot = bots::InstallAutoplay(eng);
    if (addRunners > 0) {
        // The scene set the run's layer rules; the stand-ins' layer meets only layer 0 and the
        // track's solids.
        for (int layer = 1; layer < 32; ++layer)
            if (layer != run::kGroundLayer)
                engine::Physics::IgnoreLayerCollision(kStandInLayer, layer);
        eng.RunFrame(kFrame);  // the player's runner takes its place
        for (int i = 0; i < addRunners; ++i)
            AddStandIn(i % run::kLaneCount, 12.f * static_cast<float>(i + 1) - 24.f);
    }
    for (int i = 0; i < static_cast<int>(warmUpSeconds / kFrame); ++i) eng.RunFrame(kFrame);
}

// One frame at the top speed, 2 minutes into a run.
void BM_RunFrame(benchmark::State& state) {
    HeadlessRun run(120.f);
    for (auto _ : state) run.eng.RunFrame(kFrame);
    state.counters["deaths"] = run.bot->stats().deaths;
    if (auto* r = PlyerMStright::playerStraight.get()) state.counters["speed"] = r->PlayerVelocity;
    if (const auto* tally = run.bot->tally()) state.counters["coins"] = tally->count("Coin");
}

// The same frame with three more runners and their sensors beside the player.
void BM_RunFrameFourRunners(benchmark::State& state) {
    HeadlessRun run(120.f, 3);
    const auto restarts = [&run] {
        int n = 0;
        for (auto& o : run.eng.objects())
            if (auto* r = o->GetComponent<StandInRunner>()) n += r->restarts;
        return n;
    };
    // Over the fixed warm-up, so two builds can be compared: the same run gives the same count.
    state.counters["warmUpRestarts"] = restarts();
    for (auto _ : state) run.eng.RunFrame(kFrame);
    state.counters["deaths"] = run.bot->stats().deaths;
}

// A minute of game time per iteration; "x_realtime" is game seconds per real second.
void BM_SimulationSpeed(benchmark::State& state) {
    HeadlessRun run(1.f);
    double real = 0, game = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 60 * 60; ++i) run.eng.RunFrame(kFrame);
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        game += 60.0;
    }
    state.counters["x_realtime"] = game / real;
    state.counters["deaths"] = run.bot->stats().deaths;
    if (const auto* tally = run.bot->tally()) {
        state.counters["coins"] = tally->count("Coin");
        state.counters["powerUps"] =
            tally->count("Booster") + tally->count("Magnet") + tally->count("CoinDoubler");
    }
}

// Building "Game_Single_New" headless, from a fresh engine each time (the first frame not
// included). Run alone (--benchmark_filter=BM_LoadRunScene/first) in a fresh process, the single
// iteration of "first" is the load a player waits for at start-up, with nothing made before it.
void BM_LoadRunScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<HeadlessEngine>();
        state.ResumeTiming();
        run->eng.LoadSceneNow(scenes::run::kSingleRunScene);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_LoadRunScene)
    ->Name("BM_LoadRunScene/first")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRunScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrameFourRunners)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulationSpeed)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
