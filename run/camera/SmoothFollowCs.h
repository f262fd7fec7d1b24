// SmoothFollowCs — the run scene's camera, and the counter of the run's distance (the score).
//
// While the race state is Playing it follows the player's runner from behind and above: it eases
// toward a point `height` up and `distance` behind the body, holds itself a little below that
// point, and closes in and reacts four times faster in the air and during a booster. When the
// runner halts (dead or counting down) it drops, the first time, to a fixed view 8 high and 10 back
// — unless the runner has passed a ramp (`runOnGround` cleared by the ramp contact), where the
// camera stays put. When the race is Finished (or in the ranking page) it glides to the podium view
// `EndCamPos`.
//
// The distance: single-player, runner z × 0.25 rounded half to even (z = 10 shows 2, z = 14 shows
// 4); race mode, `startPoint` + z / 10, shown one frame late. The class-level `distanceTraveled`
// outlives the run scene; the result page reads it. `mee` is the live camera (the runner tweens
// `_mcam` on a restore, the race manager places racers on `rankspos`). The runner reaches the
// camera only through run::RunCamera (run/camera/RunCamera.h), which this class implements.
#pragma once

#include <vector>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "run/camera/RunCamera.h"

class SmoothFollowCs : public run::RunCamera {
  public:
    static inline engine::Ref<SmoothFollowCs> mee;
    // The run's distance, read by the HUD and the result page.
    static inline int distanceTraveled = 0;
    static void ResetClassState() {
        mee.reset();
        distanceTraveled = 0;
    }
    LR_CLASS_STATE(SmoothFollowCs);

    engine::Ref<engine::GameObject> target;       // what is followed; the runner's body when unset
    float distance = 14.43f;                      // how far behind the target the follow point lies
    float height = 5.f;                           // how far above the target it lies
    float damping = 7.f;                          // follow rate
    bool runOnGround = true;                      // no ramp passed yet: decides the death view
    bool runOnballs = false;                      // an opponent last met a "ramp2"; not read
    bool failed = false;                          // the death view has been set
    engine::Vector3 requiredPos{0, 0, 0};         // position computed this frame
    float startPoint = 0;                         // race-mode distance origin (camera z at start)
    float distanceTravelledFloat = 0;             // distance this frame
    float distanceTravelledTemp = 0;              // distance last frame
    engine::Ref<engine::GameObject> dropsEffect;  // particles that play while the runner is dead
    engine::Ref<engine::GameObject> EndCamPos;    // podium view pose
    engine::Ref<engine::GameObject> magnetIcon;   // moved above the runner by magnetised coins
    engine::Ref<engine::GameObject> endParticle;  // hidden at start
    engine::Ref<engine::GameObject> _mcam;        // the camera object a restore tweens
    std::vector<engine::Ref<engine::GameObject>> rankspos;  // podium places, rank r at r - 1

    // --- run::RunCamera ---
    void GlideTo(const engine::Vector3& view, float seconds) override;
    void LeaveGround() override;
    void ParkMagnetIcon() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void followRunner(float dt);
    void updateDistance();
    void holdDeathView();
    void glideToEnd(float dt);
    void setDropsPlaying(bool playing);
    void showDistance();
};
