#include "platform/services/ad_network.h"

namespace rl {
namespace {

// Like a network that cannot be reached: requests are taken and never answered.
class SilentAdNetwork final : public AdNetwork {
public:
    void set_metadata(std::string_view, std::string_view, std::string_view) override {}
    void initialize(std::string_view, bool, AdNetworkListener&) override {}
    void load(std::string_view, AdNetworkListener&) override {}
    void show(std::string_view, AdNetworkListener&) override {}
};

}  // namespace

std::unique_ptr<AdNetwork> AdNetwork::make_fallback() { return std::make_unique<SilentAdNetwork>(); }

}  // namespace rl
