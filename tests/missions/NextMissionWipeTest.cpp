// The next-mission picture's sweep made visible: the span the two sweep floats describe, and the
// shine bar the wipe shapes from them while the picture's own animation runs.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "missions/NextMissionWipe.h"
#include "missions/nxtMissionAnim.h"
#include "tests/missions/MissionsTestSupport.h"

namespace {

using engine::GameObject;
using missions::WipeSpanFor;

TEST(WipeSpan, TheTwoFloatsOpenAndCloseTheBandFromTheLeft) {
    struct Case {
        float progress, rev, from, to;
        bool empty;
    };
    const Case cases[] = {
        {0.f, 0.f, 0.f, 0.f, true},        // before the sweep
        {0.475f, 0.f, 0.f, 0.5f, false},   // halfway across
        {0.95f, 0.f, 0.f, 1.f, false},     // the whole ribbon lit
        {0.95f, 0.4f, 0.5f, 1.f, false},   // the reverse sweep clearing it from the left
        {0.95f, 0.8f, 1.f, 1.f, true},     // gone
        {0.095f, 0.8f, 0.1f, 0.1f, true},  // a stale reverse value hides a new forward sweep
        {2.f, -1.f, 0.f, 1.f, false},      // values out of range are held to the ribbon
    };
    for (const Case& c : cases) {
        const missions::WipeSpan s = WipeSpanFor(c.progress, c.rev);
        EXPECT_NEAR(s.from, c.from, 1e-4f) << c.progress << " " << c.rev;
        EXPECT_NEAR(s.to, c.to, 1e-4f) << c.progress << " " << c.rev;
        EXPECT_EQ(s.empty(), c.empty) << c.progress << " " << c.rev;
    }
}

class NextMissionWipeTest : public missionstest::MissionsFixture {
  protected:
    static constexpr float kWidth = 4.f;

    NextMissionWipeTest() {
        picture = GameObject::Create("nextMissionImg");
        picture->SetActive(false);
        GameObject* ribbon = GameObject::Create("Ribbon");
        ribbon->transform().SetParent(&picture->transform(), false);
        renderer = ribbon->AddComponent<engine::MeshRenderer>(
            engine::Mesh::Primitive(engine::PrimitiveType::Cube), engine::Material::Unlit());
        shine = GameObject::Create("Shine");
        shine->transform().SetParent(&picture->transform(), false);
        auto* sweep = picture->AddComponent<nxtMissionAnim>();
        sweep->_thisRenderer = renderer;
        auto* wipe = picture->AddComponent<missions::NextMissionWipe>();
        wipe->source = renderer;
        wipe->bar = shine;
        wipe->width = kWidth;
    }
    float LeftEdge() const {
        const engine::Transform& t = shine->transform();
        return t.localPosition().x - t.localScale().x / 2;
    }
    float RightEdge() const {
        const engine::Transform& t = shine->transform();
        return t.localPosition().x + t.localScale().x / 2;
    }

    GameObject* picture = nullptr;
    GameObject* shine = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(NextMissionWipeTest, TheBandCrossesTheRibbonAndIsGone) {
    picture->SetActive(true);
    Seconds(0.3f);
    ASSERT_TRUE(shine->activeSelf());
    EXPECT_NEAR(LeftEdge(), -kWidth / 2, 1e-3f);  // growing from the left edge
    EXPECT_GT(RightEdge(), -kWidth / 2 + 0.1f);
    EXPECT_LT(RightEdge(), kWidth / 2);
    const float early = RightEdge();
    Seconds(0.3f);
    EXPECT_GT(RightEdge(), early);

    // The picture steps at most once a frame: 95 frames forward, a second's rest, 40 back.
    Seconds(2.3f);  // the forward sweep is over and the reverse one has begun
    ASSERT_TRUE(shine->activeSelf());
    EXPECT_NEAR(RightEdge(), kWidth / 2, 1e-3f);
    EXPECT_GT(LeftEdge(), -kWidth / 2 + 0.1f);

    Seconds(1.f);
    EXPECT_FALSE(shine->activeSelf());  // cleared: the sweep rests with nothing lit
}

TEST_F(NextMissionWipeTest, AnotherShowingSweepsAgainFromTheLeft) {
    picture->SetActive(true);
    Seconds(4.f);
    ASSERT_FALSE(shine->activeSelf());
    picture->SetActive(false);
    picture->SetActive(true);
    Seconds(0.3f);
    ASSERT_TRUE(shine->activeSelf());
    EXPECT_NEAR(LeftEdge(), -kWidth / 2, 1e-3f);
    EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_ProgressRev"), 0.f);
}

}  // namespace
