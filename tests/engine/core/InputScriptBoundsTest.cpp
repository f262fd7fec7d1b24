// Scripted input takes a line as one event and nothing more: trailing words, frame numbers past
// the limit and numbers too long to read are errors that name their line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/InputScript.h"

namespace {

using engine::InputScript;

TEST(EngineInputScript, ALineHoldsOneEventAndNothingElse) {
    struct Case {
        std::string text;
        std::string error;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {"30 swipe left and then some garbage\n",
         "line 1: unexpected 'and then some garbage' after the event"},
        {"1 swipe up\n2 key press Space extra\n", "line 2: unexpected 'extra' after the event"},
        {"5 pointer down 10 20 30\n", "line 1: unexpected '30' after the event"},
        {"5 tilt 0 1 0 0\n", "line 1: unexpected '0' after the event"},
        {"5 quit now\n", "line 1: unexpected 'now' after the event"},
        {"5 back please\n", "line 1: unexpected 'please' after the event"},
        {"99999999999999999999999 swipe left\n",
         "line 1: frame number 99999999999999999999999 is beyond the last frame a script may "
         "name"},
        {std::to_string(InputScript::kMaxScriptFrame + 1) + " swipe left\n",
         "line 1: frame number " + std::to_string(InputScript::kMaxScriptFrame + 1) +
             " is beyond the last frame a script may name"},
        // What stays fine: comments and spaces after an event, free text, the last frame.
        {"30 swipe left   # dodge the crate\r\n", ""},
        {"7 text hello there world\n", ""},
        {std::to_string(InputScript::kMaxScriptFrame) + " quit\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InputScript script;
        std::string error;
        EXPECT_EQ(script.Parse(c.text, error), c.error.empty());
        if (!c.error.empty()) {
            EXPECT_EQ(error, c.error);
            EXPECT_TRUE(script.events().empty());
        }
    }
}

}  // namespace
