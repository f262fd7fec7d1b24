// Opponent — a character standing for another racer: it runs, keeps its lane, falls and restarts,
// and makes exactly the moves addressed to it by move code (PelkMultiManager::controllOpponents).
// It has no sensors and decides nothing; a ghost of the player's best race is one (race/Ghost*).
//
// Every character template carries one, disabled; the run scenes enable it on the characters that
// stand for other racers and never on the player's.
//
// Built like the AI runner (AIPlayerController), with its own numbers and differences:
//   - moves: hop 20000 (none under booster), jump 32000, no water-slide test, the turn pose always;
//   - ground: the body's ray hits a collider whose tag contains "Ground";
//   - falls below -6; a fall restarts it only in a running race (otherwise it stays down);
//   - restart: 200 or more from the hero (the track builder's MyHeroTransform) it is parked at
//     height -10 below the track and keeps falling and parking until it is within 200; nearer it
//     reappears on its last start point, in the lane of that point's x (> 1 right, < -1 left,
//     between the middle). While the hero is absent it restores on the last start point.
//   - contacts: "Obstacle" and "SlideObstacle" (unless rolling) fell it only in a race; "ramp" and
//     "ramp2" tell the camera; no reaction to the finish line (the race manager stops it).
#pragma once

#include <array>
#include <memory>

#include "engine/core/ClassState.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "race/BasePlayerForMulti.h"

namespace engine {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

class Opponent : public BasePlayerForMulti {
  public:
    static inline bool boosterEnabled = false;  // never raised
    static void ResetClassState() { boosterEnabled = false; }
    LR_CLASS_STATE(Opponent);

    static constexpr float kHopForce = 20000.f;
    static constexpr float kJumpForce = 32000.f;
    static constexpr float kFallHeight = -6.f;
    static constexpr float kParkDistance = 200.f;
    static constexpr float kParkHeight = -10.f;
    static constexpr float kSinglePlayerSpeed = 60.f;
    static constexpr float kRestoreLaneBound = 1.f;

    std::array<float, 3> myPlayerPos{};  // x of lanes 0, 1, 2 (set on the object)
    engine::Ref<engine::GameObject> opponentArrow;
    bool isGround = false;
    float PlayerVelocity = 250.f;
    bool moveIt = true;
    bool feltDown = false;
    engine::Vector3 fallPos{0, 0, 0};
    engine::Vector3 playerRestore{0, 0, 0};
    engine::Vector3 playerRestore2{0, 0, 0};
    int restoreIndex = 0;
    float playerY = 0;
    engine::Vector3 tempVec{0, 0, 0};
    // Declared for the scenes; no behaviour reads them.
    int safeTheme = 18;
    float maxJumpHeight = 10, groundHeight = 0, jumpSpeed = 7, fallSpeed = 12;
    engine::Vector3 groundPos{0, 0, 0};
    bool inputJump = false;
    // The root's height after a restore on a start point (the scene sets its stand height).
    float restoreHeight = 1.f;

    void RightTurn() override;
    void LeftTurn() override;
    void Jump() override;
    void Roll() override;
    void Fall();
    void Restart2();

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
    engine::Rigidbody* rigidBody();
    bool fallPending_ = false;
};
