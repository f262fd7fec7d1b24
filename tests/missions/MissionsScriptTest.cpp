/*
 * Drives the mission controller through a run or the level page's popup: building its table from
 * three comma lists, filling the panel's texts, counting items and letters, then storing the
 * unlock and the stars. A small table of four missions stands for the game's. Much of the state
 * under test is static, such as the mission number and the enabled switch, so tests set it before
 * creating a controller; the fixture resets it around each one. Missions count from 1 while the
 * lists are read from 0.
 */
#include "missions/missionsScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "run/LoopTrackCs.h"
#include "tests/missions/MissionsTestSupport.h"

namespace {

using engine::GameObject;
using platform::PlayerPrefs;

// Missions: 1 balls x3, 2 trophies x2, 3 the word "GO", 4 caps x4 (the last).
constexpr const char* kKinds = "1,6,5,7";
// Entries line up by position across the three lists. Mission 3 is a word, so its count is 0 and
// its length comes from the letters of "GO".
constexpr const char* kCounts = "3,2,0,4";
constexpr const char* kWords = ",,GO,";

class MissionsScriptTest : public missionstest::MissionsFixture {
  protected:
    // A run's mission panel (or the level page's popup with `levelPage`), its fields set before
    // it is created, as a scene would.
    missionsScript* Controller(bool levelPage = false, const char* kinds = kKinds) {
        GameObject* obj = GameObject::Create("MissionPanel");
        // The object stays inactive while its fields are filled in. Activating it is what builds
        // the table, so a list assigned after that point would come too late.
        obj->SetActive(false);
        auto* c = obj->AddComponent<missionsScript>();
        c->powerList = kinds;
        c->powersCount = kCounts;
        c->collectWords = kWords;
        c->isLevelSelection = levelPage;
        c->powerTxt = Text("powerTxt");
        c->countText = Text("countText");
        c->missionNumberTxt = Text("missionNumberTxt");
        c->wordTxt = Text("wordTxt");
        c->wordTxtBack = Text("wordTxtBack");
        c->blankBg = GameObject::Create("blankBg");
        obj->SetActive(true);
        return c;
    }
    static engine::TextMesh* Text(const char* name) {
        return GameObject::Create(name)->AddComponent<engine::TextMesh>("");
    }
    // A live track builder that has earned `stars` (not started: no frames run it).
    static LoopTrackCs* Track(int stars) {
        auto* track = GameObject::Create("TrackManager")->AddComponent<LoopTrackCs>();
        track->starsToGive = stars;
        return track;
    }
};

TEST_F(MissionsScriptTest, TheTableIsBuiltFromTheThreeListsWithItsSurplus) {
    missionsScript::missionsEnabled = true;
    missionsScript* c = Controller(true);
    EXPECT_TRUE(c->tableReady());
    // The text "1,6,5,7" is seven characters long, which gives four kinds and three trailing
    // zeros. Those zeros are no missions, hence the separate total of 4 below.
    EXPECT_EQ(missionsScript::powerUpIndexes, (std::vector<int>{1, 6, 5, 7, 0, 0, 0}));
    EXPECT_EQ(missionsScript::totalLEVELS, 4);  // the real entries, not the array's length
    EXPECT_EQ(c->collectWordsArray, (std::vector<std::string>{"", "", "GO", ""}));
    EXPECT_EQ(c->achievmentsNames.size(), 12u);
    EXPECT_EQ(c->currentCount, 3);
    // Nothing is stored in the fresh preferences, and that reads as mission 1 being open.
    EXPECT_EQ(missionsScript::missionsUnlocked, 1);
}

TEST_F(MissionsScriptTest, ABrokenTableSwitchesTheControllerOffWithAnError) {
    // The log has to be capturing before the controller exists, because the error is written while
    // the panel is being created, with no frame run in between.
    engine::ScopedMemoryLog log;
    missionsScript::missionsEnabled = true;
    missionsScript* c = Controller(false, "1,two,3");
    EXPECT_FALSE(c->tableReady());
    EXPECT_FALSE(c->gameObject().activeSelf());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "not a whole number"));
}

TEST_F(MissionsScriptTest, PanelTextsNameTheKindWithOrWithoutItsBlank) {
    missionsScript::missionsEnabled = true;
    struct Case {
        int mission;
        const char* power;
    };
    // The second list entry is kind 6 with count 2, so mission 2 shows "Trophies: 2". The blank
    // before " Balls" and " Caps" belongs to the kind's name and is not added by the panel.
    for (const Case& k : {Case{1, " Balls: 3"}, Case{2, "Trophies: 2"}, Case{4, " Caps: 4"}}) {
        missionsScript::missionNumber = k.mission;
        missionsScript* c = Controller(true);
        c->assignCurrentCount();
        EXPECT_EQ(c->powerTxt->text, k.power);
        EXPECT_EQ(c->countText->text, "Collect ");
        EXPECT_EQ(c->missionNumberTxt->text, "Mission " + std::to_string(k.mission));
        EXPECT_EQ(c->wordTxtBack->text, "");
    }
    missionsScript::missionNumber = 3;
    missionsScript* word = Controller(true);
    word->assignCurrentCount();
    EXPECT_EQ(word->wordTxtBack->text, "GO");
    EXPECT_EQ(word->powerTxt->text, "");
    // Letters are stored as zero-based places in the alphabet: G is 6 and O is 14.
    EXPECT_EQ(word->alphabetsIndexes, (std::vector<int>{6, 14}));
}

