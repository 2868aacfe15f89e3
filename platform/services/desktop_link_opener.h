#pragma once
// The desktop's link opener: an allowed address goes to `xdg-open` as its one argument, spawned
// without a shell; anything else is refused and logged. A run without a desktop (headless)
// records the links instead of opening them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/link_opener.h"

namespace rl {

enum class LinkOpening { desktop, record_only };

class DesktopLinkOpener final : public LinkOpener {
public:
    /// `prefixes`: addresses allowed besides https:// ones (the store's page and deep links).
    DesktopLinkOpener(LinkOpening opening, std::vector<std::string> prefixes);
    ~DesktopLinkOpener() override;

    bool open(std::string_view address) override;

    /// Whether `address` may be opened: https:// or one of the prefixes, and no character that
    /// a URL does not need (spaces, quotes, shell characters, control bytes).
    bool allowed(std::string_view address) const;
    /// What was accepted, in order (also what a recording run "opened").
    const std::vector<std::string>& accepted() const { return accepted_; }

private:
    bool spawn(const std::string& address);
    void reap_finished();

    LinkOpening opening_;
    std::vector<std::string> prefixes_;
    std::vector<std::string> accepted_;
    std::vector<int> children_;
};

}  // namespace rl
