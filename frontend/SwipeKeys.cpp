#include "frontend/SwipeKeys.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "platform/Application.h"

namespace frontend {

namespace {

using engine::KeyCode;
using engine::SwipeDirection;
using platform::Application;

constexpr KeyCode kReserved[] = {KeyCode::Escape,     KeyCode::Return,    KeyCode::Space,
                                 KeyCode::Tab,        KeyCode::LeftShift, KeyCode::RightShift,
                                 KeyCode::Backspace,  KeyCode::F11,       KeyCode::LeftArrow,
                                 KeyCode::RightArrow, KeyCode::UpArrow,   KeyCode::DownArrow,
                                 KeyCode::None};

constexpr const char* kCaptions[4] = {"LEFT", "RIGHT", "UP", "DOWN"};

int Index(SwipeDirection dir) {
    return static_cast<int>(dir);
}

// The four keys as stored, each unusable entry (unknown, reserved, a repeat) replaced by its
// direction's default; a default an earlier direction took is swapped back to keep them apart.
std::array<KeyCode, 4> Table() {
    std::array<KeyCode, 4> keys{};
    for (int i = 0; i < 4; ++i) {
        const KeyCode stored =
            engine::KeyFromName(Application::settings().GetString(SwipeKeys::kSettingKeys[i], ""));
        const bool taken = std::find(keys.begin(), keys.begin() + i, stored) != keys.begin() + i;
        keys[i] = SwipeKeys::Reserved(stored) || taken ? SwipeKeys::kDefaults[i] : stored;
    }
    // A direction that fell back to its default may now share it with an earlier one that chose
    // it: the later one takes the first default nobody holds.
    for (int i = 1; i < 4; ++i)
        if (std::find(keys.begin(), keys.begin() + i, keys[i]) != keys.begin() + i)
            for (KeyCode spare : SwipeKeys::kDefaults)
                if (std::find(keys.begin(), keys.end(), spare) == keys.end()) {
                    keys[i] = spare;
                    break;
                }
    return keys;
}

}  // namespace

bool SwipeKeys::Reserved(KeyCode key) {
    return std::find(std::begin(kReserved), std::end(kReserved), key) != std::end(kReserved);
}

KeyCode SwipeKeys::Bound(SwipeDirection dir) {
    return Table()[Index(dir)];
}

bool SwipeKeys::Bind(SwipeDirection dir, KeyCode key) {
    if (Reserved(key)) return false;
    std::array<KeyCode, 4> keys = Table();
    KeyCode& mine = keys[Index(dir)];
    for (int i = 0; i < 4; ++i)
        if (keys[i] == key && i != Index(dir)) {
            keys[i] = mine;  // the direction that held the key takes this one's old key
            Application::ChangeSetting(kSettingKeys[i], engine::KeyName(keys[i]));
        }
    mine = key;
    Application::ChangeSetting(kSettingKeys[Index(dir)], engine::KeyName(key));
    Apply();
    return true;
}

void SwipeKeys::Apply() {
    engine::Engine* running = engine::Engine::currentOrNull();
    if (!running) return;
    const std::array<KeyCode, 4> keys = Table();
    engine::InputState& input = running->input();
    // Bound in order: a swap the engine makes only ever moves a key to a later direction, which
    // then gets its own.
    for (int i = 0; i < 4; ++i) input.BindSwipeKey(static_cast<SwipeDirection>(i), keys[i]);
}

std::string SwipeKeys::Caption(SwipeDirection dir) {
    return std::string(kCaptions[Index(dir)]) + "  " + engine::KeyName(Bound(dir));
}

}  // namespace frontend
