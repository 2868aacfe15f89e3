#pragma once
// The video-ad network's test mode, the one built into the game: placements fill after a short
// delay, and a shown test ad runs for its length in the engine's real time, then completes.
// Answers are handed out in the input phase of a later frame, never inside the request.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/services/ad_network.h"

namespace rl {

class Engine;

/// How the test network behaves; tests make it always, never or sometimes fill.
struct TestAdSettings {
    double fill_seconds = 0.5;   ///< real seconds from a load (or initialise) to its answer
    double fill_chance = 1.0;    ///< 0..1: share of loads that fill; the rest answer "NO_FILL"
    double ad_seconds = 5.0;     ///< real seconds a shown ad runs before it completes
    bool fail_initialization = false;
    /// Placements whose ads run to their end: the player cannot close them early.
    std::vector<std::string> unskippable_placements{"rewardedVideo"};
    std::uint32_t seed = 1;      ///< the fill draws, so a run repeats
};

class TestModeAdNetwork final : public AdNetwork, public EngineSystem {
public:
    explicit TestModeAdNetwork(Engine& engine);

    /// Applies to requests made from now on (and restarts the fill draws from its seed).
    void configure(const TestAdSettings& settings);
    const TestAdSettings& settings() const { return settings_; }

    void set_metadata(std::string_view category, std::string_view key, std::string_view value) override;
    void initialize(std::string_view game_id, bool test_mode, AdNetworkListener& listener) override;
    void load(std::string_view placement, AdNetworkListener& listener) override;
    void show(std::string_view placement, AdNetworkListener& listener) override;
    void forget(AdNetworkListener& listener) override;

    /// Hands out every answer that is due.
    void input() override;

    /// A metadata value, or "" when none was set.
    std::string metadata(std::string_view category, std::string_view key) const;
    bool initialized() const { return initialized_; }
    bool test_mode() const { return test_mode_; }
    const std::string& game_id() const { return game_id_; }
    bool is_loaded(std::string_view placement) const { return loaded_.contains(std::string(placement)); }
    /// The placement of the test ad on screen, or "" when none is.
    const std::string& showing() const { return showing_; }
    /// Real seconds until the ad on screen completes (0 when none is).
    double seconds_left() const;
    /// Whether the player may close the ad on screen before its end.
    bool showing_skippable() const;
    /// The player closes the ad on screen before its end: it completes as skipped. An ad that
    /// cannot be skipped stays.
    void close_showing();

private:
    using Answer = std::function<void(AdNetworkListener&)>;
    struct Due {
        double at;
        std::uint64_t order;
        AdNetworkListener* listener;
        Answer answer;
        std::string show_of;  ///< the show this completes, so closing it early can drop it
    };

    double now() const;
    void answer_after(double seconds, AdNetworkListener& listener, Answer answer, std::string show_of = {});
    bool fills();

    Engine& engine_;
    TestAdSettings settings_;
    std::mt19937 draws_;
    std::map<std::string, std::string, std::less<>> metadata_;
    std::set<std::string, std::less<>> loaded_;
    std::vector<Due> due_;
    std::uint64_t next_order_ = 0;
    std::string game_id_;
    std::string showing_;
    double showing_ends_ = 0.0;
    AdNetworkListener* showing_listener_ = nullptr;
    bool initialized_ = false;
    bool test_mode_ = false;
};

}  // namespace rl
