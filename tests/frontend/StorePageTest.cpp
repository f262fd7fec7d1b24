// The coin store: the offers' payouts and once-only flags, and both scroll behaviours.
#include "engine/core/Transform.h"
#include "frontend/StoreDrag.h"
#include "frontend/store_tweener.h"
#include "progress/GameEnums.h"
#include "tests/frontend/FrontendTestSupport.h"

namespace {

using frontendtest::FrontendFixture;
using platform::PlayerPrefs;

class StorePage : public FrontendFixture {
  protected:
    // Loads the store directly, without the menu, and runs two frames before a test touches it.
    // Stored values that the page should find at its start are set before this call.
    void open() {
        eng.LoadSceneNow("StorePage");
        frames(2);
    }
    int coins() const { return PlayerPrefs::GetInt(GameEnums::Coins); }
};

TEST_F(StorePage, FirstRunCreatesTheFlags) {
    open();
    for (const char* key : {"totalCharsUnlocked", "ShareDone", "ShareDone2"}) {
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        // The fallback of -1 tells a missing key from a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
    }
}

TEST_F(StorePage, RecommendThreeTimesAddsSixThousand) {
    PlayerPrefs::SetInt(GameEnums::Coins, 5);
    open();
    // Each tap adds 2000 to the balance already there: 5 + 3 * 2000 = 6005. Unlike the share
    // offers, this one pays again each time.
    for (int i = 0; i < 3; ++i) tap("Recommend");
    EXPECT_EQ(coins(), 6005);
}

TEST_F(StorePage, ShareTwiceWithinTwoSecondsPaysOnceAndInvitePaysFiveThousandOnce) {
    open();
    tap("Share");
    seconds(0.5f);
    // This press falls while the first payout is still pending. If it started its own, that would
    // land about 2.5 s in, before the check at about 3.5 s, and the balance would read 4000.
    tap("Share");
    seconds(1.f);
    EXPECT_EQ(coins(), 0) << "paid two seconds after the press";
    seconds(2.f);
    EXPECT_EQ(coins(), 2000);
    EXPECT_EQ(PlayerPrefs::GetInt("ShareDone"), 1);
    tap("invite");
    // Both presses come before any payout, so the second meets a flag not yet paid for. One
    // payment gives 2000 + 5000 = 7000; two would give 12000.
    tap("invite");
    seconds(2.5f);
    EXPECT_EQ(coins(), 7000);
    EXPECT_EQ(PlayerPrefs::GetInt("ShareDone2"), 1);
}

TEST_F(StorePage, LeavingWithinTwoSecondsCancelsTheSharePayout) {
    open();
    tap("Share");
    tap("StoreBack");
    ASSERT_TRUE(waitForScene("characterSelection", 2.f));
    // Waits past the moment the payout was due, so a payout that survived the scene change would
    // be seen.
    seconds(2.f);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ShareDone"), 0) << "the offer stays available";
}

TEST_F(StorePage, AFlickCoastsAtNineTenthsPerFrameAndSettlesWithinTheBounds) {
    open();
    StoreDrag* drag = StoreDrag::Mee.get();
    ASSERT_NE(drag, nullptr);
    engine::Transform& content = drag->dragObj->transform();
    content.setPosition({0, -4.85f, 0});
    // The pending input is delivered with the next frame, so press, move and release each get a
    // frame of their own.
    pending = [](engine::InputState& in) { in.PointerDown({640, 300}); };
    frames(1);
    pending = [](engine::InputState& in) { in.PointerMove({640, 330}); };
    frames(1);
    // 30 pixels at 0.0053 units each give an offset of 0.159.
    EXPECT_NEAR(drag->offset, 30 * 0.0053f, 1e-5f);
    pending = [](engine::InputState& in) { in.PointerUp({640, 330}); };
    frames(1);
    const float released = drag->offset;
    // The release frame already applies the first decay, 0.159 * 0.9 = 0.1431, and the frame after
    // it gives about 0.1288.
    EXPECT_NEAR(released, 30 * 0.0053f * 0.9f, 1e-5f);
    const float y0 = content.position().y;
    frames(1);
    EXPECT_NEAR(drag->offset, released * 0.9f, 1e-6f);
    EXPECT_GT(content.position().y, y0) << "still moving after the release";
    seconds(3.f);
    EXPECT_LE(content.position().y, StoreDrag::kTop + 0.01f);
    EXPECT_GE(content.position().y, StoreDrag::kBottom - 0.01f);
    // At nine tenths a frame, 0.1431 needs about 70 frames to fall below this tolerance.
    EXPECT_NEAR(drag->offset, 0.f, 1e-4f);
}

TEST_F(StorePage, SteppedScrollingMovesAQuarterAFrameAndSnapsOnRelease) {
    engine::GameObject* target = engine::GameObject::Create("Content");
    auto* stepper = engine::GameObject::Create("Stepper")->AddComponent<store_tweener>();
    stepper->TargetObject = target;
    struct Case {
        float start, dragY, expectHeld, expectReleased;
    };
    // Starting at 6, a full drag would reach 7 but is held at 6.5, then drops to 5.5 on release.
    // The lower end mirrors the hold at -6.5 but settles at -5.7. From 0 the content ends inside
    // the range and stays where it was let go.
    for (const Case c :
         {Case{6.f, 50, 6.5f, 5.5f}, Case{-6.f, -50, -6.5f, -5.7f}, Case{0.f, 50, 1.f, 1.f}}) {
        target->transform().setPosition({0, c.start, 0});
        pending = [](engine::InputState& in) { in.PointerDown({640, 300}); };
        frames(1);
        // The pointer stays at the same spot after the first move, yet the content goes on by 0.25
        // a frame, four frames making 1. The drag's distance from the press drives it, not the
        // movement since the last frame.
        for (int i = 0; i < 4; ++i) {
            pending = [c](engine::InputState& in) { in.PointerMove({640, 300 + c.dragY}); };
            frames(1);
        }
        EXPECT_NEAR(target->transform().position().y, c.expectHeld, 1e-4f) << c.start;
        pending = [c](engine::InputState& in) { in.PointerUp({640, 300 + c.dragY}); };
        frames(1);
        EXPECT_NEAR(target->transform().position().y, c.expectReleased, 1e-4f) << c.start;
    }
    // A press and release with no move between them still snaps content that lies past the end.
    target->transform().setPosition({0, 6.2f, 0});
    pending = [](engine::InputState& in) { in.PointerDown({640, 300}); };
    frames(1);
    pending = [](engine::InputState& in) { in.PointerUp({640, 300}); };
    frames(1);
    EXPECT_NEAR(target->transform().position().y, 5.5f, 1e-4f);
}

}  // namespace
