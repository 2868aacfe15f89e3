#pragma once
// The desktop's clipboard, reached through the window system.
#include <string>

namespace rl {

/// Puts `text` on the clipboard; false when there is no window system (a headless run) or it
/// refused, with `error` saying why.
bool set_clipboard_text(const std::string& text, std::string& error);

}  // namespace rl
