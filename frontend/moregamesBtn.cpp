/*
 * Hands the configured link to the platform on a press, then plays the click only if a
 * SoundManager exists.
 */
#include "frontend/moregamesBtn.h"

#include "engine/core/Log.h"
#include "frontend/MenuLinks.h"
#include "frontend/SoundManager.h"
#include "platform/Application.h"

void moregamesBtn::OnMouseDown() {
    engine::Debug::Log("more games");
    platform::Application::OpenURL(frontend::MoreGamesLink());
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioClip(BtnSound, 0.6f);
}
