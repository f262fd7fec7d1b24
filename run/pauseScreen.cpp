/*
 * Mutes the effect pool while the screen is enabled and carries out its named buttons, undoing the
 * pause as needed before the run goes on or a scene loads.
 */
#include "run/pauseScreen.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "frontend/BGSoundManager.h"
#include "frontend/SoundManager.h"
#include "frontend/mute.h"
#include "promo/admanager.h"
#include "run/Gui_PlayArea.h"

void pauseScreen::Start() {
    levelName = engine::SceneManager::GetActiveScene().name;
}

void pauseScreen::OnEnable() {
    if (SoundManager* sm = SoundManager::Instance()) sm->SetIsMute(true);
}

void pauseScreen::OnDisable() {
    if (SoundManager* sm = SoundManager::Instance()) sm->SetIsMute(mute::mute1);
}

void pauseScreen::OnButton(const std::string& name) {
    // "reset" and "closebutton" clear this flag, so a second press in the same pause does nothing.
    if (!Gui_PlayArea::gamePause) return;
    if (name == "reset") {
        engine::Time::SetTimeScale(1.f);
        Gui_PlayArea::gamePause = false;
        // Comes before the screen is hidden, because hiding it runs OnDisable, which hands
        // mute::mute1 to the effect pool.
        mute::LoadStored();
        gameObject().SetActive(false);
        engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
        if (admanager* bridge = admanager::Instance()) bridge->ShowGenericVideoAd();
    } else if (name == "home") {
        engine::Time::SetTimeScale(1.f);
        engine::SceneManager::LoadScene("Menu");
    } else if (name == "closebutton") {
        engine::Time::SetTimeScale(1.f);
        Gui_PlayArea::gamePause = false;
        mute::LoadStored();
        gameObject().SetActive(false);
        Gui_PlayArea* hud = Gui_PlayArea::gui.get();
        if (BGSoundManager* bg = BGSoundManager::Instance(); bg && hud)
            bg->PlayAudioClip(hud->GameBgSound);
    }
}
