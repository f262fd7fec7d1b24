/*
 * Turns a contact with ground or fluid into the runner's fall and a matching sound, after checking
 * the tag, the runner's state and whose probe this is.
 */
#include "run/trackobjects/KillObjTrigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "frontend/SoundManager.h"
#include "run/Gui_PlayArea.h"
#include "run/runner/PlyerMStright.h"

namespace {
constexpr float kEffectVolume = 0.6f;
}

// A probe without a parent, or directly under the player's runner, passes the owner check; under
// another object it is turned away only if that object carries BasePlayerForMulti.
void KillObjTrigger::OnTriggerEnter(engine::Collider& other) {
    const bool fluid = other.CompareTag("Fluid");
    if (!fluid && !other.CompareTag("Ground")) return;
    PlyerMStright* runner = PlyerMStright::playerStraight.get();
    if (!runner || runner->StopRun) return;
    // Computer runners are made from the same templates and carry a probe too: theirs must never
    // kill the player.
    if (const engine::Transform* holder = transform().parent();
        holder && holder != &runner->transform() &&
        holder->gameObject().GetComponent<BasePlayerForMulti>())
        return;

    // Fall comes before the HUD lookup, so the runner dies even when there is no HUD to supply the
    // sounds.
    runner->Fall();
    Gui_PlayArea* hud = Gui_PlayArea::gui.get();
    if (!hud) return;
    if (hud->RuunerSorce) hud->RuunerSorce->volume = 0.f;
    if (SoundManager* sm = SoundManager::Instance())
        sm->PlayAudioClip(fluid ? hud->waterSoundFail : hud->HitSound, kEffectVolume);
}
