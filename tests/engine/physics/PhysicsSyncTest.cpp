// Taking in what game code moved: static colliders re-posed only when their shape really moved,
// ray casts that skip the sync when nothing changed, every collider of a moved object following it.
#include <array>
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::RaycastHit;

// Distances along rays from six sides toward `target` and along the four diagonals of the x-z
// plane; -1 for a miss. Rays start 20 units out, so they start outside anything tested here.
std::array<float, 10> Probe(const Vector3& target) {
    // The loop below runs to the size of the result and indexes this list with it, so both must
    // keep ten entries.
    static const Vector3 dirs[] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},  {0, -1, 0}, {0, 0, 1},
                                   {0, 0, -1}, {1, 0, 1},  {1, 0, -1}, {-1, 0, 1}, {-1, 0, -1}};
    std::array<float, 10> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Without this a diagonal such as (1, 0, 1), of length 1.41, would start 28 units out
        // instead of 20.
        const Vector3 d = glm::normalize(dirs[i]);
        RaycastHit hit;
        // The target is at the middle of the 40 unit ray, so shapes on its far side are found too.
        // A centred ball of radius 1.5 gives 18.5. As a hit distance is not negative, a hit
        // compared with a miss differs by at least 1, far beyond the tolerance used below.
        out[i] = Physics::Raycast(target - d * 20.f, d, hit, 40.f) ? hit.distance : -1.f;
    }
    return out;
}

// A named way to attach one collider to an object that has already been placed; the name is used
// in failure messages.
struct Shape {
    const char* name;
    std::function<void(GameObject&)> add;
};

// The centre is raised along the capsule's own axis, so a turn about y maps the shape onto itself,
// while a tilt swings it away.
const Shape kUprightCoin{"upright capsule centred on its axis", [](GameObject& o) {
                             auto* c = o.AddComponent<engine::CapsuleCollider>();
                             c->setIsTrigger(true);
                             c->setRadius(1.2f);
                             c->setHeight(4.f);
                             c->setCenter({0, 1.5f, 0});
                         }};
// With the centre 0.8 off the y axis, a turn about y carries the capsule round a circle, although
// its direction stays upright.
const Shape kOffAxisCapsule{"capsule centred off its axis", [](GameObject& o) {
                                auto* c = o.AddComponent<engine::CapsuleCollider>();
                                c->setCenter({0.8f, 1.f, 0});
                            }};
// Direction 2 is the z axis: a turn about z leaves the shape in place, a turn about y does not.
const Shape kLyingCapsule{"capsule along z", [](GameObject& o) {
                              auto* c = o.AddComponent<engine::CapsuleCollider>();
                              c->setDirection(2);
                              c->setHeight(5.f);
                          }};
const Shape kBall{"ball on the object",
                  [](GameObject& o) { o.AddComponent<engine::SphereCollider>()->setRadius(1.5f); }};
// The same turn that leaves a centred ball alone moves this one round a circle of radius 2.
const Shape kBallAside{"ball beside the object", [](GameObject& o) {
                           auto* s = o.AddComponent<engine::SphereCollider>();
                           s->setCenter({2, 0, 0});
                       }};
const Shape kCrate{"box", [](GameObject& o) {
                       o.AddComponent<engine::BoxCollider>()->setSize({2, 1, 3});
                   }};

// One frame's change, applied again before each of twelve steps, so changes add up. Both objects
// are passed because a collider can also be moved through its parent.
struct Move {
    const char* name;
    std::function<void(GameObject& obj, GameObject& parent)> apply;
};

const Move kSpinY{"spin about y", [](GameObject& o, GameObject&) {
                      o.transform().Rotate({0, 8.3f, 0});
                  }};
const Move kSpinZ{"spin about z", [](GameObject& o, GameObject&) {
                      o.transform().Rotate({0, 0, 20});
                  }};
// Twelve turns of 30 degrees make a full circle, so the final pose is the first one again; the
// re-pose count still shows the turns in between.
const Move kTilt{"tilt", [](GameObject& o, GameObject&) { o.transform().Rotate({30, 0, 0}); }};
// Small, but five times the tolerance of the ray comparison, so a threshold that swallowed such
// moves would show up, the more so as twelve of them add up to 0.12.
const Move kNudge{"nudge by 1 cm", [](GameObject& o, GameObject&) {
                      o.transform().Translate({0.01f, 0, 0});
                  }};
