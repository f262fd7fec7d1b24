// The SDL window's event translation, fed with synthetic SDL events (needs a display: skipped
// without one; the CI runs the suite under xvfb-run).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/render/SdlWindow.h"
#include "tests/render/RenderTestSupport.h"

using namespace engine;

namespace {

// Each test pushes made-up events into SDL's own queue, then polls the window, which translates
// them into the input state and the quit flag that the test reads. Events pushed before the same
// poll arrive in one input frame, in the order they were pushed. The window, input state and flag
// last for the whole test, so held keys, focus and unfinished swipes carry over from one poll to
// the next.
class SdlWindowEvents : public ::testing::Test {
  protected:
    std::unique_ptr<SdlWindow> window;
    InputState input;
    bool quit = false;

    // A skip here also keeps the test body from running, so the tests can use the window without
    // checking it.
    void SetUp() override {
        if (!rendertest::HaveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
        std::string error;
        window = SdlWindow::Create({.title = "events", .width = 640, .height = 360, .vsync = false},
                                   error);
        if (!window) GTEST_SKIP() << error;
        Poll();  // drop the window's own start-up events
    }
    void Poll() {
        // Start the new input frame before polling, so that presses and releases read afterwards
        // belong to this poll.
        input.BeginFrame();
        window->PollEvents(input, quit);
    }
    // Takes window points with y down, as SDL reports them. SDL copies the event when it is
    // pushed, so a local one is enough.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // Sets the key code alone and leaves the scancode at zero, so these tests cover translation by
    // key code.
    void KeyEvent(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlWindowEvents, MouseIsThePointerWithYUpAndKeysMakeSwipes) {
    const float h = float(window->height());
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Poll();
    EXPECT_TRUE(input.pointerDown());
    const float scale = float(window->width()) / 640.f;  // HiDPI: pixels per window point
    // SDL counts y from the top and the input state from the bottom. In a 640 x 360 window at
    // scale 1, (10, 20) becomes (10, 340); at scale 2, with 1280 x 720 pixels, it becomes (20,
    // 680).
    EXPECT_EQ(input.pointerPosition(), (Vector2{10 * scale, h - 20 * scale}));
    Mouse(SDL_MOUSEBUTTONUP, 10, 20);
    Poll();
    EXPECT_TRUE(input.pointerUp());

    KeyEvent(SDL_KEYDOWN, SDLK_LEFT);
    Poll();
    EXPECT_TRUE(input.keyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(input.gestureInProgress()) << "an arrow key queues a swipe";
    while (input.gestureInProgress()) input.AdvanceGestures();

    // With text entry on, a key press must still be reported as a key but must not start a swipe.
    window->SetTextEntryActive(true);
    KeyEvent(SDL_KEYDOWN, SDLK_a);
    Poll();
    EXPECT_TRUE(input.keyDown(KeyCode::A));
    EXPECT_FALSE(input.gestureInProgress()) << "typing into a field does not swipe";
    KeyEvent(SDL_KEYUP, SDLK_a);
    KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    Poll();
    EXPECT_TRUE(input.keyDown(KeyCode::Escape));
}

TEST_F(SdlWindowEvents, AKeyTheDesktopBoundToASwipeMakesThatSwipeAndItsOldKeyNone) {
    ASSERT_TRUE(input.BindSwipeKey(engine::SwipeDirection::Left, KeyCode::J));
    // The reference for the drag's direction: 320 in a window 640 pixels wide.
    const float centreX = float(window->width()) * 0.5f;
    KeyEvent(SDL_KEYDOWN, SDLK_j);
    Poll();
    ASSERT_TRUE(input.gestureInProgress()) << "the bound key queues its swipe";
    while (input.gestureInProgress()) input.AdvanceGestures();
    // The gesture has been played to its end, so the pointer rests where the drag finished.
    EXPECT_LT(input.pointerPosition().x, centreX) << "a drag to the left";
    KeyEvent(SDL_KEYUP, SDLK_j);
    KeyEvent(SDL_KEYDOWN, SDLK_a);
    Poll();
    EXPECT_TRUE(input.keyDown(KeyCode::A));
    // Text entry is off in this test, so it is the new binding that keeps A from swiping.
    EXPECT_FALSE(input.gestureInProgress()) << "the old key is a plain key now";
}

TEST_F(SdlWindowEvents, FocusLossReleasesEverythingAndIgnoresInputUntilBack) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    KeyEvent(SDL_KEYDOWN, SDLK_SPACE);
    Poll();
    ASSERT_TRUE(input.pointerHeld());
    ASSERT_TRUE(input.keyHeld(KeyCode::Space));

    // No button or key release is pushed, so the held states below can end only through the focus
    // loss.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Poll();
    EXPECT_FALSE(window->focused());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_FALSE(input.keyHeld(KeyCode::Space));
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Poll();
    EXPECT_FALSE(input.pointerDown()) << "ignored while away";

    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Queued behind the focus event in the same poll, so focus has to take effect at once for this
    // press to count.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Poll();
    EXPECT_TRUE(window->focused());
    EXPECT_TRUE(input.pointerDown());

    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    Poll();
    EXPECT_TRUE(quit);
}

}  // namespace
