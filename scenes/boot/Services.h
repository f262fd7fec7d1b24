// Services — the long-lived services every scene relies on, created once in the game's lifetime.
//
// Built before each scene's own content (SceneManager::SetSharedContent): whatever is missing is
// created and kept alive across scene loads, whatever exists is left alone, so after any number of
// loads there is exactly one of each:
//   SoundManager, BGSoundManager      the effect pool and the run music (Part of frontend/)
//   MenuBgSound                       the menu music, on an object "MenuMusic"
//   PopupManager                      the loading overlay: a spinner over a dark board
//   admanager                         the advert bridge with the game's house adverts
#pragma once

namespace scenes {

void EnsureLongLivedServices();

}  // namespace scenes