TEST_F(MissionsScriptTest, FinishingUnlocksOnlyFromTheHighestMission) {
    struct Case {
        int stored;  // -1: nothing stored
        int finished;
        int unlocked;
    };
    // A missing or zero value counts as mission 1 being the highest. With 5 stored, replaying
    // mission 1 leaves 5; with 2 stored, finishing mission 2 gives 3. No track is made here, so
    // finishing a mission must also work without one.
    for (const Case& k : {Case{-1, 1, 2}, Case{5, 1, 5}, Case{2, 2, 3}, Case{0, 1, 2}}) {
        SCOPED_TRACE(k.stored);
        PlayerPrefs::DeleteKey(GameEnums::missionsUnlocked);
        if (k.stored >= 0) PlayerPrefs::SetInt(GameEnums::missionsUnlocked, k.stored);
        missionsScript::missionsEnabled = true;
        missionsScript::missionNumber = k.finished;
        missionsScript* c = Controller();
        c->nextMission();
        EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::missionsUnlocked), k.unlocked);
        EXPECT_EQ(missionsScript::missionNumber, k.finished + 1);
    }
}

TEST_F(MissionsScriptTest, StoredStarsNeverGoDown) {
    missionsScript::missionsEnabled = true;
    LoopTrackCs* track = Track(3);
    missionsScript* c = Controller();
    c->nextMission();  // mission 1 with 3 stars
    EXPECT_EQ(PrefsX::GetIntArray(GameEnums::missionStars), (std::vector<int>{3}));
    track->starsToGive = 2;
    // Finishing moved the number on to 2, so it is put back to replay mission 1. The replay moves
    // it to 2 again, which is why the third call below finishes mission 2.
    missionsScript::missionNumber = 1;
    c->nextMission();  // replayed with 2
    EXPECT_EQ(PrefsX::GetIntArray(GameEnums::missionStars), (std::vector<int>{3}));
    track->starsToGive = 2;
    c->nextMission();  // mission 2, first time
    EXPECT_EQ(PrefsX::GetIntArray(GameEnums::missionStars), (std::vector<int>{3, 2}));
}

TEST_F(MissionsScriptTest, CollectingTheLastItemMovesOnWithThePopup) {
    missionsScript::missionsEnabled = true;
    Track(3);
    missionsScript* c = Controller();
    Seconds(4.f);  // the start popup has come and gone
    EXPECT_FALSE(missionsScript::missionPopShowing);
    // Mission 1 asks for three balls. The third one finishes it within the same call, so the
    // number, the new count and the popup can be checked without running a frame.
    for (int i = 0; i < 3; ++i) c->CountMissionItem();
    EXPECT_EQ(missionsScript::missionNumber, 2);
    EXPECT_EQ(c->currentCount, 2);
    EXPECT_EQ(c->powerTxt->text, "Trophies: 2");
    EXPECT_TRUE(missionsScript::missionPopShowing);
    EXPECT_TRUE(c->blankBg->activeSelf());
    // The dimmed background is still up at 3.4 s and gone by 3.7 s; the flag that holds the runner
    // is down by 4.3 s.
    Seconds(3.4f);
    EXPECT_TRUE(c->blankBg->activeSelf());
    Seconds(0.3f);
    EXPECT_FALSE(c->blankBg->activeSelf());
    Seconds(0.6f);
    EXPECT_FALSE(missionsScript::missionPopShowing);
}

TEST_F(MissionsScriptTest, AWordIsCollectedLetterByLetter) {
    missionsScript::missionsEnabled = true;
    missionsScript::missionNumber = 3;
    Track(3);
    missionsScript* c = Controller();
    EXPECT_EQ(c->currentWord(), "GO");
    c->LetterCollected('G');
    EXPECT_EQ(c->wordTxt->text, "G");
    EXPECT_EQ(missionsScript::missionNumber, 3);
    // The second letter completes "GO", which clears the spelled text and brings up mission 4's
    // item count in the same call.
    c->LetterCollected('O');
    EXPECT_EQ(missionsScript::missionNumber, 4);
    EXPECT_EQ(c->wordTxt->text, "");
    EXPECT_EQ(c->powerTxt->text, " Caps: 4");
}

TEST_F(MissionsScriptTest, TheLastMissionRepeatsInsteadOfRunningPastTheTable) {
    missionsScript::missionsEnabled = true;
    missionsScript::missionNumber = 4;
    PlayerPrefs::SetInt(GameEnums::missionsUnlocked, 4);
    missionsScript* c = Controller();
    // Mission 4 is the last of the table: the number and the stored unlock stay at 4, and the
    // count is filled up to 4 again for another round.
    c->nextMission();
    EXPECT_EQ(missionsScript::missionNumber, 4);
    EXPECT_EQ(c->currentCount, 4);
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::missionsUnlocked), 4);
}

TEST_F(MissionsScriptTest, WithMissionsOffTheRunPanelSwitchesItselfOff) {
    // The enabled switch is left as the fixture's reset made it. The panel gets a second of frames
    // to switch itself off, and it must take the background with it.
    missionsScript* c = Controller();
    Seconds(1.f);
    EXPECT_FALSE(c->gameObject().activeSelf());
    EXPECT_FALSE(missionsScript::missionPopShowing);
    EXPECT_FALSE(c->blankBg->activeSelf());
}

TEST_F(MissionsScriptTest, CloseMissionPopHidesAndShowsByScale) {
    missionsScript::missionsEnabled = true;
    missionsScript* c = Controller(true);
    c->closeMissionPop(true);
    // Hiding is done by a zero scale, so the object need not be deactivated to disappear from
    // view.
    EXPECT_EQ(c->gameObject().transform().localScale(), engine::Vector3(0, 0, 0));
    c->closeMissionPop(false);
    EXPECT_EQ(c->gameObject().transform().localScale(), engine::Vector3(1, 1, 1));
}

}  // namespace
