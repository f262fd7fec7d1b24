/*
 * Keeps one static flag shared by all mute buttons: creation reads it from the store, a press
 * flips and stores it, and both paths end in SetMuteTexture.
 */
#include "frontend/mute.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "frontend/BGSoundManager.h"
#include "frontend/SoundManager.h"
#include "progress/BoolText.h"
#include "progress/GameEnums.h"

bool mute::LoadStored() {
    mute1 = progress::BoolText::ReadStored(GameEnums::isMuted, "false");
    return mute1;
}

void mute::Awake() {
    LoadStored();
    SetMuteTexture();
    engine::Debug::Log("SetMuteTexture ", progress::BoolText::ToText(mute1));
}

void mute::OnMouseDown() {
    mute1 = !mute1;
    progress::BoolText::WriteStored(GameEnums::isMuted, mute1);
    SetMuteTexture();
}

// Each receiver is optional, so a missing sprite renderer or sound service does not keep the flag
// from the others.
void mute::SetMuteTexture() {
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>())
        sprite->sprite = mute1 ? muteTex : unMuteTex;
    if (SoundManager* sm = SoundManager::Instance()) sm->SetIsMute(mute1);
    if (BGSoundManager* bg = BGSoundManager::Instance()) bg->SetIsMute(mute1);
}
