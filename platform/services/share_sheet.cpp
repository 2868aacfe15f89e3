/*
 * Provides a ShareSheet whose share() discards its three texts, so callers need no null check.
 */
#include "platform/services/share_sheet.h"

namespace rl {
namespace {

class NoShareSheet final : public ShareSheet {
public:
    void share(std::string_view, std::string_view, std::string_view) override {}
};

}  // namespace

std::unique_ptr<ShareSheet> ShareSheet::make_fallback() { return std::make_unique<NoShareSheet>(); }

}  // namespace rl
