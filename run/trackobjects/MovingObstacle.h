// MovingObstacle — an obstacle that travels along a list of waypoints.
//
// Every frame it moves toward the target waypoint at `speed` units per second, never past it.
// From 0.1 s after start (`isstart`) it also checks, before moving, whether it has come within
// `waypointRadius` of the target; if so the target advances to the next waypoint. Past the last
// one the target wraps to waypoint 0; with `loop` false this behaviour then disables itself, after
// that frame's step toward waypoint 0, and the obstacle stays where it is.
//
// Placement: on an obstacle inside a segment (a trigger tagged "Obstacle" or "SlideObstacle"),
// with its waypoints as empty objects in the same segment so they travel with it. An empty
// waypoint list, or a missing waypoint, leaves the obstacle still.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class MovingObstacle : public engine::Behaviour {
  public:
    static constexpr float kStartDelay = 0.1f;

    std::vector<engine::Ref<engine::GameObject>> waypoints;  // scene
    float waypointRadius = 1.f;
    bool loop = false;  // scene
    float speed = 2.f;
    int targetwaypoint = 0;
    bool isstart = false;
    engine::Transform* _transform = nullptr;  // this object's transform, cached at start

    // Lets the waypoint checks begin (scheduled by Start).
    void BeginChecks();

    void Start() override;
    void Update() override;

    LR_METHODS(MovingObstacle, {"BeginChecks", &MovingObstacle::BeginChecks})

  private:
    engine::GameObject* target() const;
    void advanceIfReached(const engine::GameObject& current);
};
