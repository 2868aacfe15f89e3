/*
 * Hands text to SDL's clipboard once the video subsystem is known to be up, and turns either
 * failure into a message.
 */
#include "platform/render/clipboard.h"

#include <SDL.h>

namespace rl {

bool set_clipboard_text(const std::string& text, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        error = "no window system is running";
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace rl
