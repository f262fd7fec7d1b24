// The menu's treadmill: two pieces scroll 0.2 a frame and leapfrog 400 apart.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "run/loopTrackMenuCs.h"

namespace {

class MenuTreadmillTest : public ::testing::Test {
  protected:
    MenuTreadmillTest() {
        a = engine::GameObject::Create("PieceA");
        b = engine::GameObject::Create("PieceB");
        a->transform().setPosition({0, 0, 0});
        b->transform().setPosition({0, 0, 200});
        runner = engine::GameObject::Create("MenuRunner");
        runner->transform().setPosition({0, 0, 7});
        menu = engine::GameObject::Create("Treadmill")->AddComponent<loopTrackMenuCs>();
        menu->Player = runner;
        menu->TrackGroup2 = {a, b};
    }
    float Z(engine::GameObject* o) const { return o->transform().position().z; }
    void Frames(int n, float dt = 1.f / 30.f) {
        for (int i = 0; i < n; ++i) eng.RunFrame(dt);
    }

    engine::Engine eng;
    engine::GameObject *a, *b, *runner;
    loopTrackMenuCs* menu;
};

TEST_F(MenuTreadmillTest, MovesPointTwoPerFrameWhateverTheFrameTime) {
    Frames(10, 1.f / 30.f);
    EXPECT_NEAR(Z(a), -2.f, 1e-4f);
    Frames(10, 1.f / 120.f);
    EXPECT_NEAR(Z(a), -4.f, 1e-4f);
    EXPECT_NEAR(Z(b), 196.f, 1e-3f);
    EXPECT_EQ(loopTrackMenuCs::PlayerDistance, 7.f);
}

TEST_F(MenuTreadmillTest, PiecesLeapfrogFourHundredApart) {
    int frames = 0;
    while (!menu->bool2 && frames < 1000) {
        Frames(1);
        ++frames;
    }
    // Piece A needs 800 steps of 0.2 to reach -160 (one more when rounding leaves it a hair
    // short); then B goes to 240 and both step once.
    EXPECT_NEAR(frames, 801, 1);
    EXPECT_NEAR(Z(b), 240.f - 0.2f, 1e-3f);
    EXPECT_LE(Z(a), -160.f);
    EXPECT_FALSE(menu->bool3);
    while (!menu->bool3 && frames < 3000) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(Z(a), 240.f - 0.2f, 1e-2f);  // then B has gone back 400 and sent A ahead
    EXPECT_NEAR(Z(a) - Z(b), 400.f, 0.5f);
}

TEST_F(MenuTreadmillTest, StandsStillWhenSwitchedOff) {
    menu->canloopTrack = false;
    Frames(10);
    EXPECT_EQ(Z(a), 0.f);
}

}  // namespace
