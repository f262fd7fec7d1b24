// The track builder: which segment each changeover places, where, and what else a cycle does.
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "run/TrackThemes.h"
#include "tests/run/RunTestSupport.h"

namespace {

using engine::GameObject;

// A track builder over plain segments 100 long (each with its end anchor and a power-up anchor),
// a road for the runner it creates, and nothing else.
class TrackBuilderTest : public runtest::RunFixture {
  protected:
    // Every segment's end anchor sits this far along z, so placement i lands at z = 100 * i, which
    // the tests can work out by hand.
    static constexpr float kLength = 100.f;

    // Only assembles the scene. The builder's start step waits for the first frame, so a test can
    // still set fields between this call and Frames(1).
    LoopTrackCs* Build() {
        Road();
        engine::Engine::BuildScope scope(eng_);
        GameObject* start = GameObject::Create("StartEnd");
        startArea = GameObject::Create("allStartThemes");
        builder = GameObject::Create("TrackManager")->AddComponent<LoopTrackCs>();
        // The marker stays at the origin, so the first placed segment starts at z = 0.
        builder->NextTrackPos = start;
        builder->allStartThemes = startArea;
        // Both copies get the same indices, and themes and boosterPlaces are filled in step, so
        // index i means the same segment in all four lists.
        for (LoopTrackCs::Tracks* copy : {&builder->track1, &builder->track2}) {
            for (int i = 0; i < run::track::kSegmentCount; ++i) {
                GameObject* seg = GameObject::Create("Seg" + std::to_string(i));
                GameObject* end = GameObject::Create("EndPos");
                end->transform().SetParent(&seg->transform(), false);
                end->transform().setLocalPosition({0, 0, kLength});
                GameObject* anchor = GameObject::Create("PowerUpPlace");
                anchor->transform().SetParent(&seg->transform(), false);
                seg->SetActive(false);
                copy->themes.push_back(seg);
                copy->boosterPlaces.push_back(anchor);
            }
        }
        return builder;
    }

    // Builds, starts, and fixes the run's theme list to `list`.
    LoopTrackCs* Started(int list = 0) {
        // The frame has to come before the assignment: starting draws a random list number from 0
        // to 5, which would overwrite a value set earlier.
        Build();
        Frames(1);
        builder->AllTracksRandomNum = list;
        return builder;
    }

    // (copy 1 or 2, segment index) of a placed segment.
    std::pair<int, int> Identify(GameObject* seg) const {
        // Compares by address, since both copies use the same names. An object from neither copy,
        // or null, gives {0, -1}, so a failed lookup shows up as index -1 in Place.
        for (int i = 0; i < run::track::kSegmentCount; ++i) {
            if (builder->track1.themes[i].get() == seg) return {1, i};
            if (builder->track2.themes[i].get() == seg) return {2, i};
        }
        return {0, -1};
    }

    // Crosses n changeover triggers; returns the index placed by each.
    std::vector<int> Place(int n) {
        // Two calls make one cycle, the first placing from copy 1 and the second from copy 2, so
        // from a fresh start each index appears twice in a row. No frame runs in between, so
        // changes a test sees come from the builder alone.
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            builder->TrackChanger();
            out.push_back(Identify(builder->lastTheme.get()).second);
        }
        return out;
    }

    // Both are null until Build runs.
    LoopTrackCs* builder = nullptr;
    GameObject* startArea = nullptr;
};

TEST_F(TrackBuilderTest, ListZeroGivesEachThemeFourPiecesInTurn) {
    Started(0);
    std::vector<std::pair<int, int>> placed;
    std::vector<float> zs;
    for (int i = 0; i < 12; ++i) {
        builder->TrackChanger();
        placed.push_back(Identify(builder->lastTheme.get()));
        zs.push_back(builder->lastTheme->transform().position().z);
    }
    // A theme covers two neighbouring segments, and each comes from both copies: four pieces. The
    // first theme gives segments 0 and 1, the next 2 and 3. Twelve calls are six cycles, hence
    // ComingTimes 6 below.
    const std::vector<std::pair<int, int>> expected{{1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2},
                                                    {1, 3}, {2, 3}, {1, 4}, {2, 4}, {1, 5}, {2, 5}};
    EXPECT_EQ(placed, expected);
    // Each segment starts at the end anchor of the one before it, for example the fourth at 300.
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(zs[i], kLength * i) << "placement " << i;
    EXPECT_EQ(LoopTrackCs::ComingTimes, 6);
    EXPECT_FALSE(startArea->activeSelf());  // gone once the first cycle completed
}

TEST_F(TrackBuilderTest, StartTakesTheFirstThemeOfListOneAsAnIndex) {
    Build();
    // A value that differs from the expected 2, so the check proves that starting writes the
    // field.
    LoopTrackCs::randomTheme = 11;
    Frames(1);
    EXPECT_EQ(LoopTrackCs::randomTheme, 2);
    EXPECT_GE(builder->AllTracksRandomNum, 0);
    EXPECT_LT(builder->AllTracksRandomNum, 6);
    EXPECT_EQ(builder->AllTracksDataList[3].TrackData.size(), 25u);
}

