// The player's runner: what its contacts do.
//
// Every trigger the runner's body enters runs down one table, in a fixed order; each row matches
// the other object by name or by tag (a row may name both) and its effect says whether the rest of
// the table still applies to this contact (Flow::Next) or not (Flow::Ends). The order matters: a
// changeover trigger first moves the track and only later becomes the restore point, and a booster
// touched during a booster stops the whole match. Conditions that make a row do nothing (a coin
// touched while halted, an obstacle met mid-jump) sit inside its effect.
//
// Pickups are recycled, never destroyed: coins blink out and come back after 0.5 s, everything else
// moves 200 back along world z and travels on with its segment, to be met again when the segment
// comes round. Water-slide triggers are read while the body stays in them.
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "missions/missionsScript.h"
#include "platform/PlayerPrefs.h"
#include "progress/Counters.h"
#include "progress/GameEnums.h"
#include "race/PelkMultiManager.h"
#include "run/PickupRules.h"
#include "run/RunFx.h"
#include "run/RunHud.h"
#include "run/camera/RunCamera.h"
#include "run/runner/PlyerMStright.h"
#include "run/runner/detail/RunnerShared.h"

using namespace run::runner;
using namespace run::runner::detail;
using run::RunHud;

namespace {

void AddToCounter(std::string_view key) {
    progress::AddToStoredCount(key);
}

// Sparkles and a word popping up from the runner (looks only; nothing when the scene has none).
void ShowPickup(run::RunFx::Burst kind, const std::string& label) {
    if (run::RunFx* fx = run::RunFx::Live()) fx->Picked(kind, label);
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

// One row of the contact table: the other object's name, or its tag (either may be absent), and the
// effect.
struct PlyerMStright::ContactRow {
    const char* name;
    const char* tag;
    Flow (PlyerMStright::*effect)(engine::Collider&);
};

void PlyerMStright::OnTriggerEnter(engine::Collider& other) {
    using P = PlyerMStright;
    static const ContactRow kRows[] = {
        {"nextChanger", nullptr, &P::onChanger},
        {"SpringObject", nullptr, &P::onSpring},
        {"MyFloor", nullptr, &P::onPitFloor},
        {"SlidingPathEnd", nullptr, &P::onSlidingPathEnd},
        {nullptr, "alpha", &P::onLetter},
        {nullptr, "Coin", &P::onCoin},
        {nullptr, "Obstacle", &P::onObstacle},
        {nullptr, "TheEnd", &P::onFinish},
        {nullptr, "Magnet", &P::onMagnet},
        {nullptr, "Key", &P::onKey},
        {nullptr, "Ramp", &P::onRamp},
        {nullptr, "SlideObstacle", &P::onSlideObstacle},
        {"nextChanger", "startPoint", &P::onRestorePoint},
        {nullptr, "Booster", &P::onBooster},
        {nullptr, "CoinDoubler", &P::onCoinDoubler},
        {nullptr, "Mysterybox", &P::onMysteryBox},
        {nullptr, "Hat", &P::onItem},
        {nullptr, "Ball", &P::onItem},
        {nullptr, "Dice", &P::onItem},
        {nullptr, "Trophy", &P::onItem},
        {nullptr, "Umbrella", &P::onItem},
        {nullptr, "Star", &P::onItem},
        {nullptr, "Fruit", &P::onFruit},
        {"Swim", nullptr, &P::onSwim},
        {"SwimTrigger", nullptr, &P::onSwimTrigger},
    };
    if (deadForContacts()) return;
    // Copies: an effect may rename, retag or recycle the object it reads.
    const std::string name = other.gameObject().name;
    const std::string tag = other.tag();
    for (const ContactRow& row : kRows) {
        const bool matches = (row.name && name == row.name) || (row.tag && tag == row.tag);
        if (matches && (this->*row.effect)(other) == Flow::Ends) return;
    }
}

void PlyerMStright::OnTriggerStay(engine::Collider& other) {
    if (deadForContacts()) return;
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

void PlyerMStright::OnCollisionEnter(const engine::Collision& collision) {
    // Solid blocks named "Box005" stop a runner on foot; a booster flies through them.
    if (deadForContacts()) return;
    if (collision.gameObject && collision.gameObject->name == "Box005" && !boosterEnabled) Fall();
}

// ---------------------------------------------------------------------------------------------
// The rows, in table order

PlyerMStright::Flow PlyerMStright::onChanger(engine::Collider& other) {
    if (LoopTrackCs* builder = Track()) builder->TrackChanger();
    other.gameObject().SetActive(false);
    reactivateLater(&other.gameObject(), tuning::kChangerRearm);
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onSpring(engine::Collider&) {
    if (!isGround || boosterEnabled || IsInWaterSlide || Isjumpimg) return Flow::Next;
    Isjumpimg = true;
    if (MyRigidBody) MyRigidBody->AddForce({0, tuning::kSpringForce, 0});
    StartCoroutine(springWindow());
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onPitFloor(engine::Collider&) {
    startFallRoutine();
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onSlidingPathEnd(engine::Collider&) {
    leaveWaterSlide();
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onLetter(engine::Collider& other) {
    if (missionsScript* missions = missionsScript::mee.get()) missions->playEffect();
    ShowPickup(run::RunFx::Burst::Item, "");
    // The builder hands the letter to the mission and offers the next one.
    if (LoopTrackCs* builder = Track(); builder && missionsScript::missionsEnabled)
        builder->LetterPicked(other.gameObject());
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onCoin(engine::Collider& other) {
    if (StopRun) return Flow::Next;
    engine::GameObject& coin = other.gameObject();
    coin.SetActive(false);
    reactivateLater(&coin, tuning::kCoinComeBack);
    playCoinSound();
    addRunCoins(run::pickup::CoinGain(coinDoubler));
    if (run::RunFx* fx = run::RunFx::Live()) fx->PickedCoins(run::pickup::CoinGain(coinDoubler));
    return countForMission(coin);
}

PlyerMStright::Flow PlyerMStright::onObstacle(engine::Collider&) {
    if (boosterEnabled || shieldEnabled || Flag(anim, "Jump")) return Flow::Next;
    SilenceRunningLoop();
    PlayHudSound(RunHud::Sound::Hit);
    Fall();
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onFinish(engine::Collider&) {
    if (PelkMultiManager::MyGameState != PelkMultiManager::GameState::Playing) return Flow::Next;
    finishGameNew();
    if (PelkMultiManager* race = PelkMultiManager::mee.get()) race->FinishRace();
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onMagnet(engine::Collider& other) {
    startMagnet();
    ShowPickup(run::RunFx::Burst::PowerUp, "MAGNET");
    PushBack(other.gameObject());
    PlayHudSound(RunHud::Sound::PowerUp);
    return countForMission(other.gameObject());
}

PlyerMStright::Flow PlyerMStright::onKey(engine::Collider& other) {
    AddToCounter(GameEnums::Keys);
    ShowPickup(run::RunFx::Burst::Item, "KEY");
    PlayHudSound(RunHud::Sound::PowerUp);
    PushBack(other.gameObject());
    return countForMission(other.gameObject());
}

PlyerMStright::Flow PlyerMStright::onRamp(engine::Collider&) {
    if (run::RunCamera* cam = run::RunCamera::Live()) cam->LeaveGround();
    if (engine::Transform* b = body()) playerY = b->position().y;
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onSlideObstacle(engine::Collider&) {
    if (boosterEnabled || shieldEnabled || Flag(anim, "Roll")) return Flow::Next;
    Fall();
    PlayHudSound(RunHud::Sound::Hit);
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onRestorePoint(engine::Collider& other) {
    setNewRestorePoint(other, other.gameObject().name == "nextChanger");
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onBooster(engine::Collider& other) {
    if (boosterEnabled) return Flow::Ends;  // a booster during a booster is no contact at all
    boosterStart(other.gameObject());
    ShowPickup(run::RunFx::Burst::PowerUp, "BOOSTER");
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onCoinDoubler(engine::Collider& other) {
    PushBack(other.gameObject());
    startCoinDoubler();
    ShowPickup(run::RunFx::Burst::PowerUp, "2X COINS");
    PlayHudSound(RunHud::Sound::PowerUp);
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onMysteryBox(engine::Collider& other) {
    addRunCoins(run::pickup::kMysteryBoxCoins);
    ShowPickup(run::RunFx::Burst::PowerUp, "+" + std::to_string(run::pickup::kMysteryBoxCoins));
    PushBack(other.gameObject());
    PlayHudSound(RunHud::Sound::PowerUp);
    if (countForMission(other.gameObject()) == Flow::Ends) return Flow::Ends;
    AddToCounter(GameEnums::MysteryBoxes);
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onItem(engine::Collider& other) {
    ShowPickup(run::RunFx::Burst::Item, Upper(other.tag()));
    PushBack(other.gameObject());
    PlayHudSound(RunHud::Sound::PowerUp);
    if (countForMission(other.gameObject()) == Flow::Ends) return Flow::Ends;
    if (const auto key = run::pickup::ItemCounterKey(other.tag())) AddToCounter(*key);
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onFruit(engine::Collider& other) {
    ShowPickup(run::RunFx::Burst::Item, "FRUIT");
    PushBack(other.gameObject());
    PlayHudSound(RunHud::Sound::Fruit);
    if (countForMission(other.gameObject()) == Flow::Ends) return Flow::Ends;
    AddToCounter(GameEnums::Fruits);
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onSwim(engine::Collider& other) {
    if (Flag(anim, "Roll")) return Flow::Ends;
    if (playerTube) playerTube->SetActive(true);
    PlayerVelocity = tuning::kSwimSpeed;
    PushBack(other.gameObject());
    if (anim) anim->SetBool("Roll", true);
    if (myplayer)
        engine::Tween::MoveLocalTo(myplayer.get(), engine::Axes{.y = tuning::kSwimBodyY})
            .Time(tuning::kSwimSettleTime)
            .Ease(engine::EaseType::OutElastic)
            .Start();
    countForMission(other.gameObject());
    return Flow::Next;
}

PlyerMStright::Flow PlyerMStright::onSwimTrigger(engine::Collider& other) {
    PushBack(other.gameObject());
    // The slide segment repeats until a booster ends (its end clears the special flag).
    if (LoopTrackCs* builder = Track()) builder->isSpecialTheme = true;
    LoopTrackCs::randomTheme = tuning::kWaterSlideSegment;
    return Flow::Next;
}

// ---------------------------------------------------------------------------------------------
// Shared steps of the rows

// The death push leaves a dead runner sliding back down the track (its feet have no friction) for
// as long as the revive offer lasts. What it slides through must not count: a hazard met again
// would die a second time (restarting the offer's countdown with a second timer), and a
// changeover trigger would move the track and the restore point backwards.
bool PlyerMStright::deadForContacts() const {
    return StopRun && Flag(anim, "Dead");
}

PlyerMStright::Flow PlyerMStright::countForMission(const engine::GameObject& picked) {
    if (!missionsScript::missionsEnabled) return Flow::Ends;
    missionsScript* missions = missionsScript::mee.get();
    if (!missions) return Flow::Next;
    const auto kind =
        run::pickup::MissionItemKind(missionsScript::powerUpIndexes, missionsScript::missionNumber);
    if (!kind || *kind < 0 || static_cast<std::size_t>(*kind) >= missions->powerUps.size())
        return Flow::Next;
    const engine::GameObject* item = missions->powerUps[static_cast<std::size_t>(*kind)].get();
    if (!item || picked.tag != item->name) return Flow::Next;
    if (LoopTrackCs* builder = Track()) builder->MissionItemPicked();
    missions->CountMissionItem();
    return Flow::Next;
}

void PlyerMStright::addRunCoins(int amount) {
    if (RunHud* hud = RunHud::Live()) hud->AddRunCoins(amount);
}

void PlyerMStright::playCoinSound() {
    const int player = CsoundCount;
    CsoundCount = run::pickup::NextCoinSound(CsoundCount);
    LoopTrackCs* builder = Track();
    if (!builder || player >= static_cast<int>(builder->CoinSoundPlayer.size())) return;
    if (engine::AudioSource* source =
            builder->CoinSoundPlayer[static_cast<std::size_t>(player)].get()) {
        source->volume = tuning::kCoinVolume;
        source->Play();
    }
}

void PlyerMStright::setNewRestorePoint(engine::Collider& trigger, bool segmentTrigger) {
    engine::Transform& t = trigger.transform();
    // A changeover trigger sits in a group of its segment: the segment is its grandparent.
    engine::Transform* holder = t.parent();
    if (segmentTrigger && holder) holder = holder->parent();
    TrackDead = holder ? &holder->gameObject() : nullptr;
    playerRestore = t.position();
    if (segmentTrigger) playerRestore.z += tuning::kRestoreAhead;
    restoreIndex = RestoreIndexFromX(t.position().x, restoreIndex);
}

void PlyerMStright::reactivateLater(engine::Ref<engine::GameObject> obj, float delay) {
    StartCoroutine(reactivateRoutine(std::move(obj), delay));
}

engine::Coroutine PlyerMStright::reactivateRoutine(engine::Ref<engine::GameObject> obj,
                                                   float delay) {
    co_await engine::WaitForSeconds(delay);
    if (obj) obj->SetActive(true);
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
    Invoke("clearRollFlag", tuning::kSlideRollClear);
    IsInWaterSlide = false;
    isTiltMode = false;
    moveIt = true;
}
