#pragma once
// The desktop's share sheet: the shared text goes to the clipboard, and the log (and, in a
// window, a short notice) says so. A run without a window system only logs it.
#include <string>
#include <vector>

#include "platform/services/share_sheet.h"

namespace rl {

class ShareNotice;

class ClipboardShareSheet final : public ShareSheet {
public:
    /// `notice`: where the player is told, or nullptr for the log only.
    explicit ClipboardShareSheet(ShareNotice* notice = nullptr) : notice_(notice) {}

    void share(std::string_view title, std::string_view subject, std::string_view text) override;

    /// Every shared text, in order.
    const std::vector<std::string>& shared() const { return shared_; }

private:
    ShareNotice* notice_;
    std::vector<std::string> shared_;
};

}  // namespace rl
