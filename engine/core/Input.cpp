/*
 * Turns pointer, key, tilt and text events into input state that lasts a frame or until release,
 * and translates keys and swipes to and from names. Events that can be written as text are
 * reported through tell() before they change the state. A queued swipe is played as a press, a
 * move and a release through the lower-case pointer methods, which do not report. BeginFrame
 * clears the one-frame records, so events must arrive after it to be seen in that frame. The Input
 * functions at the end read the current engine's state.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <initializer_list>

#include "engine/core/Engine.h"

namespace engine {

namespace {
struct KeyNameEntry {
    KeyCode key;
    const char* name;
};
// Used in both directions: KeyName returns these spellings and KeyFromName compares against them
// in lower case. A key without an entry is named "None", and tellKey then reports nothing for it.
constexpr KeyNameEntry kKeyNames[] = {
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Return, "Return"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::A, "A"},
    {KeyCode::B, "B"},
    {KeyCode::C, "C"},
    {KeyCode::D, "D"},
    {KeyCode::E, "E"},
    {KeyCode::F, "F"},
    {KeyCode::G, "G"},
    {KeyCode::H, "H"},
    {KeyCode::I, "I"},
    {KeyCode::J, "J"},
    {KeyCode::K, "K"},
    {KeyCode::L, "L"},
    {KeyCode::M, "M"},
    {KeyCode::N, "N"},
    {KeyCode::O, "O"},
    {KeyCode::P, "P"},
    {KeyCode::Q, "Q"},
    {KeyCode::R, "R"},
    {KeyCode::S, "S"},
    {KeyCode::T, "T"},
    {KeyCode::U, "U"},
    {KeyCode::V, "V"},
    {KeyCode::W, "W"},
    {KeyCode::X, "X"},
    {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::Alpha0, "Alpha0"},
    {KeyCode::Alpha1, "Alpha1"},
    {KeyCode::Alpha2, "Alpha2"},
    {KeyCode::Alpha3, "Alpha3"},
    {KeyCode::Alpha4, "Alpha4"},
    {KeyCode::Alpha5, "Alpha5"},
    {KeyCode::Alpha6, "Alpha6"},
    {KeyCode::Alpha7, "Alpha7"},
    {KeyCode::Alpha8, "Alpha8"},
    {KeyCode::Alpha9, "Alpha9"},
    {KeyCode::F1, "F1"},
    {KeyCode::F2, "F2"},
    {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"},
    {KeyCode::F6, "F6"},
    {KeyCode::F7, "F7"},
    {KeyCode::F8, "F8"},
    {KeyCode::F9, "F9"},
    {KeyCode::F10, "F10"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

// Tries the short aliases, then single digits, then the table, and gives KeyCode::None for an
// unknown name. Whatever KeyName returns for a listed key reads back as that key: "LeftArrow" is
// lowered to "leftarrow" and matches its entry.
KeyCode KeyFromName(std::string_view name) {
    const std::string n = Lower(name);
    if (n == "left") return KeyCode::LeftArrow;
    if (n == "right") return KeyCode::RightArrow;
    if (n == "up") return KeyCode::UpArrow;
    if (n == "down") return KeyCode::DownArrow;
    if (n == "enter") return KeyCode::Return;
    if (n == "esc" || n == "back") return KeyCode::Escape;
    // "7" gives Alpha0 + 7, which relies on the digit keys having consecutive values in KeyCode.
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    for (auto& e : kKeyNames)
        if (Lower(e.name) == n) return e.key;
    return KeyCode::None;
}

const char* KeyName(KeyCode key) {
    for (auto& e : kKeyNames)
        if (e.key == key) return e.name;
    return "None";
}

// Ignores case and leaves out untouched when the name is unknown.
bool SwipeFromName(std::string_view name, SwipeDirection& out) {
    const std::string n = Lower(name);
    if (n == "left")
        out = SwipeDirection::Left;
    else if (n == "right")
        out = SwipeDirection::Right;
    else if (n == "up")
        out = SwipeDirection::Up;
    else if (n == "down")
        out = SwipeDirection::Down;
    else
        return false;
    return true;
}

// ---------------------------------------------------------------------------------------------

void InputState::BeginFrame() {
    // Only the one-frame records are cleared; the held pointer and keys, the pointer position and
    // the tilt carry over.
    pointerDownThisFrame_ = false;
    pointerUpThisFrame_ = false;
    keysDown_.clear();
    keysUp_.clear();
    typed_.clear();
}

namespace {
// Nine significant digits bring a float back exactly when the line is read again.
std::string Numbers(std::initializer_list<float> values) {
    // Each number brings its own leading space, so callers can append the result to a word: a
    // press at (3, 4.5) is reported as "pointer down 3 4.5".
    std::string out;
    char buf[32];
    for (float v : values) {
        std::snprintf(buf, sizeof buf, " %.9g", static_cast<double>(v));
        out += buf;
    }
    return out;
}

}  // namespace

// Reports and then applies the press. AdvanceGestures calls pointerDown directly instead, so a
// queued swipe is reported once as a swipe and not again as pointer events.
void InputState::PointerDown(Vector2 pos) {
    tell("pointer down" + Numbers({pos.x, pos.y}));
    pointerDown(pos);
}

void InputState::PointerMove(Vector2 pos) {
    tell("pointer move" + Numbers({pos.x, pos.y}));
    pointerMove(pos);
}

void InputState::PointerUp(Vector2 pos) {
    tell("pointer up" + Numbers({pos.x, pos.y}));
    pointerUp(pos);
}

void InputState::tellKey(const char* action, KeyCode key) const {
    const std::string name = KeyName(key);
    if (name != "None") tell(action + name);  // a key without a name cannot be written back
}

void InputState::pointerDown(Vector2 pos) {
    pointer_ = pos;
    // A second down without an up between only moves the pointer: it is no new press, and claim_
    // is not asked again. Without a claim_ no press is taken.
    if (!pointerHeld_) {
        pointerDownThisFrame_ = true;
        // Decided once, where the press began: a drag that leaves the panel stays the UI's.
        pointerTaken_ = claim_ && claim_(pos);
    }
    pointerHeld_ = true;
}

void InputState::pointerMove(Vector2 pos) {
    pointer_ = pos;
}

void InputState::pointerUp(Vector2 pos) {
    pointer_ = pos;
    // An up with no press before it moves the pointer but leaves no release.
    if (pointerHeld_) pointerUpThisFrame_ = true;
    pointerHeld_ = false;
}

void InputState::KeyDown(KeyCode key) {
    tellKey("key down ", key);
    // The held set filters repeats: a second KeyDown before KeyUp is reported but is no new press.
    // The test must come before the insert, or it would always find the key held.
    if (!keysHeld_.count(key)) keysDown_.insert(key);
    keysHeld_.insert(key);
}

void InputState::KeyUp(KeyCode key) {
    tellKey("key up ", key);
    // erase returns the number removed, so only a key that was held counts as released. A press
    // and release within one frame leave the key in both keysDown_ and keysUp_.
    if (keysHeld_.erase(key)) keysUp_.insert(key);
}

void InputState::SetTilt(Vector3 acceleration) {
    // Only a changed reading is reported, so a steady tilt adds no lines.
    if (acceleration.x != acceleration_.x || acceleration.y != acceleration_.y ||
        acceleration.z != acceleration_.z)
        tell("tilt" + Numbers({acceleration.x, acceleration.y, acceleration.z}));
    acceleration_ = acceleration;
}

void InputState::FrameStep(float seconds) const {
    // Changes no state; the step's length is only reported.
    tell("step" + Numbers({seconds}));
}

void InputState::TextInput(const std::string& utf8) {
    // A script line ends at a line break and its comment at "#": those characters cannot be
    // written into a text event, so a listener hears the text without them.
    std::string line;
    for (char c : utf8)
        if (c != '#' && c != '\n' && c != '\r') line += c;
    // "a#b" is reported as "text ab" while typed_ receives all three characters; a lone line break
    // is not reported at all.
    if (!line.empty()) tell("text " + line);
    typed_ += utf8;
}

const char* SwipeName(SwipeDirection dir) {
    switch (dir) {
        case SwipeDirection::Left:
            return "left";
        case SwipeDirection::Right:
            return "right";
        case SwipeDirection::Up:
            return "up";
        case SwipeDirection::Down:
            break;
    }
    return "down";
}

namespace {
// The arrow of each swipe, by SwipeDirection: fixed, whatever else is bound.
constexpr KeyCode kSwipeArrows[4] = {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                                     KeyCode::DownArrow};
}  // namespace

// Gives a direction its one key beside the fixed arrow. None and the arrows are refused without
// any change. A key held by another direction is swapped, not shared: with Left on A and Right on
// D, binding Left to D puts Right on A.
bool InputState::BindSwipeKey(SwipeDirection dir, KeyCode key) {
    if (key == KeyCode::None || std::ranges::find(kSwipeArrows, key) != std::end(kSwipeArrows))
        return false;
    KeyCode& mine = swipeKeys_[static_cast<int>(dir)];
    for (KeyCode& other : swipeKeys_)
        if (other == key) other = mine;  // the direction that held the key takes this one's old
    // Assigned after the loop, which still reads the old key through this reference.
    mine = key;
    return true;
}

bool InputState::SwipeForKey(KeyCode key, SwipeDirection& dir) const {
    // The index is cast straight to SwipeDirection, so both arrays depend on its values running
    // from 0 to 3 in the same order. dir is written only on a match.
    for (int i = 0; i < 4; ++i)
        if (key == kSwipeArrows[i] || key == swipeKeys_[i]) {
            dir = static_cast<SwipeDirection>(i);
            return true;
        }
    return false;
}

void InputState::QueueSwipe(SwipeDirection dir, Vector2 screenSize) {
    tell(std::string("swipe ") + SwipeName(dir));
    // A quarter of the shorter screen side is well past any swipe threshold a page uses, and the
    // drag stays on screen whatever the aspect ratio.
    const Vector2 centre = screenSize * 0.5f;
    // On an 800 by 400 screen the reach is 100, so a left swipe runs from (400, 200) to (300,
    // 200).
    const float reach = std::min(screenSize.x, screenSize.y) * 0.25f;
    Vector2 delta{0, 0};
    switch (dir) {
        case SwipeDirection::Left:
            delta = {-reach, 0};
            break;
        case SwipeDirection::Right:
            delta = {reach, 0};
            break;
        case SwipeDirection::Up:
            delta = {0, reach};
            break;  // y grows upwards
        case SwipeDirection::Down:
            delta = {0, -reach};
            break;
    }
    // Queued rather than applied at once, so that press, drag and release can be seen in turn. A
    // swipe queued before an earlier one has finished waits behind it.
    gestureSteps_.push_back({GestureStep::Down, centre});
    gestureSteps_.push_back({GestureStep::Move, centre + delta});
    gestureSteps_.push_back({GestureStep::Up, centre + delta});
}

// Plays one step per call, oldest first, so a swipe takes three calls. Call it after BeginFrame,
// which would otherwise clear the press or release flag just set. The steps share the real
// pointer's state: if a press is already held, the queued Down is no new press.
void InputState::AdvanceGestures() {
    if (gestureSteps_.empty()) return;
    const GestureStep step = gestureSteps_.front();
    gestureSteps_.pop_front();
    switch (step.kind) {
        case GestureStep::Down:
            pointerDown(step.pos);
            break;
        case GestureStep::Move:
            pointerMove(step.pos);
            break;
        case GestureStep::Up:
            pointerUp(step.pos);
            break;
    }
}

// ---------------------------------------------------------------------------------------------

namespace {
// Looked up on every call, so the answers follow whichever engine is current.
InputState& S() {
    return Engine::current().input();
}
}  // namespace

// A press the UI took is no press for the world: nothing casts a ray for it. Its hold and release
// still show, so a page whose own canvas buttons act on the release (a browse button) still sees
// the release, and a drag that began on the world ends where it ends.
bool Input::GetMouseButtonDown(int button) {
    // There is a single pointer, so a button other than 0 is never down, held or released.
    return button == 0 && S().pointerDown() && !S().pointerTaken();
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().pointerHeld();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().pointerUp();
}
Vector3 Input::mousePosition() {
    const Vector2 p = S().pointerPosition();
    return {p.x, p.y, 0};
}
int Input::touchCount() {
    // The release frame still counts as a touch, although the pointer is no longer held by then.
    return (S().pointerHeld() || S().pointerDown() || S().pointerUp()) ? 1 : 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return S().keyDown(key);
}
bool Input::GetKey(KeyCode key) {
    return S().keyHeld(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return S().keyUp(key);
}
bool Input::anyKeyDown() {
    return S().anyKeyDown();
}
Vector3 Input::acceleration() {
    return S().acceleration();
}
const std::string& Input::inputString() {
    return S().typedText();
}

}  // namespace engine
