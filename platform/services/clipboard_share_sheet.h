#pragma once
// The desktop's share sheet: the shared text goes to the clipboard, and the log says so. A run
// without a window system only logs it.
#include <string>
#include <vector>

#include "platform/services/share_sheet.h"

namespace rl {

class ClipboardShareSheet final : public ShareSheet {
public:
    void share(std::string_view title, std::string_view subject, std::string_view text) override;

    /// Every shared text, in order.
    const std::vector<std::string>& shared() const { return shared_; }

private:
    std::vector<std::string> shared_;
};

}  // namespace rl
