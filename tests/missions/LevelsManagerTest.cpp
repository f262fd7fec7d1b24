/*
 * Checks the mission level page on a small hand-built scene: where its tiles are placed, what they
 * show from stored progress, and how far the page and the button strip may scroll. The fixture
 * wires up a scroller, a limit marker, a camera and a tile template, then activates the manager,
 * and the tests let time pass before they read the tiles. Progress is read from stored
 * preferences, so a test writes them before it builds the page.
 */
#include "missions/LevelsManager.h"

#include "engine/core/GameObject.h"
#include "missions/LevelScript.h"
#include "missions/SliderControlHorizontal.h"
#include "missions/missionsScript.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "run/camera/RTCameraController.h"
#include "tests/missions/MissionsTestSupport.h"

namespace {

using engine::GameObject;

class LevelsManagerTest : public missionstest::MissionsFixture {
  protected:
    // The manager is added to an inactive object, so its tile and camera are in place before it is
    // switched on. The level count is class-level state and has to be set before that too.
    LevelsManager* Page(int levels) {
        missionsScript::totalLEVELS = levels;
        scroller = GameObject::Create("Scroller")->AddComponent<RTCameraController>();
        scroller->limitObj = GameObject::Create("Limit");
        GameObject* obj = GameObject::Create("LevelsManager");
        obj->SetActive(false);
        auto* m = obj->AddComponent<LevelsManager>();
        // Each run builds a new tile with three stars of its own, so tiles made from it do not
        // share star objects.
        const GameObject::Recipe recipe = [] {
            GameObject* t = GameObject::Create("Tile");
            auto* level = t->AddComponent<LevelScript>();
            for (int i = 0; i < 3; ++i) {
                level->starObjs[i] = GameObject::Create("Star");
                level->starObjs[i]->transform().SetParent(&t->transform(), false);
            }
            return t;
        };
        GameObject* tile = recipe();
        tile->setRecipe(recipe);
        // The template itself stays inactive.
        tile->SetActive(false);
        m->levelTile = tile;
        m->mainCAM = GameObject::Create("Cam");
        obj->SetActive(true);
        return m;
    }
    RTCameraController* scroller = nullptr;
};

TEST_F(LevelsManagerTest, TenLevelsLieTwoApartAndSetTheScrollerLimit) {
    LevelsManager* m = Page(10);
    EXPECT_TRUE(missionsScript::missionsEnabled);
    Seconds(1.1f);
    ASSERT_EQ(m->levelsArray.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const engine::Vector3 p = m->levelsArray[i]->transform().position();
        // The first tile lies at 2 and the tenth at 20, which is also where the limit marker must
        // end up; the scroller's own limit is 5 short of that.
        EXPECT_FLOAT_EQ(p.z, 2.f * (i + 1));
        // The sideways place may be any of three lanes, so the test does not fix which tile gets
        // which.
        EXPECT_TRUE(p.x == 0.f || p.x == 0.6f || p.x == -0.6f) << p.x;
    }
    EXPECT_FLOAT_EQ(scroller->Toplimit, 15.f);
    EXPECT_FLOAT_EQ(scroller->limitObj->transform().position().z, 20.f);
}

TEST_F(LevelsManagerTest, TilesShowTheStoredLocksAndStars) {
    platform::PlayerPrefs::SetInt(GameEnums::missionsUnlocked, 2);
    // Only two entries are stored for three levels, so level 3 also covers a level with no star
    // entry: it must be locked and show none.
    PrefsX::SetIntArray(GameEnums::missionStars, std::vector<int>{3, 0});
    LevelsManager* m = Page(3);
    Seconds(1.2f);
    ASSERT_EQ(m->levelsArray.size(), 3u);
    struct Case {
        int level, locked, stars;
    };
    for (const Case& c : {Case{1, 0, 3}, Case{2, 0, 0}, Case{3, 1, 0}}) {
        // Levels count from 1, the array from 0.
        LevelScript* tile = m->levelsArray[c.level - 1].get();
        EXPECT_EQ(tile->isLocked, c.locked) << c.level;
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(tile->starObjs[s]->activeSelf(), s < c.stars) << c.level << " star " << s;
    }
    EXPECT_FLOAT_EQ(m->mainCAM->transform().position().z, 2.f);  // moved to level 2
}

TEST_F(LevelsManagerTest, TheStripKeepsItsRangeAndStaysHiddenOnceHidden) {
    struct Case {
        int buttons;
        float min, max;
    };
    // Five buttons leave a range from -5 to 5.5. With two the limits coincide at 5.5, so there is
    // nothing to scroll.
    for (const Case& c : {Case{5, -5.f, 5.5f}, Case{2, 5.5f, 5.5f}}) {
        auto* strip = GameObject::Create("Strip")->AddComponent<SliderControlHorizontal>();
        strip->totalButtons = c.buttons;
        strip->createStoredLevels();
        EXPECT_TRUE(strip->itemsCreated);
        EXPECT_FLOAT_EQ(strip->minXLimit, c.min);
        EXPECT_FLOAT_EQ(strip->maxXLimit, c.max);
    }
    // Hiding is a class-wide call, so it comes after the range cases: a strip created later must
    // build no items either.
    SliderControlHorizontal::HideLive();
    auto* strip = GameObject::Create("Strip")->AddComponent<SliderControlHorizontal>();
    strip->createStoredLevels();
    EXPECT_FALSE(strip->itemsCreated);
}

}  // namespace
