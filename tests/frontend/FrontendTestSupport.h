// Shared helpers for the front-end tests: the whole game's scenes in a headless engine with the
// subsystems the executable installs, a preference store and link opener of the test's own (in a
// temporary folder removed afterwards), class-level state reset before and after, and taps by
// object name or key presses as a player gives them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/interaction/FocusRing.h"
#include "engine/interaction/Focusable.h"
#include "engine/interaction/PointerPress.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayer.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "promo/AdManager.h"
#include "scenes/Scenes.h"
#include "tests/platform/TempFolder.h"

namespace frontendtest {

inline constexpr float kFrame = 1.f / 60.f;

class FrontendFixture : public ::testing::Test {
  protected:
    // The pages' tests run without adverts (an interstitial stops the game's clock while it
    // shows); a test of the adverts on the pages asks for them.
    explicit FrontendFixture(bool adverts = false)
        : store_(folder_ / "prefs.json"),
          installed_(store_),
          services_(folder_.path(),
                    platform::Settings(nlohmann::json{{"adverts.enabled", adverts}}),
                    std::make_unique<platform::RecordingLinkOpener>()),
          eng(Config()) {
        ResetAll();
        eng.AddSubsystem<engine::PhysicsWorld>();
        eng.AddSubsystem<engine::TweenSystem>();
        eng.AddSubsystem<engine::AudioSystem>(engine::AudioOutput::Silent);
        engine::UiLayer::Install(eng.AddSubsystem<engine::Renderer>());
        ring = &eng.AddSubsystem<engine::FocusRing>();
        eng.AddSubsystem<engine::PointerPress>();
        scenes::RegisterAll(eng);
        eng.SetInputHook([this](engine::InputState& in) {
            if (pending) std::exchange(pending, nullptr)(in);
        });
    }
    ~FrontendFixture() override {
        eng.Shutdown();
        ResetAll();
    }

    static void ResetAll() { engine::ResetAllClassState(); }
    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.headless = true;
        c.seed = 3;
        return c;
    }

    std::string scene() const { return engine::SceneManager::GetActiveScene().name; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng.RunFrame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Runs frames until the named scene is active (at most `limit` seconds); true when it is.
    bool waitForScene(const std::string& name, float limit = 5.f) {
        for (int i = 0; i < static_cast<int>(limit / kFrame) && scene() != name; ++i)
            eng.RunFrame(kFrame);
        return scene() == name;
    }

    // Where a named object appears on screen: a canvas element's rectangle centre, else the
    // main camera's projection of its position.
    engine::Vector2 screenPointOf(const std::string& name) {
        engine::GameObject* obj = engine::GameObject::Find(name);
        EXPECT_NE(obj, nullptr) << name;
        if (!obj) return {-1, -1};
        if (auto* rt = obj->GetComponent<engine::RectTransform>()) {
            const engine::Rect r = rt->screenRect();
            return {r.x + r.width / 2, r.y + r.height / 2};
        }
        const engine::Vector3 p =
            engine::Camera::main()->WorldToScreenPoint(obj->transform().position());
        return {p.x, p.y};
    }
    // The launch popup (the daily reward) had its turn this app run, so it never comes up over the
    // menu: for tests of the menu's own buttons. Call it once the menu scene has loaded.
    static void LaunchPopupHadItsTurn() {
        if (AdManager::instance) AdManager::instance->Sessionpopupopened = true;
    }
    // A tap: press on one frame, release on the next.
    void tapAt(engine::Vector2 point) {
        pending = [point](engine::InputState& in) { in.PointerDown(point); };
        eng.RunFrame(kFrame);
        pending = [point](engine::InputState& in) { in.PointerUp(point); };
        eng.RunFrame(kFrame);
    }
    void tap(const std::string& name) { tapAt(screenPointOf(name)); }
    // A key pressed and released (one frame each).
    void key(engine::KeyCode k) {
        pending = [k](engine::InputState& in) { in.KeyDown(k); };
        eng.RunFrame(kFrame);
        pending = [k](engine::InputState& in) { in.KeyUp(k); };
        eng.RunFrame(kFrame);
    }
    // Walks the focus ring forward until it rests on `name` (at most 40 steps); true when found.
    bool focusOn(const std::string& name) {
        for (int i = 0; i < 40; ++i) {
            if (engine::Focusable* f = ring->focused(); f && f->gameObject().name == name)
                return true;
            key(engine::KeyCode::Tab);
        }
        return false;
    }

    std::string lastLink() const {
        auto& opener = dynamic_cast<platform::RecordingLinkOpener&>(
            platform::ApplicationServices::currentOrNull()->linkOpener());
        return opener.opened().empty() ? std::string() : opener.opened().back();
    }

    platformtest::TempFolder folder_;
    platform::PreferenceStore store_;
    platform::PlayerPrefsInstaller installed_;
    platform::ApplicationServices services_;

  public:
    engine::Engine eng;
    engine::FocusRing* ring = nullptr;
    std::function<void(engine::InputState&)> pending;
};

}  // namespace frontendtest
