// Helpers shared by the audio tests: test clips and an engine with a silent audio system.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace audiotest {

// A sine tone with 5 ms fades at both ends (so its level is flat and it never clicks).
inline std::shared_ptr<engine::AudioClip> Tone(float seconds, float hz = 441.f,
                                               float amplitude = 0.5f, int rate = 44100) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    const auto fade = static_cast<std::size_t>(0.005f * rate);
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float edge = std::min({1.f, float(i) / fade, float(frames - 1 - i) / fade});
        s[i] = amplitude * edge * std::sin(2.f * 3.14159265f * hz * float(i) / float(rate));
    }
    return engine::AudioClip::FromFloat("tone", std::move(s), 1, rate);
}

// A clip of the given length whose content does not matter (silent-output tests).
inline std::shared_ptr<engine::AudioClip> Blank(float seconds) {
    return engine::AudioClip::FromFloat("blank", std::vector<float>(std::lround(seconds * 1000)), 1,
                                        1000);
}

class SilentAudioFixture : public ::testing::Test {
  public:
    static constexpr float kFrame = 0.02f;

  protected:
    engine::Engine engine;
    engine::AudioSystem& audio =
        engine.AddSubsystem<engine::AudioSystem>(engine::AudioOutput::Silent);

    engine::AudioSource* MakeSource(const char* name = "speaker") {
        auto* src = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        src->playOnAwake = false;
        return src;
    }
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
    }
    // Frames run until the source falls silent, in seconds (gives up after 20 s).
    float SecondsUntilSilent(const engine::AudioSource& src) {
        int frames = 0;
        while (src.isPlaying() && frames < 1000) {
            engine.RunFrame(kFrame);
            ++frames;
        }
        return static_cast<float>(frames) * kFrame;
    }
};

}  // namespace audiotest
