// The AI runner, its sensors and the opponent runner, built from the character templates as the
// race scene builds them, on a flat road.
#include <array>

#include "engine/physics/BoxCollider.h"
#include "race/AIPlayerController.h"
#include "race/AITriggerCheck.h"
#include "race/Opponent.h"
#include "race/RaceTrack.h"
#include "race/detail/ComputerRunner.h"
#include "run/Lanes.h"
#include "scenes/run/Racers.h"
#include "tests/run/RunTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Starts each test in single-player mode with the run's collision rules. Tests about a real race
// switch isSinglePlayer off and set the game state to Playing themselves, since falls, restores
// and catch-up depend on them.
class ComputerRunner : public runtest::RunFixture {
  protected:
    ComputerRunner() {
        run::SetRunCollisionMatrix();
        MenuPage::isSinglePlayer = true;
    }

    AIPlayerController* Ai(float z = 0.f) {
        GameObject* root = scenes::run::BuildAiRacer(2, {0, 3.5f, z}, 45.f);
        return root->GetComponent<AIPlayerController>();
    }
    Opponent* Opp(float z = 0.f) {
        GameObject* root = scenes::run::BuildOpponentRacer(3, {0, 3.5f, z}, false);
        return root->GetComponent<Opponent>();
    }
    // Looks under the runner's "Sensors" child. The results are used without a check, so the name
    // must be one the template has: FrontSensor, LeftSensor or RightSensor.
    AITriggerCheck* SensorOf(AIPlayerController* ai, const char* name) {
        return ai->transform()
            .Find("Sensors")
            ->Find(name)
            ->gameObject()
            .GetComponent<AITriggerCheck>();
    }
    // Makes a tagged trigger box that the tests hand straight to OnTriggerEnter, so no physical
    // contact is needed. The default place, 500 along the track, keeps it away from the runners.
    // The position matters for start points, whose place the runner reads.
    engine::Collider& Volume(const char* tag, Vector3 at = {0, 0, 500}) {
        GameObject* v = GameObject::Create(std::string("Volume_") + tag);
        v->tag = tag;
        v->transform().setPosition(at);
        auto* box = v->AddComponent<engine::BoxCollider>();
        box->setIsTrigger(true);
        return *box;
    }
};

// A turn beyond the edge leaves the lane number alone but still sets the pose: from lane 2 a right
// turn stays at 2, from lane 1 it gives 2.
TEST_F(ComputerRunner, TurnsClampAtTheEdgeLanesAndStillPlayTheirPose) {
    struct Case {
        int lane;
        bool right;
        int expected;
        const char* flag;
    } const cases[] = {{2, true, 2, "RightTurn"},
                       {0, false, 0, "LeftTurn"},
                       {1, true, 2, "RightTurn"},
                       {1, false, 0, "LeftTurn"}};
    Road();
    AIPlayerController* ai = Ai();
    Opponent* opp = Opp(30);
    Frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lane << (c.right ? " right" : " left"));
        for (BasePlayerForMulti* r :
             {static_cast<BasePlayerForMulti*>(ai), static_cast<BasePlayerForMulti*>(opp)}) {
            r->currentIndex = c.lane;
            // Cleared because the pose lasts longer than one case. The third case would otherwise
            // find RightTurn still set by the first.
            r->anim->SetBool(c.flag, false);
            // Called through the base class pointer, so both runner types go through the same
            // virtual moves.
            c.right ? r->RightTurn() : r->LeftTurn();
            EXPECT_EQ(r->currentIndex, c.expected);
            EXPECT_TRUE(r->anim->GetBool(c.flag));
        }
    }
    Seconds(0.3f);  // the pose clears after 0.2 s
    EXPECT_FALSE(ai->anim->GetBool("RightTurn"));
}

