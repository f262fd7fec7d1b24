/*
 * Creates the objects that must outlive a scene change: sounds, menu music, loading overlay and
 * advert bridge. The entry point runs before the content of each scene, so its steps have to be
 * repeatable. Each builder here therefore looks for an existing object first, and marks a new one
 * to survive scene loads.
 */
#include "scenes/boot/Services.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "frontend/BGSoundManager.h"
#include "frontend/MenuBgSound.h"
#include "frontend/PopupManager.h"
#include "frontend/SoundManager.h"
#include "promo/admanager.h"
#include "scenes/media/MusicLoops.h"
#include "scenes/media/Pictures.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;

constexpr int kOverlayOrder = 900;  // over every page

void BuildMenuMusic() {
    // Both tests are needed: `mee` is set only when the component first runs, so until then the
    // search is what prevents a second copy.
    if (MenuBgSound::mee || engine::FindObjectOfType<MenuBgSound>()) return;
    GameObject* obj = GameObject::Create("MenuMusic");
    auto* source = obj->AddComponent<engine::AudioSource>();
    // Creating the object must not start the music; MenuBgSound is given the source instead.
    source->playOnAwake = false;
    source->clip = media::MenuMusic();
    source->loop = true;
    source->volume = 0.5f;
    // In the music mix group: the player's music volume and mute reach it (PlayerSettings).
    source->group = engine::AudioGroup::Music;
    auto* music = obj->AddComponent<MenuBgSound>();
    music->_msound = source;
    // Kept from the start: `mee` and the keep-alive follow when it first runs.
    engine::DontDestroyOnLoad(obj);
}

void BuildLoadingOverlay() {
    if (PopupManager::mee || engine::FindObjectOfType<PopupManager>()) return;
    GameObject* root = GameObject::Create("PopupManager");
    root->AddComponent<engine::Canvas>()->sortingOrder = kOverlayOrder;
    auto* manager = root->AddComponent<PopupManager>();
    // The board is made before the spinner, which has to show on top of it.
    GameObject* board = ui::Cover("blurBoard", root, {0.03f, 0.05f, 0.12f, 0.82f});
    GameObject* spinner = ui::Picture("loadingscreen", root, {0.5f, 0.5f}, {0, 0}, {150, 150},
                                      media::Picture(media::Pic::Spinner));
    GameObject* timer =
        ui::Box("timerPop", root, {0.5f, 0.5f}, {0, 0}, {420, 240}, {0.1f, 0.14f, 0.3f, 0.95f});
    // The timer box starts hidden, and the manager holds it by pointer to show it when needed.
    timer->SetActive(false);
    manager->blurBoard = board;
    manager->loadingscreen = spinner;
    manager->timerPop = timer;
    engine::DontDestroyOnLoad(root);
}

void BuildAdvertBridge() {
    if (admanager::instance || engine::FindObjectOfType<admanager>()) return;
    GameObject* obj = GameObject::Create("admanager");
    auto* bridge = obj->AddComponent<admanager>();
    using media::Pic;
    // An entry is a picture, a line of text and a colour, in that order. The counts in the texts,
    // such as nine worlds or eleven runners, are plain words and need editing by hand when the
    // game changes.
    bridge->reel = {
        {media::Picture(Pic::Coin),
         "Nine worlds to run: City, Forest, Desert, Snow and more",
         {0.12f, 0.3f, 0.62f, 1}},
        {media::Picture(Pic::Booster),
         "Grab a booster and fly over the Neon city!",
         {0.22f, 0.08f, 0.36f, 1}},
        {media::Picture(Pic::Shield),
         "A shield takes one hit for you on the Beach",
         {0.05f, 0.45f, 0.6f, 1}},
        {media::Picture(Pic::Key),
         "Keys bring you back: revive and run on in the Temple",
         {0.36f, 0.26f, 0.14f, 1}},
        {media::Picture(Pic::Star),
         "Eleven runners to unlock with the coins you collect",
         {0.6f, 0.2f, 0.42f, 1}},
    };
    engine::DontDestroyOnLoad(obj);
}

}  // namespace

void EnsureLongLivedServices() {
    // With no engine running there is nothing to create objects in, so the call does nothing.
    if (!engine::Engine::currentOrNull()) return;
    // The results are dropped on purpose: the calls are made so that both managers exist from here
    // on.
    SoundManager::Instance();
    BGSoundManager::Instance();
    BuildMenuMusic();
    BuildLoadingOverlay();
    BuildAdvertBridge();
}

}  // namespace scenes
