/*
 * Checks the rotation convention, parent and child transforms, and scripted input. The math test
 * fixes the axis directions and the order of the angles, which the hierarchy test then relies on
 * for its hand-worked positions. The script test follows text through InputScript into a running
 * engine and out to a behaviour that polls Input every frame. The last test uses the parser alone
 * and looks at what it rejects.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(EngineMath, EulerIsLeftHandedZThenXThenY) {
    // Yaw 90 turns forward to the right; pitch 90 turns forward to down; roll 90 turns right to up.
    ExpectNear(Euler(0, 90, 0) * Vec3::forward, Vec3::right);
    ExpectNear(Euler(90, 0, 0) * Vec3::forward, Vec3::down);
    ExpectNear(Euler(0, 0, 90) * Vec3::right, Vec3::up);
    // Order: roll applied first, yaw last.
    const Quaternion q = Euler(30, 60, 45);
    // In a quaternion product the rightmost factor acts first, so this reads roll, pitch, yaw from
    // right to left.
    const Quaternion manual =
        AngleAxis(60, Vec3::up) * AngleAxis(30, Vec3::right) * AngleAxis(45, Vec3::forward);
    ExpectNear(q * Vec3::forward, manual * Vec3::forward);
    // Angles are not unique: {150, 0, 0} is the same orientation as {30, 180, 180}. So the round
    // trip compares where forward and up end, which together fix a rotation, and not the angles
    // themselves.
    for (Vector3 e : {Vector3{30, 60, 45}, Vector3{150, 0, 0}, Vector3{10, 200, 300}}) {
        const Vector3 back = EulerAngles(Euler(e));
        ExpectNear(Euler(back) * Vec3::forward, Euler(e) * Vec3::forward);
        ExpectNear(Euler(back) * Vec3::up, Euler(e) * Vec3::up);
    }
}

TEST(EngineTransform, HierarchyComposesAndKeepsWorldPoseOnReparent) {
    Engine e;
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c");
    p->transform().setPosition({10, 0, 0});
    p->transform().setEulerAngles({0, 90, 0});
    p->transform().setLocalScale({2, 2, 2});
    // With local values kept, the child takes on the parent's turn and scale instead of cancelling
    // them.
    c->transform().SetParent(&p->transform(), false);
    c->transform().setLocalPosition({0, 0, 1});
    // {0, 0, 1} doubled is {0, 0, 2}, the yaw of 90 turns that to {2, 0, 0}, and the parent's
    // position makes it {12, 0, 0}.
    ExpectNear(c->transform().position(), {12, 0, 0});
    ExpectNear(p->transform().TransformPoint({0, 1, 1}), {12, 2, 0});
    ExpectNear(p->transform().InverseTransformPoint({12, 2, 0}), {0, 1, 1});

    c->transform().SetParent(nullptr, true);
    ExpectNear(c->transform().position(), {12, 0, 0});
    ExpectNear(c->transform().forward(), Vec3::right);
    EXPECT_EQ(p->transform().childCount(), 0);
}

TEST(EngineTransform, ChangesMarkTheSubtree) {
    Engine e;
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c");
    c->transform().SetParent(&p->transform());
    // Cleared after parenting, so only the move below can set the child's flag.
    p->transform().hasChanged = c->transform().hasChanged = false;
    p->transform().setPosition({0, 0, 100});
    EXPECT_TRUE(c->transform().hasChanged);
}

TEST(EngineInput, ScriptDeliversByFrameAndSwipesPlayAsDrags) {
    // Declared before the engine so that it outlives the behaviour that writes to it.
    std::vector<std::string> seen;
    Engine e;
    auto script = std::make_unique<InputScript>();
    std::string err;
    ASSERT_TRUE(
        script->Parse("# demo\n2 swipe right\n5 key press Space\n7 pointer down 10 20\n", err))
        << err;
    e.SetInputScript(std::move(script));
    struct Watch : Behaviour {
        std::vector<std::string>* seen;
        void Update() override {
            const auto f = std::to_string(Time::frameCount());
            if (Input::GetMouseButtonDown(0))
                seen->push_back(f + " down " + std::to_string(int(Input::mousePosition().x)));
            if (Input::GetMouseButtonUp(0))
                seen->push_back(f + " up " + std::to_string(int(Input::mousePosition().x)));
            if (Input::GetKeyDown(KeyCode::Space)) seen->push_back(f + " space");
        }
    };
    // The pointer has no default, so it must be set before the first frame runs Update.
    GameObject::Create("w")->AddComponent<Watch>()->seen = &seen;
    for (int i = 0; i < 10; ++i) e.RunFrame(1 / 60.f);
    // 1280 x 720 headless screen: the drag starts at the centre and reaches a quarter of 720 right.
    EXPECT_EQ(seen, (std::vector<std::string>{"2 down 640", "4 up 820", "5 space", "7 down 10"}));
}

TEST(EngineInput, BadScriptLinesAreReportedWithTheirNumber) {
    InputScript s;
    std::string err;
    // The first line is valid, so the reported 2 shows that lines are counted from one.
    EXPECT_FALSE(s.Parse("1 swipe left\n2 jump\n", err));
    EXPECT_EQ(err, "line 2: unknown event 'jump'");
    EXPECT_FALSE(s.Parse("x swipe left\n", err));
    EXPECT_FALSE(s.Parse("3 key press Nokey\n", err));
    EXPECT_TRUE(s.Parse("\n  # only comments\n", err));
}
