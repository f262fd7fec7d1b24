/*
 * Keeps one obstacle in play by moving it ahead whenever the runner has left it behind; Update
 * stays idle until the FindPlayer call scheduled by Start has supplied a runner.
 */
#include "run/trackobjects/Obstacle.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "run/LoopTrackCs.h"

void Obstacle::Start() {
    Invoke("FindPlayer", kFindPlayerDelay);
}

void Obstacle::FindPlayer() {
    if (LoopTrackCs* builder = LoopTrackCs::looptrackCs.get()) player = builder->Player;
}

void Obstacle::Update() {
    if (!player) return;
    const float runnerZ = player->transform().position().z;
    if (runnerZ - kBehindLimit > transform().position().z) jumpAhead(runnerZ);
}

void Obstacle::jumpAhead(float runnerZ) {
    // The upper bound is exclusive, so the array size gives indices 0 to 2.
    RandomX = engine::Random::Range(0, static_cast<int>(coinPos.size()));
    RandomZ = engine::Random::Range(500, 1000);
    const engine::Vector3 p = transform().position();
    // For a runner at z 1000 and a RandomZ of 500, the obstacle lands at 1400.
    transform().setPosition({coinPos[RandomX], p.y, runnerZ - kBehindLimit + RandomZ});
}

void Obstacle::OnTriggerStay(engine::Collider& other) {
    float slide = 0.f;
    if (other.CompareTag("Obstacle"))
        slide = kObstacleSlide;
    else if (other.CompareTag("Wood"))
        slide = kWoodSlide;
    if (slide > 0.f) transform().Translate({0.f, 0.f, slide});
}
