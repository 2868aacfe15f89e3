/*
 * Shares a text by copying it to the clipboard and reporting the outcome.
 */
#include "platform/services/clipboard_share_sheet.h"

#include "platform/engine/log.h"
#include "platform/render/clipboard.h"
#include "platform/services/share_notice.h"

namespace rl {

void ClipboardShareSheet::share(std::string_view title, std::string_view subject, std::string_view text) {
    const std::string shared(text);
    // Recorded before the copy is tried, so shared() also holds texts that failed.
    shared_.push_back(shared);
    std::string error;
    if (set_clipboard_text(shared, error)) {
        log::info("share: \"" + std::string(subject) + "\" is on the clipboard, ready to paste");
        if (notice_ != nullptr) notice_->show("Copied to the clipboard, ready to paste");
    } else {
        // The full text is logged so that it can still be copied from there.
        log::info("share: \"" + std::string(subject) + "\" not put on the clipboard (" + error + "): " + shared);
    }
}

}  // namespace rl