TEST_F(ComputerRunner, WaterSlideKeepsLaneChangesButNoPosesJumpsOrRolls) {
    Road();
    AIPlayerController* ai = Ai();
    Frames(3);
    ASSERT_TRUE(ai->isGround);
    PlyerMStright* player = Runner(-40);
    Frames(1);
    // Makes sure the slide checks below run with this runner as the race's player.
    ASSERT_EQ(race::PlayerRunner(), static_cast<BasePlayerForMulti*>(player));
    PlyerMStright::IsInWaterSlide = true;
    ai->RightTurn();
    EXPECT_EQ(ai->currentIndex, 2);
    EXPECT_FALSE(ai->anim->GetBool("RightTurn"));
    ai->Jump();
    ai->Roll();
    EXPECT_FALSE(ai->anim->GetBool("Jump"));
    EXPECT_FALSE(ai->anim->GetBool("Roll"));
    PlyerMStright::IsInWaterSlide = false;
    // The same call that was refused above now works, so it was the slide that held the jump back
    // and not the runner's own state.
    ai->Jump();
    EXPECT_TRUE(ai->anim->GetBool("Jump"));
}

// Each row sets what the side sensors know and asks the front sensor for one decision. Ground on a
// side is not enough, as that side's sensor must also be free of obstacles. If the only open side
// is blocked the runner does nothing, not even jump; it jumps when neither side has ground.
TEST_F(ComputerRunner, GapDecisionFollowsTheOpenSidesAndTheirSensors) {
    struct Case {
        const char* what;
        bool left, right, rightFine, leftFine;
        int lane;  // after the decision, from lane 1; -1 = a jump, 1 = no move
    } const cases[] = {
        {"no ground either side", false, false, true, true, -1},
        {"ground right, right fine", false, true, true, true, 2},
        {"ground right only, right sensor in an obstacle", false, true, false, true, 1},
        {"ground left, left fine", true, false, true, true, 0},
        {"ground left only, left sensor in an obstacle", true, false, true, false, 1},
        {"right blocked, left open and fine", true, true, false, true, 0},
    };
    Road();
    AIPlayerController* ai = Ai();
    Frames(3);
    AITriggerCheck* front = SensorOf(ai, "FrontSensor");
    AITriggerCheck* left = SensorOf(ai, "LeftSensor");
    AITriggerCheck* right = SensorOf(ai, "RightSensor");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ai->currentIndex = 1;
        // Set by hand for each row, because the row before may have changed the lane, started a
        // jump or left the lock on, and no frames run in between to undo it.
        ai->isGround = true;
        ai->anim->SetBool("Jump", false);
        front->canPerform = true;
        left->canMoveLeft = c.left;
        right->canMoveRight = c.right;
        right->isRightTriggerFine = c.rightFine;
        left->isLeftTriggerFine = c.leftFine;
        front->CheckAll();
        EXPECT_EQ(ai->anim->GetBool("Jump"), c.lane == -1);
        // A jump keeps the runner in lane 1, so the table's -1 is turned back into 1 here.
        EXPECT_EQ(ai->currentIndex, c.lane == -1 ? 1 : c.lane);
        // Only the rows with lane 1, where nothing was done, leave the sensor free to act again.
        EXPECT_EQ(front->canPerform, c.lane == 1);  // any move locks the next for 0.2 s
        EXPECT_FALSE(front->canMoveForward);
    }
}

TEST_F(ComputerRunner, BothSidesOpenTurnEitherWayAboutEquallyOften) {
    Road();
    AIPlayerController* ai = Ai();
    Frames(3);
    AITriggerCheck* front = SensorOf(ai, "FrontSensor");
    SensorOf(ai, "LeftSensor")->canMoveLeft = true;
    SensorOf(ai, "RightSensor")->canMoveRight = true;
    int lefts = 0, rights = 0;
    for (int gap = 0; gap < 600; ++gap) {
        ai->currentIndex = 1;
        // No frames pass inside the loop, so the lock set by the last turn would never run out by
        // itself.
        front->canPerform = true;
        front->CheckAll();
        lefts += ai->currentIndex == 0;
        rights += ai->currentIndex == 2;
    }
    // The sum shows that each of the 600 gaps led to a turn. A fair choice gives about 300 each
    // way with a standard deviation of about 12, so the bound of 240 lies nearly five deviations
    // off and chance will hardly ever fail it.
    EXPECT_EQ(lefts + rights, 600);
    EXPECT_GT(lefts, 240);
    EXPECT_GT(rights, 240);
}

