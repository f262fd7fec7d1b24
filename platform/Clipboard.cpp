/*
 * Hands the text to SDL, whose zero for success becomes true here.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

namespace platform {

bool Clipboard::SetText(const std::string& text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace platform