TEST_F(TrackBuilderTest, ListPositionWrapsToTheStart) {
    Started(0);
    builder->numm = 20;  // the last theme of list 0 (7)
    // Three cycles: theme 7 gives its two segments, 12 and 13, then the position returns to 0 and
    // the list's first theme gives segment 0.
    EXPECT_EQ(Place(6), (std::vector<int>{12, 12, 13, 13, 0, 0}));
    EXPECT_EQ(builder->numm, 0);
}

TEST_F(TrackBuilderTest, SecondPieceAfterFlightStepsBackFour) {
    Started(0);
    LoopTrackCs::randomTheme = 18;
    // An odd cycle count means the second piece of a theme is due. That is normally the current
    // index plus one, but 18 is the last index, so the builder goes to 18 - 4 = 14 instead.
    LoopTrackCs::ComingTimes = 1;
    builder->numm = 3;
    EXPECT_EQ(Place(4), (std::vector<int>{14, 14, 2, 2}));  // then list 0's fifth theme (2)
}

TEST_F(TrackBuilderTest, SpecialThemeRepeatsTheCurrentIndex) {
    Started(0);
    // While the flag is set the list is not consulted: three cycles in a row keep index 15.
    builder->isSpecialTheme = true;
    LoopTrackCs::randomTheme = 15;
    EXPECT_EQ(Place(6), std::vector<int>(6, 15));
}

TEST_F(TrackBuilderTest, RaceModePlacesSegmentTwoAndNeverSpeedsUp) {
    MenuPage::isSinglePlayer = false;
    Started(0);
    // Four full cycles, enough for four speed steps in a single-player run, yet playerGoingSpeed
    // stays at 0.
    EXPECT_EQ(Place(8), std::vector<int>(8, 2));
    EXPECT_EQ(builder->playerGoingSpeed, 0.f);
}

TEST_F(TrackBuilderTest, TestpathOverridesEveryPlacement) {
    Started(0);
    builder->Testpath = 6;
    // Without the override list 0 would give 0, 0, 1, 1, 2 and so on.
    EXPECT_EQ(Place(10), std::vector<int>(10, 6));
}

TEST_F(TrackBuilderTest, SpeedUpEndsAtExactlyEighty) {
    Started(0);
    PlyerMStright* runner = PlyerMStright::playerStraight.get();
    ASSERT_NE(runner, nullptr);
    ASSERT_EQ(runner->PlayerVelocity, 45.f);
    const float anim0 = runner->anim->speed;
    // Each cycle adds 2.5: 13 cycles take 45 to 45 + 32.5 = 77.5, and the fourteenth reaches 80.
    Place(2 * 13);
    EXPECT_EQ(runner->PlayerVelocity, 77.5f);
    Place(2);
    EXPECT_EQ(runner->PlayerVelocity, 80.f);
    EXPECT_EQ(builder->playerGoingSpeed, 80.f);
    Place(20);
    EXPECT_EQ(runner->PlayerVelocity, 80.f);
    // The animation speeds up with the same 14 steps, 0.005 each, and the ten cycles after
    // reaching 80 add nothing.
    EXPECT_NEAR(runner->anim->speed, anim0 + 14 * 0.005f, 1e-5f);

    // The limit is tested before the step and the sum is not clamped: 79 is below 80, so it
    // becomes 81.5.
    runner->PlayerVelocity = 79.f;  // off the 2.5 grid: one more step goes past 80
    Place(2);
    EXPECT_EQ(runner->PlayerVelocity, 81.5f);
}

TEST_F(TrackBuilderTest, FlightSegmentReplacesTheSegmentAheadAndKeepsTheAnchor) {
    Started(0);
    // Stops halfway through the second cycle, with copy 1's segment 1 the last one placed, at z =
    // 200.
    Place(3);
    GameObject* ahead = builder->lastTheme.get();
    GameObject* anchor = builder->NextTrackPos.get();
    builder->DeactivePrevTheme();
    GameObject* flight = builder->track1.themes[18].get();
    EXPECT_FALSE(ahead->activeSelf());
    EXPECT_TRUE(flight->activeSelf());
    EXPECT_EQ(flight->transform().localPosition(), ahead->transform().localPosition());
    // The flight segment takes over the place but not the anchor, so the next placement still
    // continues from the same point.
    EXPECT_EQ(builder->NextTrackPos.get(), anchor);
}

