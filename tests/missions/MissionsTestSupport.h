// A headless engine with tweens, a preference store in a temporary folder, and class-level state
// reset around each case: enough for the mission controller and the level page's behaviours.
#pragma once

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "tests/platform/TempFolder.h"

namespace missionstest {

inline constexpr float kFrame = 1.f / 60.f;

class MissionsFixture : public ::testing::Test {
  protected:
    MissionsFixture() : store_(folder_ / "prefs.json"), installed_(store_), eng_(Config()) {
        engine::ResetAllClassState();
        eng_.AddSubsystem<engine::PhysicsWorld>();
        eng_.AddSubsystem<engine::TweenSystem>();
        eng_.AddSubsystem<engine::AudioSystem>(engine::AudioOutput::Silent);
    }
    ~MissionsFixture() override {
        eng_.Shutdown();
        engine::ResetAllClassState();
    }
    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.headless = true;
        c.seed = 5;
        return c;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng_.RunFrame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    platformtest::TempFolder folder_;
    platform::PreferenceStore store_;
    platform::PlayerPrefsInstaller installed_;
    engine::Engine eng_;
};

}  // namespace missionstest
