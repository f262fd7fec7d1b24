// Input — pointer, keys, back key and tilt, as game code reads them each frame.
//
// The primary pointer is the mouse or the first touch: GetMouseButtonDown(0) in the frame it was
// pressed, GetMouseButton(0) while held, GetMouseButtonUp(0) in the frame it was released;
// mousePosition() is in pixels with y up from the bottom edge. On the desktop the arrow keys, one
// more key per direction (WASD unless the player bound others: BindSwipeKey) and a gamepad's d-pad
// or stick also make the four swipes: each press plays a short pointer drag from the screen centre
// (down, move, up on three frames), so game code that reads swipes needs nothing else. Scripted
// input (engine/core/InputScript.h) feeds the same state by frame number.
//
// A press that lands on something drawn over the world (a canvas shade, panel or button: the UI
// installs the test with SetPressClaim) is taken by the UI: GetMouseButtonDown does not report
// it, so no page casts a world ray for a press a popup took (its hold and release still show).
// The UI itself reads the raw state; pointerTaken() tells.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode {
    None,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Delete,
    Home,
    End
};

// Parses "left", "Space", "a", "escape", "F11" ... (case-insensitive); KeyCode::None when unknown.
KeyCode KeyFromName(std::string_view name);
const char* KeyName(KeyCode key);

enum class SwipeDirection { Left, Right, Up, Down };
bool SwipeFromName(std::string_view name, SwipeDirection& out);
const char* SwipeName(SwipeDirection dir);  // "left", "right", "up", "down"

// Hears every event a source delivers, each written as an InputScript line without its frame
// number ("swipe left", "key down Space", "pointer move 640 360", "tilt 0.3 0 -1", "text hi"): a
// replay recorder. The pointer steps a queued swipe plays later are not heard again; the swipe was.
// The engine also tells it, at the start of each frame, the real time that frame advances by
// ("step 0.0166666675"), so a replay can run every frame with the step it had.
class InputListener {
  public:
    virtual ~InputListener() = default;
    virtual void Heard(const std::string& event) = 0;
};

// The raw state the engine keeps; one per engine.
class InputState {
  public:
    // The listener (or null) and whether it hears for now: the engine mutes it while its input
    // hook (a bot) feeds input, since a bot plays again on a replay.
    void SetListener(InputListener* listener) { listener_ = listener; }
    // Asked once at every new press, with its position: true when the UI takes it. A plain
    // function (it looks up the UI of the current engine itself), so nothing here can dangle.
    using PressClaim = bool (*)(Vector2 position);
    void SetPressClaim(PressClaim claim) { claim_ = claim; }
    void MuteListener(bool muted) { listenerMuted_ = muted; }

    // Called by the engine at the start of each frame, before sources deliver new events.
    void BeginFrame();

    // Event sources: the window, the script, the key-to-swipe mapping, bots.
    void PointerDown(Vector2 pos);
    void PointerMove(Vector2 pos);
    void PointerUp(Vector2 pos);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void SetTilt(Vector3 acceleration);
    void TextInput(const std::string& utf8);
    // The real seconds the frame now starting advances by: only heard, it changes no state.
    void FrameStep(float seconds) const;
    // Queues a swipe gesture: a drag from the centre of a screen of the given size.
    void QueueSwipe(SwipeDirection dir, Vector2 screenSize);
    // The swipe that an arrow key, WASD or the pad's d-pad / stick makes. Pages walked by the
    // focus ring switch these off, so the keys move the ring instead of tapping the centre.
    void QueueKeySwipe(SwipeDirection dir, Vector2 screenSize) {
        if (keySwipes_) QueueSwipe(dir, screenSize);
    }
    void SetKeySwipes(bool on) { keySwipes_ = on; }
    bool keySwipes() const { return keySwipes_; }
    // The key bound to a swipe besides its arrow (A, D, W, S at first). Binding a key another
    // direction holds hands that direction this one's old key, so no key makes two swipes; an
    // arrow key or KeyCode::None is refused (false), the arrows make their own swipes always.
    bool BindSwipeKey(SwipeDirection dir, KeyCode key);
    KeyCode swipeKey(SwipeDirection dir) const { return swipeKeys_[static_cast<int>(dir)]; }
    // The swipe a key press makes on the desktop: its arrow's, or the one it is bound to.
    bool SwipeForKey(KeyCode key, SwipeDirection& dir) const;
    // Plays the next step of queued gestures; called once per frame by the engine.
    void AdvanceGestures();

    bool pointerDown() const { return pointerDownThisFrame_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUpThisFrame_; }
    // The current (or last) press was taken by the UI: the world must not act on it.
    bool pointerTaken() const { return pointerTaken_; }
    Vector2 pointerPosition() const { return pointer_; }
    bool keyDown(KeyCode k) const { return keysDown_.count(k) > 0; }
    bool keyHeld(KeyCode k) const { return keysHeld_.count(k) > 0; }
    bool keyUp(KeyCode k) const { return keysUp_.count(k) > 0; }
    bool anyKeyDown() const { return !keysDown_.empty() || pointerDownThisFrame_; }
    Vector3 acceleration() const { return acceleration_; }
    const std::string& typedText() const { return typed_; }
    bool gestureInProgress() const { return !gestureSteps_.empty(); }

  private:
    struct GestureStep {
        enum Kind { Down, Move, Up } kind;
        Vector2 pos;
    };
    bool pointerDownThisFrame_ = false, pointerHeld_ = false, pointerUpThisFrame_ = false;
    bool pointerTaken_ = false;
    PressClaim claim_ = nullptr;
    Vector2 pointer_{0, 0};
    std::set<KeyCode> keysDown_, keysHeld_, keysUp_;
    Vector3 acceleration_{0, 0, -1};
    std::string typed_;
    std::deque<GestureStep> gestureSteps_;
    bool keySwipes_ = true;
    KeyCode swipeKeys_[4] = {KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S};  // by SwipeDirection
    InputListener* listener_ = nullptr;
    bool listenerMuted_ = false;

    void tell(const std::string& event) const {
        if (listener_ && !listenerMuted_) listener_->Heard(event);
    }
    void tellKey(const char* action, KeyCode key) const;
    void pointerDown(Vector2 pos);
    void pointerMove(Vector2 pos);
    void pointerUp(Vector2 pos);
};

// Static access for game code, Unity style.
struct Input {
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static int touchCount();  // 1 while the pointer is held (or pressed/released this frame)
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    static Vector3 acceleration();
    static const std::string& inputString();
};

}  // namespace engine