TEST_F(TrackBuilderTest, PowerUpsStayOffSpecialSegments) {
    Started(0);
    auto* missions = GameObject::Create("Missions")->AddComponent<missionsScript>();
    missionsScript::mee = missions;
    GameObject* booster = GameObject::Create("Booster");
    // The only power-up in the pool, so whenever one is placed it must be this object.
    missions->powerUps_NoMissions.push_back(booster);

    builder->Testpath = 17;
    Place(200);
    EXPECT_EQ(booster->transform().parent(), nullptr);

    builder->Testpath = 3;
    Place(40);
    ASSERT_NE(booster->transform().parent(), nullptr);
    // Power-ups go on with the second call of a cycle, so the parent is copy 2's anchor.
    EXPECT_EQ(&booster->transform().parent()->gameObject(), builder->track2.boosterPlaces[3].get());
    EXPECT_EQ(booster->transform().localPosition(), engine::Vector3(0, 0, 0));
}

TEST_F(TrackBuilderTest, MissionsBelowLevelTenCountEveryEligibleCycleAndPlaceNothing) {
    Started(0);
    auto* missions = GameObject::Create("Missions")->AddComponent<missionsScript>();
    missionsScript::mee = missions;
    GameObject* booster = GameObject::Create("Booster");
    missions->powerUps_NoMissions.push_back(booster);
    missionsScript::missionsEnabled = true;
    missionsScript::missionNumber = 5;
    missionsScript::powerUpIndexes = {1, 1, 1, 1, 1};  // balls
    GameObject* ball = GameObject::Create("Ball");
    ball->tag = "Ball";
    // The ball hangs on copy 2 only, because the second call of a cycle is the one that looks for
    // mission objects.
    ball->transform().SetParent(&builder->track2.themes[4]->transform(), false);

    // A segment without a ball offers nothing to miss.
    builder->Testpath = 3;
    Place(2 * 20);
    EXPECT_EQ(builder->timesMissionObjsShowing, 0);

    builder->Testpath = 4;
    // 100 cycles with a three in five chance give about 60 offers; the bounds of 40 and 80 leave
    // wide room for the draw.
    Place(2 * 100);
    // Three in five second calls pass the draw, and each counts at once below level 10.
    EXPECT_GT(builder->timesMissionObjsShowing, 40);
    EXPECT_LT(builder->timesMissionObjsShowing, 80);
    EXPECT_EQ(builder->starsToGive, 2);  // offers were made, none collected
    EXPECT_EQ(booster->transform().parent(), nullptr);
    // Reports one pick for each offer, so that picks equal offers and the rating rises from 2 to
    // 3.
    for (int i = 0; i < builder->timesMissionObjsShowing; ++i) builder->MissionItemPicked();
    EXPECT_EQ(builder->starsToGive, 3);  // every offer collected
}

TEST_F(TrackBuilderTest, StartCreatesTheChosenCharacterAtTheStartMarker) {
    characterSelTween::charSelected = "Player3";
    GameObject* marker = GameObject::Create("PlayerStartPos");
    marker->transform().setPosition({0, 3.5f, -20});
    GameObject* shield = GameObject::Create("ShieldEffect");
    Build();
    // Must be set before the first frame, because starting is what attaches the shield to the
    // character, hides it and scales it.
    builder->ShieldEffect = shield;
    Frames(1);
    GameObject* runner = LoopTrackCs::playerObj.get();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->name, "Player");
    EXPECT_EQ(runner->recipe() != nullptr, true);
    EXPECT_TRUE(runner->GetComponent<PlyerMStright>()->enabled());
    // The tolerance covers movement within the first frame: at speed 45 a runner covers 0.75 in
    // 1/60 s.
    EXPECT_NEAR(runner->transform().position().z, -20.f, 1.f);
    ASSERT_TRUE(LoopTrackCs::Aj);
    EXPECT_TRUE(LoopTrackCs::Aj->transform().IsChildOf(runner->transform()));
    EXPECT_EQ(shield->transform().parent(), &LoopTrackCs::Aj->transform());
    EXPECT_FALSE(shield->activeSelf());
    EXPECT_EQ(shield->transform().localScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(builder->PlayerChild.get(), runner->GetComponent<PlyerMStright>()->myplayer.get());
}

TEST_F(TrackBuilderTest, UnknownCharacterFallsBackToPlayerOne) {
    // Opened before the builder starts, so that it catches the warning written during that frame.
    engine::ScopedMemoryLog log;
    characterSelTween::charSelected = "Player99";
    Started(0);
    EXPECT_TRUE(LoopTrackCs::playerObj);
    // The field is rewritten to the character really loaded, while the warning names the one asked
    // for.
    EXPECT_EQ(builder->ChartoLoad, "Player1");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Player99"));
}

TEST(TrackThemes, ChooseSegmentOnAnEmptyListKeepsTheIndex) {
    // Needs no engine or fixture. With no list entry to read, the current index 7 comes back as it
    // was and the position stays at 0.
    const run::track::SegmentChoice c = run::track::ChooseSegment(7, 2, 0, {});
    EXPECT_EQ(c.randomTheme, 7);
    EXPECT_EQ(c.numm, 0);
}

}  // namespace
