// Build — small helpers the run scene's builders assemble their content with.
//
//     Palette p;  auto road = p.Lit({0.3f, 0.3f, 0.32f});
//     GameObject* box = Shape(Cube, "Barrier", parent, {0, 1.1f, 60}, {9, 2.2f, 1.2f}, road);
//     AddBox(box, /*trigger=*/true)->gameObject().tag = "Obstacle";
//
// Positions are local to `parent` (world when it is null). Shapes are the engine's primitives
// scaled to the given size (cube 1, sphere diameter 1, capsule and cylinder 2 high and 1 wide).
//
// The physics layers the shapes go on are the run's own (run/Layers.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace scenes::run {

using MaterialPtr = std::shared_ptr<engine::Material>;

MaterialPtr Lit(engine::Color c);
MaterialPtr Unlit(engine::Color c);
// A colour that carries meaning (a pickup, a hazard): lit, in the player's palette (the
// colour-blind-safe one when chosen, see frontend/Accessibility.h).
MaterialPtr Signal(engine::Color c);
// The same, by what the part tells: a pickup, or a hazard (frontend::Accessibility::RoleColour).
MaterialPtr Pickup(engine::Color c);
MaterialPtr Hazard(engine::Color c);
MaterialPtr Glass(engine::Color c);  // lit and see-through (alpha below 1)

engine::GameObject* Empty(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 localPos = {0, 0, 0});
engine::GameObject* Shape(engine::PrimitiveType type, const std::string& name,
                          engine::GameObject* parent, engine::Vector3 localPos,
                          engine::Vector3 size, const MaterialPtr& material);
// A cube shape turned by Euler angles.
engine::GameObject* Block(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 localPos, engine::Vector3 size, const MaterialPtr& mat,
                          engine::Vector3 euler = {0, 0, 0});
// A box collider filling the object's unit cube (its scale gives the size) or of a given size.
engine::BoxCollider* AddBox(engine::GameObject* obj, bool trigger);
engine::BoxCollider* AddBox(engine::GameObject* obj, bool trigger, engine::Vector3 center,
                            engine::Vector3 size);

// A small deterministic random source for laying out content (the same seed, the same track).
struct Rng {
    std::uint32_t state;
    explicit Rng(std::uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float Range(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(Next() % 10000u) / 9999.f;
    }
    int RangeInt(int lo, int hiExclusive) {
        return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hiExclusive - lo));
    }
};

// A body that feels static colliders without moving by itself: gravity off, everything frozen.
engine::Rigidbody* AddFrozenBody(engine::GameObject* obj);

// An invisible trigger box with a name and tag; `center` offsets the box from the object.
engine::GameObject* TriggerBox(const std::string& name, const std::string& tag,
                               engine::GameObject* parent, engine::Vector3 localPos,
                               engine::Vector3 size, engine::Vector3 center = {0, 0, 0});

}  // namespace scenes::run
