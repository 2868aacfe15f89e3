#pragma once
// The video-ad network, in the shape of its SDK: consent metadata, initialise, load and show of
// named placements; the answers come back to a listener in a later frame, on the main loop.
#include <memory>
#include <string>
#include <string_view>

namespace rl {

/// How a shown video ended.
enum class AdShowCompletion { completed, skipped, unknown };

/// The network's answers. Every call lands on the main loop, never inside the request itself.
class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;
    virtual void on_initialization_complete() {}
    virtual void on_initialization_failed(std::string_view error, std::string_view message) {}
    virtual void on_ad_loaded(std::string_view placement) {}
    virtual void on_ad_failed_to_load(std::string_view placement, std::string_view error, std::string_view message) {}
    virtual void on_show_start(std::string_view placement) {}
    virtual void on_show_click(std::string_view placement) {}
    virtual void on_show_complete(std::string_view placement, AdShowCompletion completion) {}
    virtual void on_show_failure(std::string_view placement, std::string_view error, std::string_view message) {}
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    /// Metadata such as the player's consent ("gdpr", "consent", "true"), before initialise.
    virtual void set_metadata(std::string_view category, std::string_view key, std::string_view value) = 0;
    /// Later exactly one of on_initialization_complete / on_initialization_failed.
    virtual void initialize(std::string_view game_id, bool test_mode, AdNetworkListener& listener) = 0;
    /// Later on_ad_loaded or on_ad_failed_to_load for this placement.
    virtual void load(std::string_view placement, AdNetworkListener& listener) = 0;
    /// Later on_show_complete or on_show_failure, with on_show_start / on_show_click between.
    virtual void show(std::string_view placement, AdNetworkListener& listener) = 0;
    /// Drops every answer still due to `listener`, which is going away.
    virtual void forget(AdNetworkListener& listener) {}

    /// With nothing installed: a network that never answers, as when it is unreachable.
    static std::unique_ptr<AdNetwork> make_fallback();
};

}  // namespace rl
