/*
 * Steps audio sources through engine frames with silent output and checks what can be known
 * without hearing: whether a source plays, its position, its live voices and their gains. The
 * clips are blanks of a given length, since timing depends on length, pitch and looping and not on
 * samples. A test sets up a source, calls Run to let time pass and reads the state, or steps on
 * until the source falls silent and compares the seconds taken, with a little slack for whole
 * frames. The last test builds its own engine without an audio system, where sources must still
 * run out on time.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;
using audiotest::Blank;

namespace {

class SilentAudio : public audiotest::SilentAudioFixture {};

// One frame of slack either way: a sound starts with the frame it was played in.
constexpr float kSlack = SilentAudio::kFrame + 1e-4f;

TEST_F(SilentAudio, RunsWithoutDeviceOrError) {
    // Captures from here on, so what the fixture logged while setting up is not covered by the
    // check at the end.
    ScopedMemoryLog log;
    EXPECT_TRUE(audio.silent());
    EXPECT_EQ(audio.outputName(), "silent");
    auto* src = MakeSource();
    src->PlayOneShot(Blank(0.1f));
    Run(0.2f);
    for (const auto& line : log->lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(SilentAudio, PlaybackLastsLengthOverPitchInRealTime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float length, pitch, timeScale;
        bool oneShot;
        float expected;
    };
    // Expected is length over the pitch in effect: 0.5 s at pitch 0.5 lasts 1 s, and 1 s at 1.3
    // lasts about 0.77 s.
    const Case cases[] = {
        {1.0f, 1.0f, 1.f, false, 1.0f},
        {1.0f, 1.3f, 1.f, false, 1.f / 1.3f},
        {1.0f, 1.3f, 1.f, true, 1.f / 1.3f},
        {0.5f, 0.5f, 1.f, true, 1.0f},
        {1.0f, 1.0f, 0.f, false, 1.0f},  // a paused game (time scale 0) does not hold sounds
        {1.0f, 100.f, 1.f, false, 1.f / kMaxPitch},  // out-of-range pitch is clamped
        {1.0f, nan, 1.f, true, 1.0f},                // and nonsense falls back to 1
    };
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        auto* src = MakeSource();
        src->pitch = c.pitch;
        if (c.oneShot) {
            src->PlayOneShot(Blank(c.length));
        } else {
            src->clip = Blank(c.length);
            src->Play();
        }
        EXPECT_TRUE(src->isPlaying());
        EXPECT_NEAR(SecondsUntilSilent(*src), c.expected, kSlack)
            << "length " << c.length << " pitch " << c.pitch << " scale " << c.timeScale;
        // The time scale is global, so it is put back before the next case or test can inherit it.
        Time::SetTimeScale(1.f);
    }
}

TEST_F(SilentAudio, OneShotsOverlapOnOneSource) {
    auto* src = MakeSource();
    src->volume = 0.8f;
    // A voice's gain is the source's volume times the one-shot's own scale: 0.8 * 0.5 = 0.4. The
    // second one-shot gives no scale and gets the full 0.8.
    src->PlayOneShot(Blank(1.0f), 0.5f);
    Run(0.3f);
    src->PlayOneShot(Blank(0.4f));
    auto voices = src->voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].params.gain, 0.4f);
    EXPECT_FLOAT_EQ(voices[1].params.gain, 0.8f);
    EXPECT_NEAR(voices[0].position, 0.3f, kSlack);
    EXPECT_EQ(audio.activeVoiceCount(), 2u);

    // The clip of the source plays beside its one-shots; Play does not cut them.
    src->clip = Blank(2.0f);
    src->Play();
    EXPECT_EQ(src->voices().size(), 3u);
    // Ends all three voices, so the timing below starts from an empty source.
    src->Stop();

    src->PlayOneShot(Blank(1.0f));
    Run(0.3f);
    src->PlayOneShot(Blank(0.4f));
    Run(0.5f);  // t = 0.8: the short one ended at 0.7
    ASSERT_EQ(src->voices().size(), 1u);
    EXPECT_NEAR(src->voices()[0].position, 0.8f, kSlack);
    EXPECT_TRUE(src->isPlaying());
    // Now t = 1.1, past the end of the 1 s sound that was left.
    Run(0.3f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->voices().empty());
    EXPECT_EQ(audio.activeVoiceCount(), 0u);
}

TEST_F(SilentAudio, VolumePitchAndMuteReachSoundsAlreadyPlaying) {
    auto* src = MakeSource();
    src->volume = 0.6f;
    src->PlayOneShot(Blank(2.0f));
    src->volume = 0.9f;  // the sound manager's SetVolume(90) right after an effect started
    // Runs just over one frame, so that an update passes the new volume on to the voice already
    // playing.
    Run(kSlack);
    EXPECT_FLOAT_EQ(src->voices().at(0).params.gain, 0.9f);

    src->mute = true;
    Run(0.5f);
    ASSERT_EQ(src->voices().size(), 1u);
    EXPECT_EQ(src->voices()[0].params.gain, 0.f);
    EXPECT_TRUE(src->isPlaying());  // a muted sound plays on, unheard
    src->mute = false;
    Run(kSlack);
    EXPECT_FLOAT_EQ(src->voices().at(0).params.gain, 0.9f);

    // Halfway through (about 1 s left at pitch 1), doubling the pitch halves what is left.
    const float position = src->voices()[0].position;
    // The position is read before the change, because the time left depends on it: from 0.6 s, the
    // remaining 1.4 s would take 0.7 s at pitch 2.
    src->pitch = 2.f;
    EXPECT_NEAR(SecondsUntilSilent(*src), (2.0f - position) / 2.f, 2 * kSlack);
}

TEST_F(SilentAudio, LoopWrapsUntilTurnedOff) {
    auto* src = MakeSource();
    src->clip = Blank(0.5f);
    src->loop = true;
    src->Play();
    // 2.1 s is four whole passes of 0.5 s and 0.1 s of the fifth, which is the time expected
    // below.
    Run(2.1f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.1f, kSlack);
    src->loop = false;  // finishes the pass it is in: about 0.4 s more
    EXPECT_NEAR(SecondsUntilSilent(*src), 0.4f, 2 * kSlack);
}

TEST_F(SilentAudio, PauseHoldsPositionAndUnPauseResumes) {
    auto* src = MakeSource();
    src->clip = Blank(1.0f);
    src->Play();
    src->PlayOneShot(Blank(1.0f));
    Run(0.4f);
    // Pause holds the clip and the one-shot alike. isPlaying turns false while both voices stay,
    // so isPlaying alone cannot tell a paused source from a finished one.
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    // Long enough that both 1 s sounds would have ended if time still counted for them.
    Run(1.0f);
    EXPECT_NEAR(src->time(), 0.4f, kSlack);
    EXPECT_EQ(src->voices().size(), 2u);
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(SecondsUntilSilent(*src), 0.6f, 2 * kSlack);
}

TEST_F(SilentAudio, PlayRestartsAndStopEndsEverything) {
    auto* src = MakeSource();
    src->clip = Blank(1.0f);
    src->Play();
    Run(0.5f);
    src->Play();
    // The tight tolerance works because no frame has run since Play.
    EXPECT_NEAR(src->time(), 0.f, 1e-6f);
    // Playing again restarts the clip's one voice; it does not add a second, as a one-shot would.
    EXPECT_EQ(src->voices().size(), 1u);
    src->setTime(0.75f);
    EXPECT_NEAR(SecondsUntilSilent(*src), 0.25f, 2 * kSlack);

    src->Play();
    src->PlayOneShot(Blank(1.0f));
    // Stop also ends one-shots, which Play leaves alone.
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->voices().empty());
    EXPECT_EQ(audio.activeVoiceCount(), 0u);
}

TEST_F(SilentAudio, DeactivatingOrDestroyingTheObjectStopsItsSounds) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child");
    child->transform().SetParent(&parent->transform());
    auto* src = child->AddComponent<AudioSource>();
    src->clip = Blank(5.f);
    src->loop = true;  // playOnAwake stays on: it plays from the end of this frame
    // Play-on-awake waits for the frame, so the source is not expected to play until one has run.
    Run(kSlack);
    ASSERT_TRUE(src->isPlaying());
    src->PlayOneShot(Blank(5.f));

    // Only the parent is switched off: the child's source must stop with it, and at once, without
    // a frame in between.
    parent->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(audio.activeVoiceCount(), 0u);
    parent->SetActive(true);  // play-on-awake plays again on reactivation
    Run(kSlack);
    EXPECT_TRUE(src->isPlaying());
    // Reactivating starts the clip from its beginning and does not resume the old position.
    EXPECT_NEAR(src->time(), 0.f, kSlack);

    Destroy(parent);
    Run(kSlack);
    // The source goes with its parent, so src must not be touched any more; the audio system is
    // asked instead.
    EXPECT_EQ(audio.activeVoiceCount(), 0u);
}

TEST_F(SilentAudio, MusicKeptAcrossLoadsPlaysOnWhileTheSceneStops) {
    engine.scenes().Register("First", 0, [] {});
    engine.scenes().Register("Second", 1, [] {});
    engine.LoadSceneNow("First");
    auto* music = MakeSource("music");
    music->clip = Blank(10.f);
    music->loop = true;
    music->Play();
    // Must come before the next scene is loaded, which destroys the objects not marked this way.
    DontDestroyOnLoad(&music->gameObject());
    auto* local = MakeSource("local");
    local->PlayOneShot(Blank(10.f));
    Run(0.5f);
    engine.LoadSceneNow("Second");
    Run(kSlack);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5f, 2 * kSlack);
    // The one voice left is the music; the local one-shot would have had over 9 s to go, so only
    // the scene change can have ended it.
    EXPECT_EQ(audio.activeVoiceCount(), 1u);
}

TEST_F(SilentAudio, PlayOnAwakeTakesTheClipSetAfterAdding) {
    auto* plays = GameObject::Create("plays")->AddComponent<AudioSource>();
    plays->clip = Blank(1.f);
    auto* quiet = GameObject::Create("quiet")->AddComponent<AudioSource>();
    quiet->clip = Blank(1.f);
    quiet->playOnAwake = false;
    auto* empty = GameObject::Create("empty")->AddComponent<AudioSource>();
    auto* hidden = GameObject::Create("hidden");
    // Switched off before the source is added, so the source is never active and play-on-awake has
    // no occasion to start it.
    hidden->SetActive(false);
    auto* inactive = hidden->AddComponent<AudioSource>();
    inactive->clip = Blank(1.f);
    // The clips were set after AddComponent and are still picked up, because the start waits for
    // this frame.
    Run(kSlack);
    EXPECT_TRUE(plays->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_FALSE(inactive->isPlaying());
}

TEST_F(SilentAudio, MissingClipsAndInactiveObjectsPlayNothing) {
    ScopedMemoryLog log;
    auto* src = MakeSource("lonely");
    src->Play();
    src->PlayOneShot(nullptr);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(log->Contains("AudioSource.Play on 'lonely' without a clip"));

    src->gameObject().SetActive(false);
    // With a valid clip in place, the inactive object is the only reason left for playing nothing.
    src->clip = Blank(1.f);
    src->Play();
    src->PlayOneShot(Blank(1.f));
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "inactive object 'lonely'"));
    EXPECT_EQ(audio.activeVoiceCount(), 0u);
}

TEST_F(SilentAudio, ListenerVolumeIsTheMasterVolume) {
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.5f);
    AudioListener::SetVolume(2.f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    AudioListener::SetVolume(-1.f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
    // The volume is 0 at this point, so reading 1 afterwards shows a real fallback and not a call
    // that was ignored.
    AudioListener::SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
}

TEST(SilentAudioWithoutSystem, SourcesKeepTheirTiming) {
    // A plain TEST, since the fixture would bring an audio system with it.
    Engine engine;  // no AudioSystem installed
    auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
    src->clip = Blank(0.5f);
    src->Play();
    int frames = 0;
    // The limit of 100 frames, 2 s, turns a source that never ends into a failed check instead of
    // a hang.
    while (src->isPlaying() && frames < 100) {
        engine.RunFrame(0.02f);
        ++frames;
    }
    // 0.5 s at 0.02 s a frame is 25 frames; the tolerance allows one more or one fewer.
    EXPECT_NEAR(frames * 0.02f, 0.5f, 0.021f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    AudioListener::SetVolume(0.3f);  // nothing to set: no crash, no change
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
}

}  // namespace
