// AIPlayerController — a computer-driven runner on the player's track.
//
// It runs forward at its own `PlayerVelocity`, keeps its body on its lane, hops over lane changes,
// jumps and rolls when its sensors (AITriggerCheck, three objects two levels below this root) tell
// it to, dies on obstacles and comes back at once on the last start point it passed. In a race
// (multiplayer mode) it waits halted for the start countdown and is pulled up 10 behind the player
// whenever it falls more than 70 behind; in single-player it runs from the start and is never
// pulled up.
//
//     auto* ai = root->AddComponent<AIPlayerController>();
//     ai->myplayer = body; ai->anim = animator; ai->myPlayerPos = run::kLaneX;
//     ai->PlayerVelocity = 47;            // a new runner has 250
//
// Moves (the base slots; the front sensor and move codes call them):
//   RightTurn / LeftTurn   a hop of 15000 when on the ground, lane +-1 clamped to 0..2, the turn
//                          pose unless the player is in a water slide
//   Jump                   on the ground, no booster, no water slide: 32000 up and the jump pose
//   Roll                   no booster, no water slide: the roll pose on the ground, 30000 down in
//                          the air
// Contacts of its own collider (in this order): "Obstacle" falls (no booster); "TheEnd" while the
// race plays finishes it and reports its finish to the race manager; "camNormalTrigger" brings the
// camera back to its ground view after 1.5 s; "Ramp" tells the camera; "SlideObstacle" falls
// unless rolling; "startPoint" is the new restore point. A solid "Box005" falls.
//
// A fall never leaves it dead: Fall() ends with Restart2() at the last start point, in the lane of
// that start point's x (> 5 right, < -5 left, between the middle). One second after it starts it
// stops colliding with the player's runner (IgnoreColsWithPlayer, race/RunnerLayers.h).
#pragma once

#include <array>
#include <memory>

#include "engine/core/ClassState.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "race/BasePlayerForMulti.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

class AIPlayerController : public BasePlayerForMulti {
  public:
    // --- Class-level state ---
    static inline engine::Ref<AIPlayerController> mee;  // the live AI runner (the sensors test it)
    static inline engine::Ref<AIPlayerController> playerStraight;  // set at start; not read
    static inline bool boosterEnabled = false;                     // never raised
    static inline bool magnetEnabled = false, gototry = false, runningfirst = false;
    static inline float inuputNumber = 0;
    static void ResetClassState() {
        mee.reset();
        playerStraight.reset();
        boosterEnabled = false;
        magnetEnabled = false;
        gototry = false;
        runningfirst = false;
        inuputNumber = 0;
    }
    LR_CLASS_STATE(AIPlayerController);

    // --- Tuning (forces in the engine's default force mode) ---
    static constexpr float kHopForce = 15000.f;
    static constexpr float kJumpForce = 32000.f;
    static constexpr float kFallHeight = -4.f;  // the root below this with no ground: a fall
    static constexpr float kCatchUpBehind = 70.f;
    static constexpr float kCatchUpPlace = 10.f;
    static constexpr float kIgnorePlayerDelay = 1.f;
    static constexpr float kRestoreLaneBound = 5.f;

    // --- Fields ---
    std::array<float, 3> myPlayerPos{};  // x of lanes 0, 1, 2 (set on the object)
    engine::Ref<engine::GameObject> playerArrow;
    bool isGround = false;
    float PlayerVelocity = 250.f;
    bool moveIt = true;
    bool once = false;
    bool feltDown = false;
    engine::Vector3 fallPos{0, 0, 0};
    engine::Vector3 playerRestore{0, 0, 0};
    engine::Vector3 playerRestore2{0, 0, 0};
    int restoreIndex = 0;
    float playerY = 0;
    std::shared_ptr<engine::AudioClip> fallClip;
    engine::Ref<engine::AudioSource> ownAudio;
    // The root's height after a restart. The runner's root stands this high over the road of the
    // scene it runs in (the scene sets it; 1 for a runner whose feet are 1 below its root).
    float restoreHeight = 1.f;

    // --- Moves ---
    void RightTurn() override;
    void LeftTurn() override;
    void Jump() override;
    void Roll() override;

    void Fall();
    void Restart2();
    void IgnoreColsWithPlayer();

    engine::Coroutine comeDown(float delay);
    engine::Coroutine SlideDown(float time);
    engine::Coroutine FallDown();
    engine::Coroutine getCameraDown();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    const engine::MethodTable& methodTable() const override;

  private:
    void turn(int step, const char* flag);
    void catchUp();
    engine::Rigidbody* rigidBody();
    bool fallPending_ = false;
};
