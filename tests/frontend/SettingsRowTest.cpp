// The settings row on the menu's panel: the sound toggle, music and effects volume, fullscreen,
// pressed by taps and by keys; each change is stored and heard at once, as a gain over what the
// game sets (a source at 0.6 or raised to 0.9 stays under the player's volume), and mute silences
// the whole mix.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/interaction/PointerPick.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "frontend/BGSoundManager.h"
#include "frontend/MenuBgSound.h"
#include "frontend/MenuPage.h"
#include "frontend/PlaySound.h"
#include "frontend/PlayerSettings.h"
#include "frontend/SoundManager.h"
#include "frontend/mute.h"
#include "promo/AdManager.h"
#include "tests/frontend/FrontendTestSupport.h"

namespace {

using frontend::PlayerSettings;
using frontend::Setting;
using frontendtest::FrontendFixture;
using platform::PlayerPrefs;

class SettingsRow : public FrontendFixture {
  protected:
    SettingsRow() {
        PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        eng.LoadSceneNow(0);
        EXPECT_TRUE(waitForScene("Menu"));
        // The launch popup had its turn: the menu's own keys are tested here, with no modal
        // popup over the page.
        if (AdManager::instance) AdManager::instance->Sessionpopupopened = true;
        seconds(2.5f);
        tap("Settings");
        seconds(1.2f);
        EXPECT_TRUE(MenuPage::showSettings);
    }
    std::string caption(const std::string& button) {
        auto* label = engine::GameObject::Find(button + "Label");
        return label ? label->GetComponent<engine::TextMesh>()->text : "";
    }
    // The level the mix gives a source's sound right now.
    static float heard(engine::AudioSource& source) {
        const auto voices = source.voices();
        return voices.empty() ? -1.f : voices.front().params.gain;
    }
    engine::AudioSystem& audio() { return *engine::AudioSystem::Find(); }
    std::shared_ptr<engine::AudioClip> tone() {
        return engine::AudioClip::FromFloat("tone", std::vector<float>(44100 * 4, 0.1f), 1, 44100);
    }
};

TEST_F(SettingsRow, VolumesStepDownWrapToFullAreStoredAndShown) {
    EXPECT_EQ(caption("MusicVol"), "MUSIC 100%");
    EXPECT_EQ(caption("SfxVol"), "EFFECTS 100%");
    const struct {
        const char* button;
        Setting setting;
    } rows[] = {{"MusicVol", Setting::Music}, {"SfxVol", Setting::Effects}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        const int expected[] = {75, 50, 25, 0, 100, 75};
        for (int want : expected) {
            tap(row.button);
            EXPECT_EQ(PlayerSettings::Volume(row.setting), want);
            EXPECT_EQ(caption(row.button).find(std::to_string(want) + "%") != std::string::npos,
                      true)
                << caption(row.button);
        }
    }
    EXPECT_EQ(PlayerPrefs::GetInt("musicVolume"), 75);
    EXPECT_EQ(PlayerPrefs::GetInt("effectsVolume"), 75);
    EXPECT_NEAR(audio().groupGain(engine::AudioGroup::Music), 0.75f, 1e-6f);
    EXPECT_NEAR(audio().groupGain(engine::AudioGroup::Effects), 0.75f, 1e-6f);
}

TEST_F(SettingsRow, ThePlayersVolumeIsAGainTheGamesOwnVolumeCallsCannotUndo) {
    PlayerPrefs::SetInt("musicVolume", 50);
    PlayerPrefs::SetInt("effectsVolume", 25);
    PlayerSettings::Apply();
    BGSoundManager* music = BGSoundManager::Instance();
    music->PlayAudioClip(tone());  // the game's music level, 0.2
    SoundManager* effects = SoundManager::Instance();
    effects->PlayAudioClip(tone(), 0.6f);
    effects->SetVolume(90);  // what a jump does
    frames(1);
    EXPECT_NEAR(heard(*music->source()), 0.2f * 0.5f, 1e-4f);
    // The jump's SetVolume(90) raises the game's level to 0.9; the player's quarter stays over it.
    ASSERT_FALSE(effects->AudioSources.empty());
    EXPECT_NEAR(heard(*effects->AudioSources.front()->source()), 0.9f * 0.25f, 1e-4f);
    music->SetVolume(60);  // the run HUD's call
    frames(1);
    EXPECT_NEAR(heard(*music->source()), 0.6f * 0.5f, 1e-4f);
}

TEST_F(SettingsRow, MuteIsStoredAndSilencesEverythingTheMenuMusicIncluded) {
    BGSoundManager* music = BGSoundManager::Instance();
    music->PlayAudioClip(tone());
    MenuBgSound* menuMusic = MenuBgSound::Current();
    ASSERT_NE(menuMusic, nullptr);
    ASSERT_TRUE(menuMusic->_msound->isPlaying());  // the menu started it
    EXPECT_EQ(menuMusic->_msound->group, engine::AudioGroup::Music);
    // The panel's sound toggle is the game's mute button, with the caption and mix after it.
    ASSERT_NE(engine::GameObject::Find("mute")->GetComponent<mute>(), nullptr);
    frames(1);
    EXPECT_NEAR(heard(*menuMusic->_msound), 0.5f, 1e-4f);
    EXPECT_EQ(caption("mute"), "SOUND ON");
    tap("mute");
    EXPECT_EQ(PlayerPrefs::GetString("isMuted"), "True");
    EXPECT_TRUE(mute::mute1);
    EXPECT_EQ(caption("mute"), "SOUND OFF");
    EXPECT_EQ(audio().groupGain(engine::AudioGroup::Music), 0.f);
    EXPECT_EQ(audio().groupGain(engine::AudioGroup::Effects), 0.f);
    frames(1);
    EXPECT_EQ(heard(*music->source()), 0.f);
    EXPECT_EQ(heard(*menuMusic->_msound), 0.f);
    EXPECT_TRUE(SoundManager::Instance()->IsMute());
    EXPECT_TRUE(BGSoundManager::Instance()->IsMute());
    tap("mute");
    EXPECT_EQ(PlayerPrefs::GetString("isMuted"), "False");
    EXPECT_FALSE(mute::mute1);
    EXPECT_EQ(audio().groupGain(engine::AudioGroup::Music), 1.f);
    frames(1);
    EXPECT_NEAR(heard(*music->source()), 0.2f, 1e-4f);
    EXPECT_NEAR(heard(*menuMusic->_msound), 0.5f, 1e-4f);
    EXPECT_FALSE(SoundManager::Instance()->IsMute());
}

TEST_F(SettingsRow, FullscreenFlipsAndIsStoredAndKeysPressTheRowToo) {
    EXPECT_EQ(caption("Fullscreen"), "FULLSCREEN OFF");
    ASSERT_TRUE(focusOn("Fullscreen"));
    key(engine::KeyCode::Return);
    EXPECT_EQ(PlayerPrefs::GetInt("fullscreen"), 1);
    EXPECT_EQ(caption("Fullscreen"), "FULLSCREEN ON");
    ASSERT_TRUE(focusOn("MusicVol"));
    key(engine::KeyCode::Return);
    EXPECT_EQ(PlayerSettings::Volume(Setting::Music), 75);
    tap("Fullscreen");
    EXPECT_EQ(PlayerPrefs::GetInt("fullscreen"), 0);
}

// The open panel: every button is the first thing a press at its middle meets (no other button,
// and none of the canvas's widgets, which step aside while the panel is open and come back after).
TEST_F(SettingsRow, EveryButtonOfTheOpenPanelIsWhereItShowsAndTheCanvasWidgetsStepAside) {
    for (const char* widget : {"ProfilePanel", "TimerPanel"}) {
        engine::GameObject* w = engine::GameObject::Find(widget);
        EXPECT_EQ(w, nullptr) << widget << " is showing over the panel";
    }
    for (const char* name :
         {"mute", "MG", "Adverts", "Follow", "MusicVol", "SfxVol", "Fullscreen", "ReducedMotion",
          "Palette", "TextSize", "KeyLeft", "KeyRight", "KeyUp", "KeyDown", "sttingClose"}) {
        SCOPED_TRACE(name);
        const engine::Vector2 at = screenPointOf(name);
        const auto hit = engine::PickAt(engine::Camera::main(), {at.x, at.y, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject->name, name);
    }
    tap("sttingClose");
    seconds(1.2f);
    EXPECT_FALSE(MenuPage::showSettings);
    for (const char* widget : {"ProfilePanel", "TimerPanel"})
        EXPECT_NE(engine::GameObject::Find(widget), nullptr) << widget << " did not come back";
}

TEST(PlayerSettingsValues, StoredValuesOutOfRangeAreClampedAndMuteReadsAnyCase) {
    platformtest::TempFolder folder;
    platform::PreferenceStore store(folder / "prefs.json");
    platform::PlayerPrefsInstaller installed(store);
    const struct {
        int stored;
        int read;
    } volumes[] = {{-40, 0}, {0, 0}, {60, 60}, {100, 100}, {250, 100}};
    for (const auto& v : volumes) {
        PlayerPrefs::SetInt("musicVolume", v.stored);
        EXPECT_EQ(PlayerSettings::Volume(Setting::Music), v.read) << v.stored;
    }
    const struct {
        const char* text;
        bool muted;
    } mutes[] = {{"True", true}, {"TRUE", true}, {"true", true}, {"False", false}, {"1", false}};
    for (const auto& m : mutes) {
        PlayerPrefs::SetString("isMuted", m.text);
        EXPECT_EQ(PlayerSettings::Muted(), m.muted) << m.text;
    }
    store.DeleteKey("isMuted");
    EXPECT_FALSE(PlayerSettings::Muted());
}

}  // namespace