const Move kSpinAndNudge{"spin and nudge", [](GameObject& o, GameObject&) {
                             o.transform().Rotate({0, 8.3f, 0});
                             o.transform().Translate({0, 0, 0.01f});
                         }};
// The piece sits at (3, 1, 5) from its parent, 5.8 units off the parent's y axis, so each turn of
// 8.3 degrees shifts it by about 0.84 as well as spinning it.
const Move kParentTurns{"parent turns", [](GameObject&, GameObject& p) {
                            p.transform().Rotate({0, 8.3f, 0});
                        }};
// Sets the scale rather than multiplying it: the first frame changes it to 1.5 and the other
// eleven set the same value again.
const Move kRegrow{"scaled", [](GameObject& o, GameObject&) {
                       o.transform().setLocalScale({1.5f, 1.5f, 1.5f});
                   }};

// Each move of a static collider, then a physics step: whether the collider had to be re-posed,
// and in any case rays from every side find it exactly where a freshly attached one would be.
TEST_F(PhysicsTest, StaticColliderIsRePosedOnlyWhenItsShapeMoved) {
    // The last column is false just where the turn maps the shape onto itself, which needs both a
    // shape that is round about the turning axis and a centre on that axis.
    const struct {
        const Shape& shape;
        const Move& move;
        bool reposed;
    } cases[] = {
        {kUprightCoin, kSpinY, false},
        {kUprightCoin, kTilt, true},
        {kUprightCoin, kNudge, true},
        {kUprightCoin, kSpinAndNudge, true},
        {kUprightCoin, kParentTurns, true},
        {kOffAxisCapsule, kSpinY, true},
        {kLyingCapsule, kSpinZ, false},
        {kLyingCapsule, kSpinY, true},
        {kBall, kSpinY, false},
        {kBall, kTilt, false},
        {kBallAside, kSpinY, true},
        {kCrate, kSpinY, true},
    };
    // The second group re-attaches (a new scale): counted elsewhere, but rays must still agree.
    const struct {
        const Shape& shape;
        const Move& move;
    } rebuilt[] = {{kUprightCoin, kRegrow}, {kBall, kRegrow}};

    // A null reposed skips the count and leaves the ray comparison, which is how the rebuilt group
    // is run.
    const auto check = [&](const Shape& shape, const Move& move, const bool* reposed) {
        GameObject* parent = GameObject::Create("Segment");
        parent->transform().setPosition({0, 0, 1000});
        GameObject* obj = GameObject::Create("Piece");
        obj->transform().SetParent(&parent->transform(), false);
        obj->transform().setLocalPosition({3, 1, 5});
        obj->transform().setLocalEulerAngles({0, 40, 0});
        shape.add(*obj);
        Steps(1);
        // Read after the first step, so taking in the new collider is not counted, and copied, so
        // it stays fixed while the live counter goes on.
        const auto before = physics.syncStats().staticReposes;
        for (int frame = 0; frame < 12; ++frame) {
            move.apply(*obj, *parent);
            Steps(1);
        }
        const std::string what = std::string(shape.name) + ", " + move.name;
        if (reposed) {
            EXPECT_EQ(physics.syncStats().staticReposes > before, *reposed) << what;
        }

        // Taken once, after the last move, so both probes use the same rays. It is the object's
        // position, not the collider's centre; rays that miss an off-centre shape must miss it
        // both times.
        const Vector3 target = obj->transform().position();
        const auto seen = Probe(target);
        // A collider switched off and on is built afresh from its transform.
        for (auto* c : obj->GetComponents<engine::Collider>()) c->setEnabled(false);
        // The world has to see the collider gone before it comes back; with no step between, off
        // and on could pass for no change.
        Steps(1);
        for (auto* c : obj->GetComponents<engine::Collider>()) c->setEnabled(true);
        Steps(1);
        const auto fresh = Probe(target);
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], fresh[i], 2e-3f) << what << ", ray " << i;
        // The next case builds its piece at the same place, so this one has to be gone by then;
        // the step lets the destruction take effect.
        engine::Destroy(parent);
        Steps(1);
    };
    for (const auto& c : cases) check(c.shape, c.move, &c.reposed);
    for (const auto& c : rebuilt) check(c.shape, c.move, nullptr);
}

