/*
 * Supplies the fallback analytics, which accepts each event and does nothing with its name or
 * parameters.
 */
#include "platform/services/analytics.h"

namespace rl {
namespace {

class DiscardingAnalytics final : public Analytics {
public:
    void custom_event(std::string_view, const Parameters&) override {}
};

}  // namespace

std::unique_ptr<Analytics> Analytics::make_fallback() { return std::make_unique<DiscardingAnalytics>(); }

}  // namespace rl
