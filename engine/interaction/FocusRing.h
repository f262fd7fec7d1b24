// FocusRing — desktop play of the touch pages: keys and the pad walk and press the page's buttons.
//
// Installed once as a subsystem, before PointerPress (its press must reach the same frame's ray).
// On a page that has Focusable objects:
//   Right / Down / Tab            focus the next button (wrapping); Left / Up / Shift+Tab the
//                                 previous one. The first step shows the ring on the first button.
//   Enter / Space (pad A)         a pointer press at the focused button's centre on screen, and the
//                                 release on the next frame: the same path a finger takes.
//   Escape (pad B)                stays the back key; when the page marks a back button it is
//                                 pressed too.
// While a modal popup (FocusTrap) is open, all of this stays inside the topmost one: the ring walks
// and presses only its buttons and the back key only its back button.
// Key swipes (arrow keys as swipes) are switched off on such pages and on again elsewhere. A mouse
// press hides the ring until the next key. The ring is drawn as a frame on a canvas above
// everything, around the target's rectangle on screen (a 3D button's box collider, projected).
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class Focusable;

class FocusRing final : public Subsystem {
  public:
    void OnInput(InputState& input) override;
    void OnAfterRoutines(float deltaTime, float unscaledDeltaTime) override;
    void OnSceneLoaded() override;

    // The focused button (null when the ring is hidden or has nothing to walk).
    Focusable* focused() const;
    bool shown() const { return shown_; }
    // The screen rectangle (pixels, y up) that the ring frames around a target.
    static std::optional<Rect> ScreenRectOf(const Focusable& target);

  private:
    void step(int direction, const std::vector<Focusable*>& stops);
    void press(InputState& input, const Focusable& target);
    void drawFrame();

    Ref<Focusable> focused_;
    bool shown_ = false;
    std::optional<Vector2> pendingRelease_;
    Ref<GameObject> overlay_;
};

}  // namespace engine