TEST_F(PhysicsTest, RayCastsSyncOnlyAfterSomethingChanged) {
    GameObject* floor = Ground(0.f);
    GameObject* coin = Box("Coin", {0, 1, 10}, {1, 1, 1}, true, "Coin");
    Runner({0, 1, 0});
    Steps(1);
    const auto& stats = physics.syncStats();
    // The counter is read after the change, so syncs made while a step runs inside it are left out
    // and just those caused by the rays are returned. Several rays with a result of 1 mean that
    // the first one synced and the rest reused its work.
    const auto syncsAfter = [&](const std::function<void()>& change, int rays) {
        if (change) change();
        const auto before = stats.querySyncs;
        for (int i = 0; i < rays; ++i) Physics::Raycast({0, 5, 10}, {0, -1, 0}, 10.f);
        return stats.querySyncs - before;
    };
    EXPECT_EQ(syncsAfter({}, 5), 1u);  // the step moved the runner: the first ray takes it in
    EXPECT_EQ(syncsAfter({}, 5), 0u);
    RaycastHit hit;

    EXPECT_EQ(syncsAfter([&] { coin->transform().Translate({0, 0, 5}); }, 3), 1u);
    ASSERT_TRUE(Physics::Raycast({0, 5, 15}, {0, -1, 0}, hit, 10.f));
    EXPECT_EQ(hit.gameObject, coin);

    EXPECT_EQ(syncsAfter([&] { coin->GetComponent<engine::Collider>()->setEnabled(false); }, 3),
              1u);
    ASSERT_TRUE(Physics::Raycast({0, 5, 15}, {0, -1, 0}, hit, 10.f));
    EXPECT_EQ(hit.gameObject, floor);

    EXPECT_EQ(syncsAfter([&] { coin->GetComponent<engine::Collider>()->setEnabled(true); }, 3), 1u);
    // An object without a collider may be created and moved without costing the next ray a sync.
    EXPECT_EQ(syncsAfter(
                  [&] {
                      GameObject::Create("Unrelated")->transform().Translate({1, 0, 0});
                  },
                  3),
              0u);
    EXPECT_EQ(syncsAfter([&] { Steps(1); }, 3), 1u);
    // Every ray counts as a query whether or not it synced. The two single ones are the direct
    // casts between the helper's batches, 27 in all.
    EXPECT_EQ(stats.queries, 5u + 5u + 3u + 1u + 3u + 1u + 3u + 3u + 3u);
}

// Every static collider of an object follows it, not only the first.
TEST_F(PhysicsTest, AllStaticCollidersOfAMovedObjectFollowIt) {
    GameObject* door = GameObject::Create("Door");
    door->AddComponent<engine::BoxCollider>()->setSize({4, 4, 1});
    auto* sensor = door->AddComponent<engine::SphereCollider>();
    sensor->setIsTrigger(true);
    // Far enough aside that the ray at x 10 cannot meet the box, which ends at x 2, so each ray
    // tests one collider.
    sensor->setCenter({10, 0, 0});
    Steps(1);
    door->transform().setPosition({0, 0, 50});
    // The pass without a step has to come first: there the rays themselves must take in the move,
    // which a step would already have done.
    for (bool stepped : {false, true}) {
        if (stepped) Steps(1);
        RaycastHit hit;
        for (const Vector3& x : {Vector3{0, 0, 0}, Vector3{10, 0, 0}}) {
            EXPECT_FALSE(Physics::Raycast(x + Vector3{0, 10, 0}, {0, -1, 0}, hit, 20.f))
                << "left behind at x " << x.x << (stepped ? ", after a step" : "");
            EXPECT_TRUE(Physics::Raycast(x + Vector3{0, 10, 50}, {0, -1, 0}, hit, 20.f))
                << "not at the new place, x " << x.x << (stepped ? ", after a step" : "");
        }
    }
}

}  // namespace
}  // namespace physics_test
