/*
 * Runs the sound services on a silent headless engine and checks their state through fields, pool
 * contents and simulated time instead of audible output. Effects go through SoundManager, which
 * hands each clip to an idle pooled source or adds one, while BGSoundManager and MenuBgSound each
 * drive a source of their own. The mute button connects them: it keeps its state in the stored
 * preference and in a class-level flag, and passes it on to the managers. Because the managers are
 * shared instances, the tests rely on the fixture's reset and expect an empty effects pool at the
 * start.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "frontend/BGSoundManager.h"
#include "frontend/MenuBgSound.h"
#include "frontend/PlaySound.h"
#include "frontend/SoundManager.h"
#include "frontend/mute.h"
#include "platform/PlayerPrefs.h"
#include "tests/frontend/ServiceTestSupport.h"

namespace {

using servicetest::ServiceFixture;

// Both helpers look the pool up again at each call, so a test sees sources added or released since
// the last check.
class SoundServices : public ServiceFixture {
  protected:
    // Pool source names with their busy flags, oldest first ("AudioSource1:busy").
    static std::vector<std::string> Pool() {
        std::vector<std::string> out;
        for (const auto& s : SoundManager::Instance()->AudioSources)
            out.push_back(s->gameObject().name + (s->isPlayingClip ? ":busy" : ":idle"));
        return out;
    }
    // The index counts from zero while the names count from one: Source(0) is AudioSource1. A
    // missing index makes at() throw, which fails the test instead of reading past the pool.
    static engine::AudioSource* Source(int i) {
        return SoundManager::Instance()->AudioSources.at(static_cast<std::size_t>(i))->source();
    }
};

TEST_F(SoundServices, OverlappingEffectsGrowThePoolAndAFinishedSourceIsReused) {
    SoundManager* sm = SoundManager::Instance();
    ASSERT_NE(sm, nullptr);
    EXPECT_TRUE(sm->AudioSources.empty());
    const auto clip = Clip("tick", 0.5f);

    sm->PlayAudioClip(clip, 0.6f);
    EXPECT_EQ(Pool(), (std::vector<std::string>{"AudioSource1:busy"}));
    Seconds(0.1f);
    // Only 0.1 s of the 0.5 s clip has played, so AudioSource1 is still busy and each of these
    // calls has to add a source.
    sm->PlayAudioClip(clip, 0.6f);
    sm->PlayAudioClip(clip, 0.6f);
    EXPECT_EQ(Pool(), (std::vector<std::string>{"AudioSource1:busy", "AudioSource2:busy",
                                                "AudioSource3:busy"}));
    EXPECT_EQ(sm->voices().size(), 3u);

    Seconds(0.45f);  // the first has played its 0.5 s, the others not yet
    EXPECT_EQ(Pool(), (std::vector<std::string>{"AudioSource1:idle", "AudioSource2:busy",
                                                "AudioSource3:busy"}));
    // AudioSource1 is idle again, so the fourth play takes it and the pool stays at three.
    sm->PlayAudioClip(clip, 0.6f);
    EXPECT_EQ(Pool(), (std::vector<std::string>{"AudioSource1:busy", "AudioSource2:busy",
                                                "AudioSource3:busy"}));
    // The sources belong to the service and survive scene loads with it.
    for (const auto& s : sm->AudioSources) EXPECT_EQ(s->transform().parent(), &sm->transform());
}

// The busy flag follows game time, so a source is not handed out again while the game is paused in
// the middle of its clip.
TEST_F(SoundServices, ASourceStaysBusyForTheClipsLengthInScaledTime) {
    SoundManager* sm = SoundManager::Instance();
    sm->PlayAudioClip(Clip("long", 0.3f), 0.6f);
    engine::Time::SetTimeScale(0.f);
    Seconds(1.f);  // paused: the wait stands still
    EXPECT_EQ(Pool(), (std::vector<std::string>{"AudioSource1:busy"}));
    engine::Time::SetTimeScale(1.f);
    // 0.35 s is 21 frames at 60 per second, past the 18 frames that the 0.3 s clip needs. The
    // paused second before it counts for nothing.
    Seconds(0.35f);
    EXPECT_EQ(Pool(), (std::vector<std::string>{"AudioSource1:idle"}));
}

TEST_F(SoundServices, VolumeReachesEveryEnabledSourceAndALaterSourceStartsAtTheDefault) {
    SoundManager* sm = SoundManager::Instance();
    const auto clip = Clip("jump", 1.f);
    sm->PlayAudioClip(clip, 0.6f);
    sm->PlayAudioClip(clip, 0.6f);
    sm->AudioSources[1]->gameObject().SetActive(false);  // a disabled source hears nothing
    // SetVolume takes a percentage: 90 becomes 0.9 on the source.
    sm->SetVolume(90);
    EXPECT_FLOAT_EQ(Source(0)->volume, 0.9f);
    EXPECT_FLOAT_EQ(Source(1)->volume, 0.6f);
    sm->AudioSources[1]->gameObject().SetActive(true);
    sm->PlayAudioClip(clip, 0.6f);  // source 2 is enabled but busy: a third joins
    // Index 2 is the new third source. It starts at 0.6 and does not inherit the 0.9 set earlier.
    EXPECT_FLOAT_EQ(Source(2)->volume, 0.6f);
}

TEST_F(SoundServices, MissingClipsAndBadIndicesPlayNothing) {
    SoundManager* sm = SoundManager::Instance();
    sm->PlayAudioClip(SoundManager::Clip{}, 0.6f);
    // With one clip in the list, 0 is the only valid index. Both 5 and -1 must return before a
    // source is created, which the empty pool shows.
    sm->Clips = {Clip("a", 0.2f)};
    sm->PlayAudioClip(5);
    sm->PlayAudioClip(-1);
    EXPECT_TRUE(sm->AudioSources.empty());
    sm->PlayAudioClip(0);
    EXPECT_EQ(Pool(), (std::vector<std::string>{"AudioSource1:busy"}));
    EXPECT_FLOAT_EQ(sm->voices().at(0).params.gain, 0.6f);
}

TEST_F(SoundServices, ACustomTemplateShapesEveryLaterSource) {
    // Scene content: a source object with its recipe, so the pool can copy it.
    const engine::GameObject::Recipe recipe = [] {
        engine::GameObject* obj = engine::GameObject::Create("LoudSource");
        obj->AddComponent<engine::AudioSource>()->pitch = 1.5f;
        return obj;
    };
    engine::GameObject* templ = recipe();
    templ->setRecipe(recipe);
    SoundManager* sm = SoundManager::Instance();
    sm->PlayAudioClip(templ, Clip("c", 0.5f));
    // This call names no template, yet its source must also have pitch 1.5: the template from the
    // call before stays in force. The first clip is still busy, so a second source really is
    // built.
    sm->PlayAudioClip(Clip("d", 0.5f), 0.6f);
    ASSERT_EQ(sm->AudioSources.size(), 2u);
    EXPECT_FLOAT_EQ(Source(0)->pitch, 1.5f);
    EXPECT_FLOAT_EQ(Source(1)->pitch, 1.5f);
    EXPECT_EQ(Pool(), (std::vector<std::string>{"AudioSource1:busy", "AudioSource2:busy"}));
}

// IsMute answers from the pool, so it is false while the pool is empty even though mute1 is
// already true. Sources created afterwards start out muted.
TEST_F(SoundServices, MuteFollowsSourceZeroAndAMutedStartPlaysNoEffect) {
    platform::PlayerPrefs::SetString("isMuted", "True");
    engine::GameObject* button = engine::GameObject::Create("mute");
    button->AddComponent<engine::SpriteRenderer>();
    button->AddComponent<mute>();  // created: reads "True" and broadcasts to no source yet
    EXPECT_TRUE(mute::mute1);
    SoundManager* sm = SoundManager::Instance();
    EXPECT_FALSE(sm->IsMute());  // an empty pool
    const auto clip = Clip("e", 1.f);
    sm->PlayAudioClip(clip, 0.6f);
    EXPECT_TRUE(Source(0)->mute);
    EXPECT_TRUE(sm->IsMute());
    sm->PlayAudioClip(clip, 0.6f);
    EXPECT_TRUE(Source(1)->mute);
    // Unmuting the effects reaches both pooled sources but leaves the run music muted, as the last
    // check shows.
    sm->SetIsMute(false);
    EXPECT_FALSE(Source(0)->mute);
    EXPECT_FALSE(Source(1)->mute);
    EXPECT_TRUE(BGSoundManager::Instance()->IsMute());  // the run music was told at creation
}

// Each case sets the stored text, creates a button, presses it and compares flag, sprite,
// preference and run music. With no key and two presses the state goes unmuted, muted, unmuted and
// "False" is stored; with no press, no key is written. "TRUE" reads as muted, so one press
// unmutes.
TEST_F(SoundServices, TheMuteButtonStoresTrueOrFalseAndShowsItsSprite) {
    auto tex = std::make_shared<engine::Texture>(2, 2);
    const auto muted = engine::Sprite::Create(tex), unmuted = engine::Sprite::Create(tex);
    struct Case {
        const char* stored;  // nullptr: no key
        int presses;
        bool muted;
        const char* storedAfter;
    } const cases[] = {
        {nullptr, 0, false, nullptr},
        {nullptr, 2, false, "False"},
        {"False", 1, true, "True"},
        {"TRUE", 1, false, "False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stored ? c.stored : "absent") << " x" << c.presses);
        platform::PlayerPrefs::DeleteKey("isMuted");
        if (c.stored) platform::PlayerPrefs::SetString("isMuted", c.stored);
        engine::GameObject* obj;
        mute* button;
        {
            // The first case expects the unmuted sprite without a press, so both sprites must be
            // assigned before the button's creation step runs. The scope stays open until they
            // are.
            engine::Engine::BuildScope scope(eng_);
            obj = engine::GameObject::Create("mute");
            auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
            button = obj->AddComponent<mute>();
            button->muteTex = muted;
            button->unMuteTex = unmuted;
            (void)renderer;
        }
        for (int i = 0; i < c.presses; ++i) button->OnMouseDown();
        EXPECT_EQ(mute::mute1, c.muted);
        EXPECT_EQ(obj->GetComponent<engine::SpriteRenderer>()->sprite, c.muted ? muted : unmuted);
        if (c.storedAfter)
            EXPECT_EQ(platform::PlayerPrefs::GetString("isMuted"), c.storedAfter);
        else
            EXPECT_FALSE(platform::PlayerPrefs::HasKey("isMuted"));
        EXPECT_EQ(BGSoundManager::Instance()->IsMute(), c.muted);
        engine::Destroy(obj);
        // Lets a frame pass after Destroy before the next case creates another object with the
        // same name.
        Frames(1);
    }
}

TEST_F(SoundServices, RunMusicRestartsLoopingAtLowVolumeAndPitchLeavesTheVolume) {
    BGSoundManager* bg = BGSoundManager::Instance();
    const auto music = Clip("music", 4.f);
    bg->PlayAudioClip(music);
    bg->SetVolume(60);
    EXPECT_FLOAT_EQ(bg->source()->volume, 0.6f);
    Seconds(1.f);
    // One second into a 4 s clip the loop has not wrapped, so the position near zero after the
    // next play can only come from a restart.
    EXPECT_GT(bg->source()->time(), 0.9f);
    bg->PlayAudioClip(music);  // the same clip again: from its start at 0.2
    EXPECT_LT(bg->source()->time(), 0.05f);
    EXPECT_TRUE(bg->source()->loop);
    EXPECT_FLOAT_EQ(bg->source()->volume, 0.2f);
    bg->SetPitch(1.3f);
    EXPECT_FLOAT_EQ(bg->source()->pitch, 1.3f);
    EXPECT_FLOAT_EQ(bg->source()->volume, 0.2f);
    bg->StopPlaying();
    EXPECT_FALSE(bg->source()->isPlaying());
}

TEST_F(SoundServices, MenuMusicStartsAndStopsItsOwnSource) {
    engine::GameObject* obj = engine::GameObject::Create("MenuMusic");
    auto* source = obj->AddComponent<engine::AudioSource>();
    // Keeps the source from starting by itself, so that PlaySound is what sets it playing.
    source->playOnAwake = false;
    source->clip = Clip("menu", 2.f);
    auto* menu = obj->AddComponent<MenuBgSound>();
    menu->_msound = source;
    Frames(1);
    ASSERT_EQ(MenuBgSound::mee.get(), menu);
    MenuBgSound::mee->PlaySound();
    EXPECT_TRUE(source->isPlaying());
    MenuBgSound::mee->StopSound();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
