/*
 * Walks the object along its waypoints: target resolves the current index to an object,
 * advanceIfReached moves the index on, and Update then steps toward whatever the index names.
 */
#include "run/trackobjects/MovingObstacle.h"

#include "engine/core/Time.h"

void MovingObstacle::Start() {
    _transform = &transform();
    targetwaypoint = 0;
    Invoke("BeginChecks", kStartDelay);
}

void MovingObstacle::BeginChecks() {
    isstart = true;
}

engine::GameObject* MovingObstacle::target() const {
    // The range check covers an empty list as well as an index set from outside, since the field
    // is public.
    if (targetwaypoint < 0 || targetwaypoint >= static_cast<int>(waypoints.size())) return nullptr;
    return waypoints[static_cast<std::size_t>(targetwaypoint)].get();
}

void MovingObstacle::Update() {
    if (!_transform) return;
    engine::GameObject* current = target();
    if (!current) return;
    if (isstart) advanceIfReached(*current);
    // Looked up again because advanceIfReached may have changed the index, and the new waypoint
    // can be missing even though the old one was there.
    engine::GameObject* next = target();
    if (!next) return;
    const float step = speed * engine::Time::deltaTime();
    _transform->setPosition(
        engine::MoveTowards(_transform->position(), next->transform().position(), step));
}

void MovingObstacle::advanceIfReached(const engine::GameObject& current) {
    const float gap = engine::Distance(_transform->position(), current.transform().position());
    if (gap > waypointRadius) return;
    ++targetwaypoint;
    // With three waypoints, reaching index 2 makes it 3, which falls through to the wrap.
    if (targetwaypoint < static_cast<int>(waypoints.size())) return;
    targetwaypoint = 0;
    // The step toward waypoint 0 below still happens in this frame.
    if (!loop) setEnabled(false);
}