TEST_F(ComputerRunner, AJumpOverAGapLocksFurtherGapMovesForAFifthOfASecond) {
    Road();
    AIPlayerController* ai = Ai();
    Frames(3);
    AITriggerCheck* front = SensorOf(ai, "FrontSensor");
    SensorOf(ai, "LeftSensor")->canMoveLeft = false;
    SensorOf(ai, "RightSensor")->canMoveRight = false;
    front->CheckAll();
    EXPECT_TRUE(ai->anim->GetBool("Jump"));
    // Ground is opened on the right while the lock is on, so the lock alone can explain that no
    // turn follows.
    SensorOf(ai, "RightSensor")->canMoveRight = true;
    front->CheckAll();
    EXPECT_EQ(ai->currentIndex, 1);  // locked: no turn
    // A little longer than the lock's 0.2 s, so that a frame more or less does not matter.
    Seconds(0.25f);
    EXPECT_TRUE(front->canPerform);
    front->CheckAll();
    EXPECT_EQ(ai->currentIndex, 2);
}

TEST_F(ComputerRunner, FrontSensorJumpsAndRollsAtOnceAndSideSensorsRememberObstacles) {
    Road();
    AIPlayerController* ai = Ai();
    Frames(3);
    AITriggerCheck* front = SensorOf(ai, "FrontSensor");
    AITriggerCheck* right = SensorOf(ai, "RightSensor");
    front->canPerform = false;  // the volume moves are not subject to the lock
    front->OnTriggerEnter(Volume("Obstacle"));
    EXPECT_TRUE(ai->anim->GetBool("Jump"));
    EXPECT_FALSE(front->isForwardTriggerFine);
    front->OnTriggerEnter(Volume("SlideObstacle"));
    EXPECT_TRUE(ai->anim->GetBool("Roll"));
    // A tag that is no obstacle marks the way ahead as clear again. The side sensor does the same
    // below with a start point.
    front->OnTriggerEnter(Volume("Coin"));
    EXPECT_TRUE(front->isForwardTriggerFine);
    // A side sensor only remembers what it met, in its own flag, for the next gap decision to
    // read.
    right->OnTriggerEnter(Volume("SlideObstacle"));
    EXPECT_FALSE(right->isRightTriggerFine);
    right->OnTriggerEnter(Volume("startPoint"));
    EXPECT_TRUE(right->isRightTriggerFine);
}

TEST_F(ComputerRunner, SlideObstacleFellsOnlyARunnerThatIsNotRollingAndItRestoresAtOnce) {
    Road();
    AIPlayerController* ai = Ai(0);
    Frames(3);
    ai->OnTriggerEnter(Volume("startPoint", {12.f, 0, 0}));  // x > 5: lane 2
    const Vector3 restore = ai->playerRestore;
    // Moved 200 ahead of the start point, so a restore shows as a jump back along z.
    ai->transform().setPosition({0, 3.5f, 200});

    // The flag is set directly, as the animator's Roll value is what the hazard check depends on.
    ai->anim->SetBool("Roll", true);
    ai->OnTriggerEnter(Volume("SlideObstacle"));
    EXPECT_EQ(ai->raceFalls, 0);
    EXPECT_FLOAT_EQ(ai->transform().position().z, 200.f);

    ai->anim->SetBool("Roll", false);
    ai->OnTriggerEnter(Volume("SlideObstacle"));
    EXPECT_EQ(ai->raceFalls, 1);
    EXPECT_FALSE(ai->StopRun);  // Fall is followed at once by Restart2
    EXPECT_FLOAT_EQ(ai->transform().position().z, restore.z);
    // The lane comes from the start point, whose x was 12, and not from where the runner fell, at
    // x 0.
    EXPECT_EQ(ai->currentIndex, 2);
}

