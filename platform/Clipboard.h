// Clipboard — putting a text on the system clipboard (the share link).
//
// Needs the window system: headless runs and tests have none, and SetText returns false there.
#pragma once

#include <string>

namespace platform {

struct Clipboard {
    static bool SetText(const std::string& text);
};

}  // namespace platform
