#include "platform/services/remote_config.h"

namespace rl {
namespace {

// Holds no key. A fetch "completes" at once: there is nothing to wait for.
class EmptyRemoteConfig final : public RemoteConfig {
public:
    void fetch(FetchCompleted done) override {
        if (done) done();
    }
    bool get_bool(std::string_view, bool fallback) const override { return fallback; }
};

}  // namespace

std::unique_ptr<RemoteConfig> RemoteConfig::make_fallback() { return std::make_unique<EmptyRemoteConfig>(); }

}  // namespace rl