TEST_F(ComputerRunner, CatchUpPullsTheAiRunnerBehindThePlayerOnlyInARace) {
    for (const bool single : {true, false}) {
        SCOPED_TRACE(single ? "single-player" : "race");
        // Static state survives from one round to the next, so it is reset first and this round's
        // mode is set after it.
        engine::ResetAllClassState();
        MenuPage::isSinglePlayer = single;
        Road();
        PlyerMStright* player = Runner(1000);
        AIPlayerController* ai = Ai(0);
        Frames(3);
        // The AI runner starts in the middle lane, so finding it in lane 2 later shows that
        // catch-up copies the lane as well as the distance.
        player->currentIndex = 2;
        PelkMultiManager::MyGameState = PelkMultiManager::GameState::Playing;
        ai->transform().setPosition({0, 3.5f, 0});  // far behind again
        Frames(1);
        const float z = ai->transform().position().z;
        if (single) {
            // One frame of plain running from z 0 stays far below 100, so a larger value would
            // mean that catch-up had acted.
            EXPECT_LT(z, 100.f);
        } else {
            // With the player near 1000 the runner lands near 990, ten behind. The tolerance
            // covers what both run in that frame.
            EXPECT_NEAR(z, player->transform().position().z - 10.f, 1.f);
            EXPECT_EQ(ai->currentIndex, 2);
        }
        // Both runners must be gone before the next round builds its own; the frame that follows
        // carries out the destruction.
        for (auto* obj : {&player->gameObject(), &ai->gameObject()}) engine::Destroy(obj);
        Frames(1);
    }
}

// The flag of IsGroundTag chooses between an exact match and a search within the tag. "Groundwork"
// therefore counts for the opponent and not for the AI runner. The second half shows the same
// difference with both runners standing on one road.
TEST_F(ComputerRunner, GroundTestIsExactForTheAiRunnerAndASubstringForTheOpponent) {
    struct Case {
        const char* tag;
        bool ai, opponent;
    } const cases[] = {{"Ground", true, true},
                       {"MyGroundTop", false, true},
                       {"Groundwork", false, true},
                       {"Grass", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(race::detail::IsGroundTag(c.tag, false), c.ai);
        EXPECT_EQ(race::detail::IsGroundTag(c.tag, true), c.opponent);
    }
    GameObject* road = Road();
    road->tag = "MyGroundTop";
    AIPlayerController* ai = Ai();
    Opponent* opp = Opp(30);
    opp->StopRun = false;
    Frames(3);
    EXPECT_FALSE(ai->isGround);
    EXPECT_TRUE(opp->isGround);
}

TEST_F(ComputerRunner, OpponentRestoreLaneFollowsTheStartPointWithinOne) {
    struct Case {
        float x;
        int previous, lane;
    } const cases[] = {{0.5f, 0, 1}, {1.5f, 0, 2}, {-1.f, 2, 2}, {1.f, 0, 0}, {-1.5f, 2, 0}};
    Road();
    Opponent* opp = Opp();
    Frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        opp->restoreIndex = c.previous;
        opp->OnTriggerEnter(Volume("startPoint", {c.x, 0, 40}));
        EXPECT_EQ(opp->restoreIndex, c.lane);
        EXPECT_FLOAT_EQ(opp->playerRestore.x, c.x);  // the start point's own position
    }
}

