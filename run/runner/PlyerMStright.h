// PlyerMStright — the player's runner in a run scene.
//
// The runner is two objects: the runner object (this behaviour, a rigid body and the solid
// collider), which moves forward along world z at `PlayerVelocity`, and the body `myplayer`, a
// child holding the character model and the runner's trigger collider, whose world x eases between
// the lanes `myPlayerPos`. The camera follows the body.
//
// Every frame (unless the game is paused or the runner is halted by `StopRun`): ease the body
// toward its lane, read the touch swipe (one move per touch; `minimumDrag` pixels needed), cast the
// ground ray, force the forward velocity onto the rigid body and steepen the world gravity toward
// -80. Moves come in through the base class's slots (RightTurn, LeftTurn, Jump, Roll) so a move
// code and a swipe do the same thing.
//
// Dying (Fall) halts the runner and hands over to the HUD's revive offer; Restart2 puts it back at
// the last restore point (set by the "startPoint" and "nextChanger" triggers) and, in
// single-player, counts "Wait", "3", "2", "1", "GO" before it runs again with a short shield.
//
// Contacts: every trigger the runner's body enters is matched against one ordered table, by the
// other object's name or tag — the track's changeover and restore triggers, pickups (coins, keys,
// mission items, the mystery box), power-ups, hazards, springs, ramps, water and the race finish.
// A row may end the match for that contact. Pickups move 200 back along world z (coins blink out
// for 0.5 s instead) and, in the missions mode, count for the current mission. A solid "Box005"
// kills unless a booster is on. A dead runner has no contacts (it slides back over what it passed).
//
// Power-ups: the booster (12 s flight at double speed without gravity over the flight segment),
// the magnet (8 s), the coin doubler (10 s) and the revive shield (5 s). Each pickup starts its own
// timer; the first to run out ends the power-up. A restore ends shield and booster at once. Missing
// HUD icons, bars, sounds or track pieces are skipped quietly.
//
// The class is written in run/runner/, one file per concern:
//   PlyerMStright.cpp   start, death, restore and the restart countdown, mission popups
//   Motion.cpp          the frame: lane easing, touch and tilt input, ground ray, the moves
//   Contacts.cpp        the contact table and its rows
//   PowerUps.cpp        booster, shield, magnet and coin doubler
//   Tuning.h            the numbers, named, with their units
//   RunnerRules.h       the pure rules (swipes, gravity ramp, lane easing, restore lanes)
// The runner reaches the HUD only through run::RunHud (run/RunHud.h) and the camera only through
// run::RunCamera; the track builder reaches the runner only through run::TrackRunner.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ClassState.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "race/BasePlayerForMulti.h"
#include "run/Lanes.h"
#include "run/runner/RunnerRules.h"
#include "run/runner/TrackRunner.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

class PlyerMStright : public BasePlayerForMulti, public run::TrackRunner {
  public:
    // --- Class-level state ---
    static inline engine::Ref<PlyerMStright> playerStraight;  // the player's runner
    static inline bool boosterEnabled = false;
    static inline bool shieldEnabled = false;
    static inline bool magnetEnabled = false;
    static inline bool IsInWaterSlide = false;
    static inline int inuputNumber = 0;      // last input code, 1..4
    static inline float storedVelocity = 0;  // speed saved while a mission popup shows
    static inline bool gototry = false;      // set by the HUD before it leaves for the result page
    static void ResetClassState() {
        playerStraight.reset();
        boosterEnabled = false;
        shieldEnabled = false;
        magnetEnabled = false;
        IsInWaterSlide = false;
        inuputNumber = 0;
        storedVelocity = 0;
        gototry = false;
    }
    LR_CLASS_STATE(PlyerMStright);

    // --- Motion ---
    float PlayerVelocity = 45;
    std::array<float, 3> myPlayerPos = run::kLaneX;  // lane x positions (template)
    engine::Ref<engine::Rigidbody> MyRigidBody;
    bool isGround = false;
    bool Isjumpimg = false;
    bool moveIt = true;
    bool isTiltMode = false;
    float turning = 0;
    bool once = false;

    // --- Touch input ---
    float minimumDrag = 0;
    bool canPlayerMove = false;
    engine::Vector2 currentPos{0, 0};
    float XX = 0, YY = 0, tempx = 0, tempy = 0;
    bool IsgameStarted = true;
    std::array<std::uint8_t, 1> mPosPacket{};  // one-byte move packet of the last swipe

    // --- Death and restore ---
    engine::Vector3 playerRestore{0, 0, 0};
    int restoreIndex = 0;
    engine::Ref<engine::GameObject> TrackDead;
    bool justRestarted = false;
    float storedAnimSpeed = 1;

    // --- Power-ups (contacts) ---
    int safeTheme = 18;     // the flight segment a booster switches the track to
    int boosterDelay = 12;  // booster seconds
    bool coinDoubler = false;
    float playerY = 0;    // the body's height when the runner last entered a ramp
    int CsoundCount = 0;  // the coin sound player that plays next, 0..14
    engine::Ref<engine::GameObject> playerTube;  // swim ring, shown in water (template)

