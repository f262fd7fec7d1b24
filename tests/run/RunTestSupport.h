// Shared helpers for the run tests: an engine with the run's subsystems, a preference store of its
// own, every class-level field at its program-start value, and small builders (a flat road, a
// runner from a character template, a HUD with a countdown text).
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "frontend/MenuPage.h"
#include "frontend/characterSelTween.h"
#include "missions/missionsScript.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "race/PelkMultiManager.h"
#include "run/Gui_PlayArea.h"
#include "run/HelpController.h"
#include "run/HelpTriggerScript.h"
#include "run/Layers.h"
#include "run/LoopTrackCs.h"
#include "run/camera/SmoothFollowCs.h"
#include "run/runner/PlyerMStright.h"
#include "scenes/run/Build.h"
#include "scenes/run/Characters.h"
#include "tests/platform/TempFolder.h"

namespace runtest {

inline constexpr float kFrame = 1.f / 60.f;

class RunFixture : public ::testing::Test {
  protected:
    RunFixture() : store_(prefsFolder_ / "prefs.json"), installed_(store_), eng_(MakeConfig()) {
        engine::ResetAllClassState();
        eng_.AddSubsystem<engine::PhysicsWorld>();
        eng_.AddSubsystem<engine::TweenSystem>();
        eng_.AddSubsystem<engine::AudioSystem>(engine::AudioOutput::Silent);
        engine::UiLayer::Install(eng_.AddSubsystem<engine::Renderer>());
        scenes::run::RegisterCharacterTemplates(eng_.resources());
        for (int layer = 0; layer < 32; ++layer)
            engine::Physics::IgnoreLayerCollision(run::kRunnerFeetLayer, layer,
                                                  layer != run::kGroundLayer);
    }
    ~RunFixture() override { engine::ResetAllClassState(); }

    static engine::EngineConfig MakeConfig() {
        engine::EngineConfig c;
        c.headless = true;
        c.seed = 7;
        return c;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng_.RunFrame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    // A flat road tagged "Ground" from z = -50 to z0 + length, its top at y = 0.
    engine::GameObject* Road(float length = 4000.f) {
        engine::GameObject* g = engine::GameObject::Create("Ground");
        g->tag = "Ground";
        g->layer = run::kGroundLayer;
        g->transform().setPosition({0, -0.5f, length * 0.5f - 50.f});
        g->AddComponent<engine::BoxCollider>()->setSize({33, 1, length});
        return g;
    }

    // Character 1 as the player's runner, standing at z on the road, enabled.
    PlyerMStright* Runner(float z = 0.f) {
        engine::GameObject* obj = engine::Instantiate(engine::Resources::Load("Player1"));
        obj->transform().setPosition({0, 3.5f, z});
        auto* r = obj->GetComponent<PlyerMStright>();
        r->setEnabled(true);
        return r;
    }

    // A HUD with a countdown text and the keys popup; no sounds.
    Gui_PlayArea* Hud() {
        engine::Engine::BuildScope scope(eng_);
        engine::GameObject* obj = engine::GameObject::Create("HUD");
        auto* hud = obj->AddComponent<Gui_PlayArea>();
        auto text = [](const char* name, bool shown) {
            engine::GameObject* o = engine::GameObject::Create(name);
            o->AddComponent<engine::Text>();
            o->SetActive(shown);
            return o;
        };
        hud->waitText = text("WaitText", false);
        hud->LifesPop = text("LifesPop", false);
        hud->keysTimeTxt = text("keysTimeTxt", true);
        hud->Needkeystxt = text("Needkeystxt", true);
        hud->shieldIcon = text("ShieldIcon", false);
        return hud;
    }

    static std::string TextOf(const engine::Ref<engine::GameObject>& obj) {
        auto* t = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }

    // Declared first so that it goes last: the store saves its unsaved changes when it is
    // destroyed, and the folder takes that file with it.
    platformtest::TempFolder prefsFolder_;
    platform::PreferenceStore store_;
    platform::PlayerPrefsInstaller installed_;
    engine::Engine eng_;
};

}  // namespace runtest