TEST_F(ComputerRunner, OpponentFarFromTheHeroParksBelowTheTrackNearItRestores) {
    struct Case {
        float heroZ;
        // With the opponent at z 0, a hero 250 away makes it park and one 150 away lets it
        // restore, so the limit lies between the two.
        bool parked;
    } const cases[] = {{250.f, true}, {150.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroZ);
        engine::ResetAllClassState();
        MenuPage::isSinglePlayer = false;
        Road();
        GameObject* hero = GameObject::Create("Hero");
        hero->transform().setPosition({0, 3.5f, c.heroZ});
        LoopTrackCs::MyHeroTransform = hero;
        Opponent* opp = Opp(0);
        Frames(2);
        // The start point lies 30 behind the runner, so the two outcomes differ in z as well as in
        // height: a parked runner stays near 0, a restored one goes back to -30.
        opp->OnTriggerEnter(Volume("startPoint", {0, 0, -30}));
        PelkMultiManager::MyGameState = PelkMultiManager::GameState::Playing;
        opp->Fall();
        const Vector3 p = opp->transform().position();
        if (c.parked) {
            EXPECT_FLOAT_EQ(p.y, Opponent::kParkHeight);
            EXPECT_NEAR(p.z, 0.f, 0.5f);
        } else {
            EXPECT_NEAR(p.z, -30.f, 0.01f);
            EXPECT_FLOAT_EQ(p.y, 3.5f);
        }
        // In a running race the opponent goes on after either outcome.
        EXPECT_FALSE(opp->StopRun);
        for (auto* obj : {hero, &opp->gameObject()}) engine::Destroy(obj);
        Frames(1);
    }
}

TEST_F(ComputerRunner, OpponentWithoutAHeroRestoresOnItsStartPoint) {
    MenuPage::isSinglePlayer = false;
    Road();
    Opponent* opp = Opp(0);
    Frames(2);
    opp->OnTriggerEnter(Volume("startPoint", {0, 0, 80}));
    PelkMultiManager::MyGameState = PelkMultiManager::GameState::Playing;
    // Far from the start point at 80, so only a restore can bring it there.
    opp->transform().setPosition({0, 3.5f, 900});
    opp->Fall();
    EXPECT_NEAR(opp->transform().position().z, 80.f, 0.01f);
}

// The hazards are ignored in single-player mode, but Fall() itself still works when called
// directly, as the last part shows.
TEST_F(ComputerRunner, SinglePlayerHazardsNeverFellAnOpponent) {
    Road();
    Opponent* opp = Opp();
    opp->StopRun = false;
    Frames(2);
    for (const char* tag : {"SlideObstacle", "Obstacle"}) {
        opp->OnTriggerEnter(Volume(tag));
        EXPECT_EQ(opp->raceFalls, 0) << tag;
    }
    // And a fall outside a running race leaves it down.
    opp->Fall();
    EXPECT_TRUE(opp->StopRun);
    EXPECT_TRUE(opp->anim->GetBool("Dead"));
}

TEST_F(ComputerRunner, OpponentJumpClearsAJumpObstacle) {
    // The jump hazard's trigger: 2.2 high on the road, as the segments build it.
    MenuPage::isSinglePlayer = false;
    Road();
    Opponent* opp = Opp(0);
    Frames(2);
    PelkMultiManager::MyGameState = PelkMultiManager::GameState::Playing;
    opp->StopRun = false;
    opp->PlayerVelocity = 45.f;
    Frames(3);
    opp->Jump();
    float top = 0;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // The feet are 1 below the body's position, so the body must pass 3.2 for the feet to
        // clear 2.2. Keeping the highest value means the frame of the peak need not be known.
        top = std::max(top, opp->myplayer->transform().position().y - 1.f);
    }
    EXPECT_GT(top, 2.2f);  // the body's feet over the obstacle's top
}

TEST_F(ComputerRunner, SensorsFollowTheBodyIntoItsLane) {
    Road();
    AIPlayerController* ai = Ai();
    ai->StopRun = false;
    Frames(3);
    ai->RightTurn();
    // The lane number changes at once, but the body slides over during the following frames and
    // needs this time to arrive.
    Seconds(1.5f);
    EXPECT_NEAR(SensorOf(ai, "FrontSensor")->transform().position().x, run::kLaneX[2], 0.5f);
}

}  // namespace
