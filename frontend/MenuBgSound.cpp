/*
 * Publishes one music object through `mee` and drives its source.
 */
#include "frontend/MenuBgSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

MenuBgSound* MenuBgSound::Current() {
    if (mee) return mee.get();
    // The search needs a running engine, so without one the answer is null.
    return engine::Engine::currentOrNull() ? engine::FindObjectOfType<MenuBgSound>() : nullptr;
}

void MenuBgSound::Start() {
    mee = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void MenuBgSound::OnDestroy() {
    if (mee.get() == this) mee.reset();
}

void MenuBgSound::PlaySound() {
    // Music already playing carries on instead of restarting.
    if (_msound && !_msound->isPlaying()) _msound->Play();
}

void MenuBgSound::StopSound() {
    if (_msound) _msound->Stop();
}
