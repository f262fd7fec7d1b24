// Obstacle — a roaming obstacle that keeps jumping ahead of the runner.
//
// One second after start it takes the track builder's runner (`LoopTrackCs::Player`) as `player`.
// From then on, every frame, once the obstacle lies more than 100 units behind the runner it is
// moved ahead: to a random lane x of `coinPos` (10, 0 or -10), the same y, and a random distance of
// 400 to 899 units past the runner (runner z - 100 + `RandomZ`, `RandomZ` in 500..999). Wherever it
// lands, while it overlaps a collider tagged "Obstacle" it slides 30 units further along z, and 40
// for one tagged "Wood", once per physics step, until it is clear.
//
// Placement: a root object of the run scene (not inside a segment), placed ahead of the start,
// with a trigger collider tagged "Obstacle" (so the runner's contacts treat it as a jump hazard)
// and a Rigidbody with gravity off and all position and rotation frozen: the body lets it feel the
// static hazards, and a dynamic body jumps to its new place instead of being swept along the way
// (a kinematic one would touch the runner on every relocation).
#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class Obstacle : public engine::Behaviour {
  public:
    static constexpr float kFindPlayerDelay = 1.f;
    static constexpr float kBehindLimit = 100.f;
    static constexpr float kObstacleSlide = 30.f;
    static constexpr float kWoodSlide = 40.f;

    std::array<float, 3> coinPos{10.f, 0.f, -10.f};  // lane x positions
    engine::Ref<engine::GameObject> player;
    int RandomX = 0;
    int RandomZ = 0;

    // Takes the track builder's runner (scheduled by Start).
    void FindPlayer();

    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;

    LR_METHODS(Obstacle, {"FindPlayer", &Obstacle::FindPlayer})

  private:
    void jumpAhead(float runnerZ);
};
