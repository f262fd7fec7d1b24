// The key-to-swipe mapping: the arrows always, one more key per direction (WASD at first) that can
// be bound; a bound key taken from another direction swaps them; arrows and None are refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Input.h"

namespace {

using engine::InputState;
using engine::KeyCode;
using engine::SwipeDirection;

// The swipe a key makes, or "-" for none.
std::string SwipeOf(const InputState& input, KeyCode key) {
    SwipeDirection dir;
    return input.SwipeForKey(key, dir) ? engine::SwipeName(dir) : "-";
}

TEST(SwipeKeyBinding, ArrowsAlwaysAndOneBoundKeyPerDirection) {
    InputState input;
    const struct {
        KeyCode key;
        const char* swipe;
    } before[] = {{KeyCode::LeftArrow, "left"}, {KeyCode::A, "left"}, {KeyCode::D, "right"},
                  {KeyCode::W, "up"},           {KeyCode::S, "down"}, {KeyCode::J, "-"},
                  {KeyCode::None, "-"}};
    for (const auto& c : before) EXPECT_EQ(SwipeOf(input, c.key), c.swipe) << KeyName(c.key);

    ASSERT_TRUE(input.BindSwipeKey(SwipeDirection::Left, KeyCode::J));
    ASSERT_TRUE(input.BindSwipeKey(SwipeDirection::Up, KeyCode::D));  // Right's key: a swap
    const struct {
        KeyCode key;
        const char* swipe;
    } after[] = {{KeyCode::J, "left"},          {KeyCode::A, "-"},
                 {KeyCode::LeftArrow, "left"},  {KeyCode::D, "up"},
                 {KeyCode::W, "right"},         {KeyCode::S, "down"},
                 {KeyCode::RightArrow, "right"}};
    for (const auto& c : after) EXPECT_EQ(SwipeOf(input, c.key), c.swipe) << KeyName(c.key);
}

TEST(SwipeKeyBinding, ArrowsAndNoKeyAreRefusedAndChangeNothing) {
    InputState input;
    for (KeyCode refused : {KeyCode::None, KeyCode::RightArrow, KeyCode::LeftArrow}) {
        EXPECT_FALSE(input.BindSwipeKey(SwipeDirection::Left, refused)) << KeyName(refused);
        EXPECT_EQ(input.swipeKey(SwipeDirection::Left), KeyCode::A);
        EXPECT_EQ(input.swipeKey(SwipeDirection::Right), KeyCode::D);
    }
    EXPECT_TRUE(input.BindSwipeKey(SwipeDirection::Down, KeyCode::S));  // its own key: no change
    EXPECT_EQ(input.swipeKey(SwipeDirection::Down), KeyCode::S);
}

}  // namespace
