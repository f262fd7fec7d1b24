// The player's runner: what its contacts do, and the power-ups they start and end.
//
// Trigger contacts are matched in a fixed order, by the other collider's object name or tag; a row
// that "ends" skips the rest of the list for that contact. The rows here are the track's own
// triggers (changeover, restore points, the end of a water slide) and the two hazards that kill
// unless jumped or rolled; pickups and the other power-ups join the same list.
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "frontend/BGSoundManager.h"
#include "frontend/SoundManager.h"
#include "run/Gui_PlayArea.h"
#include "run/LoopTrackCs.h"
#include "run/PlyerMStright.h"

namespace {

constexpr float kEffectVolume = 0.6f;
constexpr float kChangerRearm = 2.f;   // a changeover trigger counts again after this
constexpr float kRestoreAhead = 20.f;  // restore this far past a changeover trigger
constexpr float kShieldSeconds = 5.f;

bool Flag(const engine::Ref<engine::Animator>& anim, const char* name) {
    return anim && anim->GetBool(name);
}

void PlayHudEffect(const Gui_PlayArea::Clip Gui_PlayArea::*clip) {
    Gui_PlayArea* hud = Gui_PlayArea::gui.get();
    if (!hud) return;
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayAudioClip(hud->*clip, kEffectVolume);
}

}  // namespace

void PlyerMStright::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    const std::string& name = obj.name;

    if (name == "nextChanger") {
        if (LoopTrackCs* builder = LoopTrackCs::looptrackCs.get()) builder->TrackChanger();
        obj.SetActive(false);
        reactivateLater(&obj, kChangerRearm);
    }
    if (name == "SlidingPathEnd") leaveWaterSlide();
    if (other.CompareTag("Obstacle") && !boosterEnabled && !shieldEnabled && !Flag(anim, "Jump")) {
        silenceRunningLoop();
        PlayHudEffect(&Gui_PlayArea::HitSound);
        Fall();
    }
    if (other.CompareTag("SlideObstacle") && !boosterEnabled && !shieldEnabled &&
        !Flag(anim, "Roll")) {
        Fall();
        PlayHudEffect(&Gui_PlayArea::HitSound);
    }
    if (other.CompareTag("startPoint") || name == "nextChanger")
        setNewRestorePoint(other, name == "nextChanger");
}

void PlyerMStright::OnTriggerStay(engine::Collider& other) {
    const std::string& name = other.gameObject().name;
    if (name == "SlidingPath") {
        Jump();  // through the slot, so a move code and this launch do the same
    } else if (name == "SlidingPathNew") {
        enterWaterSlide();
    } else if (name == "SlidingPathNewRecheck") {
        if (!Flag(anim, "Roll") && anim) {
            setMoveFlags(false, true);
            anim->SetBool("Roll", true);
        }
    }
}

void PlyerMStright::enterWaterSlide() {
    if (anim) {
        setMoveFlags(false, true);
        anim->SetBool("Roll", true);
    }
    IsInWaterSlide = true;
    isTiltMode = true;
    moveIt = false;
}

void PlyerMStright::leaveWaterSlide() {
    if (anim)
        for (const char* flag : {"Jump", "LeftTurn", "RightTurn", "Idle", "Dead"})
            anim->SetBool(flag, false);
    Invoke("clearRollFlag", 0.2f);
    IsInWaterSlide = false;
    isTiltMode = false;
    moveIt = true;
}

void PlyerMStright::setNewRestorePoint(engine::Collider& trigger, bool segmentTrigger) {
    engine::Transform& t = trigger.transform();
    // A changeover trigger sits in a group of its segment: the segment is its grandparent.
    engine::Transform* holder = t.parent();
    if (segmentTrigger && holder) holder = holder->parent();
    TrackDead = holder ? &holder->gameObject() : nullptr;
    playerRestore = t.position();
    if (segmentTrigger) playerRestore.z += kRestoreAhead;
    restoreIndex = runner::RestoreIndexFromX(t.position().x, restoreIndex);
}

void PlyerMStright::reactivateLater(engine::Ref<engine::GameObject> obj, float delay) {
    StartCoroutine(reactivateRoutine(std::move(obj), delay));
}

engine::Coroutine PlyerMStright::reactivateRoutine(engine::Ref<engine::GameObject> obj,
                                                   float delay) {
    co_await engine::WaitForSeconds(delay);
    if (obj) obj->SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// Power-ups that the restore and its countdown end and start

void PlyerMStright::shieldEnableFun() {
    if (boosterEnabled) return;
    Gui_PlayArea* hud = Gui_PlayArea::gui.get();
    if (hud) Gui_PlayArea::SetShown(hud->shieldIcon.get(), true);
    if (MyRigidBody) MyRigidBody->setVelocity({0, 0, 0});
    shieldEnabled = true;
    Isjumpimg = false;
    if (LoopTrackCs* builder = LoopTrackCs::looptrackCs.get(); builder && builder->ShieldEffect)
        builder->ShieldEffect->SetActive(true);
    Invoke("ShieldEnd", kShieldSeconds);
    if (hud && hud->boosterBar) {
        engine::GameObject* bar = hud->boosterBar.get();
        bar->transform().setLocalScale({1, 1, 1});
        engine::Tween::ScaleTo(bar, engine::Axes{.x = 0.f})
            .Time(kShieldSeconds)
            .Ease(engine::EaseType::Linear)
            .Start();
    }
}

void PlyerMStright::ShieldEnd() {
    shieldEnabled = false;
    if (LoopTrackCs* builder = LoopTrackCs::looptrackCs.get(); builder && builder->ShieldEffect)
        builder->ShieldEffect->SetActive(false);
    if (Gui_PlayArea* hud = Gui_PlayArea::gui.get())
        Gui_PlayArea::SetShown(hud->shieldIcon.get(), false);
}

void PlyerMStright::BoosterEnd() {
    if (boosterEnabled) PlayerVelocity *= 0.5f;
    Gui_PlayArea* hud = Gui_PlayArea::gui.get();
    if (hud) Gui_PlayArea::SetShown(hud->boosterIcon.get(), false);
    LoopTrackCs* builder = LoopTrackCs::looptrackCs.get();
    if (builder) builder->isSpecialTheme = false;
    boosterEnabled = false;
    if (anim) anim->SetBool("Fly", false);
    if (BGSoundManager* bg = BGSoundManager::Instance()) bg->SetPitch(1.f);
    if (myplayer)
        engine::Tween::MoveLocalTo(myplayer.get(), engine::Axes{.y = -2.5f}).Time(0.5f).Start();
    if (boosterRocket) boosterRocket->SetActive(false);
    StartCoroutine(comeDown(0.1f));
    if (!builder) return;
    for (std::size_t i = 0; i < builder->SafeThemeRoads.size() && i < 2; ++i)
        if (auto* road = builder->SafeThemeRoads[i].get()) road->setEnabled(true);
    for (auto& coins : builder->SafeThemeCoins)
        if (coins)
            engine::Tween::MoveLocalTo(coins.get(), engine::Axes{.y = 5.f}).Time(0.5f).Start();
}