    // --- Template-set objects and sounds ---
    engine::Ref<engine::GameObject> playerArrow;  // race-mode marker above the runner
    engine::Ref<engine::AudioSource> ownAudio;    // the runner's own audio source
    std::shared_ptr<engine::AudioClip> jumpClip, slideClip, rightLeftSlide;

    // --- Moves (base slots) ---
    void RightTurn() override;
    void LeftTurn() override;
    void Jump() override;
    void Roll() override;

    // --- Life of a run ---
    void Fall();
    void Restart2();
    void setPlayerSafePosition();
    void storeVelocityAndStop();
    float GetStoredVelocity();

    // --- Power-ups ---
    void BoosterEnd();
    void ShieldEnd();
    void shieldEnableFun();

    // --- Timed routines ---
    engine::Coroutine comeDown(float delay);
    engine::Coroutine laneComeDown(float delay);
    engine::Coroutine fallRoutine();
    engine::Coroutine restartCountDown();
    void startRunning();
    void clearRollFlag();

    // --- Engine calls ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // The restore point is a world position: it moves with the world.
    void OnWorldShifted(const engine::Vector3& delta) override { playerRestore -= delta; }
    void OnTriggerStay(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    const engine::MethodTable& methodTable() const override;

    // --- run::TrackRunner (the track builder's view) ---
    float ForwardSpeed() const override { return PlayerVelocity; }
    void SpeedUp(float speedStep, float animSpeedStep) override;
    void ShowRaceMarker() override;

    // The animator bool names this runner drives.
    static constexpr const char* kMoveFlags[] = {"Jump", "LeftTurn", "RightTurn", "Roll", "Dead"};

  private:
    // --- The contact table (Contacts.cpp) ---
    enum class Flow { Next, Ends };  // Ends: the rest of the table is skipped for this contact
    struct ContactRow;
    Flow onChanger(engine::Collider& other);
    Flow onSpring(engine::Collider& other);
    Flow onPitFloor(engine::Collider& other);
    Flow onSlidingPathEnd(engine::Collider& other);
    Flow onLetter(engine::Collider& other);
    Flow onCoin(engine::Collider& other);
    Flow onObstacle(engine::Collider& other);
    Flow onFinish(engine::Collider& other);
    Flow onMagnet(engine::Collider& other);
    Flow onKey(engine::Collider& other);
    Flow onRamp(engine::Collider& other);
    Flow onSlideObstacle(engine::Collider& other);
    Flow onRestorePoint(engine::Collider& other);
    Flow onBooster(engine::Collider& other);
    Flow onCoinDoubler(engine::Collider& other);
    Flow onMysteryBox(engine::Collider& other);
    Flow onItem(engine::Collider& other);
    Flow onFruit(engine::Collider& other);
    Flow onSwim(engine::Collider& other);
    Flow onSwimTrigger(engine::Collider& other);
    // The missions mode decides whether a pickup row ends: off, it ends; on, the pickup counts.
    Flow countForMission(const engine::GameObject& picked);
    bool deadForContacts() const;
    void addRunCoins(int amount);
    void playCoinSound();
    void setNewRestorePoint(engine::Collider& trigger, bool segmentTrigger);
    void reactivateLater(engine::Ref<engine::GameObject> obj, float delay);
    engine::Coroutine reactivateRoutine(engine::Ref<engine::GameObject> obj, float delay);
    void enterWaterSlide();
    void leaveWaterSlide();

    // --- Power-ups (PowerUps.cpp) ---
    void boosterStart(engine::GameObject& booster);
    void startMagnet();
    void startCoinDoubler();
    engine::Coroutine magnetTimer();
    engine::Coroutine coinDoublerTimer();
    engine::Coroutine springWindow();

    // --- The frame and the moves (Motion.cpp) ---
    void easeTowardLane(float dt);
    void settleHalted(float dt);
    // The running magnet and coin-doubler timers (0: none), so a new pick-up restarts its own.
    engine::CoroutineId magnetTimer_ = 0, doublerTimer_ = 0;
    void steerByTilt(float dt);
    // Returns false when the frame must end here (a mission popup freezes the runner).
    bool readTouch();
    void performSwipe(run::runner::Swipe swipe);
    bool tutorialAccepts(run::runner::Swipe swipe);
    void checkGround();
    void applyMotion();
    void changeLane(int step, const char* flag);

    // --- Death and restore (PlyerMStright.cpp) ---
    void placeAtRestorePoint(const engine::Vector3& rootPosition, bool idle);
    void startFallRoutine();

    // --- Shared (PlyerMStright.cpp) ---
    void setMoveFlags(bool value, bool includeIdle);
    engine::Transform* body() const;

    bool falling_ = false;  // the fall routine is under way (started once per fall)
};
