// Shared helpers for the long-lived service tests (sound, overlay, adverts, result page, run loop):
// a headless engine with silent audio, physics, tweens and a null renderer, a preference store in a
// temporary folder removed afterwards, and every class-level field at its program-start value
// before and after each test.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/interaction/PointerPress.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiLayer.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "tests/platform/TempFolder.h"

namespace servicetest {

inline constexpr float kFrame = 1.f / 60.f;

inline engine::EngineConfig HeadlessConfig() {
    engine::EngineConfig c;
    c.headless = true;
    c.seed = 3;
    return c;
}

class ServiceFixture : public ::testing::Test {
  protected:
    explicit ServiceFixture(platform::Settings settings = {})
        : services_(folder_.path(), std::move(settings), nullptr),
          store_(folder_ / "prefs.json"),
          installed_(store_),
          eng_(ResetFirst()) {
        eng_.AddSubsystem<engine::PhysicsWorld>();
        eng_.AddSubsystem<engine::TweenSystem>();
        eng_.AddSubsystem<engine::AudioSystem>(engine::AudioOutput::Silent);
        engine::UiLayer::Install(eng_.AddSubsystem<engine::Renderer>());
        eng_.AddSubsystem<engine::PointerPress>();
    }
    ~ServiceFixture() override { engine::ResetAllClassState(); }

    // Resets the class-level state before the engine exists (its constructor needs nothing).
    static engine::EngineConfig ResetFirst() {
        engine::ResetAllClassState();
        return HeadlessConfig();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng_.RunFrame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    // A quiet clip of the given length.
    static std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
        return engine::AudioClip::FromFloat(
            name, std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.05f), 1, 8000);
    }

    engine::ScopedMemoryLog log_;
    platformtest::TempFolder folder_;
    platform::ApplicationServices services_;
    platform::PreferenceStore store_;
    platform::PlayerPrefsInstaller installed_;
    engine::Engine eng_;
};

}  // namespace servicetest
