#include "frontend/MenuBgSound.h"

#include "engine/audio/AudioSource.h"

void MenuBgSound::Start() {
    mee = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void MenuBgSound::OnDestroy() {
    if (mee.get() == this) mee.reset();
}

void MenuBgSound::PlaySound() {
    if (_msound && !_msound->isPlaying()) _msound->Play();
}

void MenuBgSound::StopSound() {
    if (_msound) _msound->Stop();
}
