#pragma once
// The ads object built in code: `AdManager` and `OrviaAds` on a persistent object tagged
// "ads_obj", a scripted ad network whose answers the test gives, an impression counter, a
// house-interstitial view and a rewarded offer that count what reaches them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/ads/ad_manager.h"
#include "game/ads/orvia_ads.h"
#include "game/ads/reward_video_interface.h"
#include "game/game_types.h"
#include "game/state/game_statics.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ad_network.h"

namespace rl::test {

/// Takes every request and answers only when the test says so.
class ScriptedAdNetwork final : public AdNetwork {
public:
    struct Initialize {
        std::string game_id;
        bool test_mode;
    };

    void set_metadata(std::string_view category, std::string_view key, std::string_view value) override {
        metadata.push_back(std::string(category) + "/" + std::string(key) + "=" + std::string(value));
    }
    void initialize(std::string_view game_id, bool test_mode, AdNetworkListener& l) override {
        initialized.push_back({std::string(game_id), test_mode});
        listener = &l;
    }
    void load(std::string_view placement, AdNetworkListener& l) override {
        loads.emplace_back(placement);
        listener = &l;
    }
    void show(std::string_view placement, AdNetworkListener& l) override {
        shows.emplace_back(placement);
        listener = &l;
    }
    void forget(AdNetworkListener& l) override {
        if (listener == &l) listener = nullptr;
    }

    /// Every load asked so far succeeds.
    void fill_loads() {
        const std::vector<std::string> filling = std::move(loads);
        loads.clear();
        for (const std::string& placement : filling) listener->on_ad_loaded(placement);
    }
    /// The last shown ad ends this way.
    void finish_show(AdShowCompletion completion) { listener->on_show_complete(shows.back(), completion); }

    std::vector<std::string> metadata;
    std::vector<Initialize> initialized;
    std::vector<std::string> loads;
    std::vector<std::string> shows;
    AdNetworkListener* listener = nullptr;
};

/// `Ads_Count_Analytics` as the mediation sees it: named "Push_Ad_Data" messages.
class ImpressionProbe : public Component {
public:
    std::vector<std::string> kinds;
    void Push_Ad_Data(std::string Ad_is) { kinds.push_back(std::move(Ad_is)); }
    static void reflect(Reflect<ImpressionProbe>& r) { r.method("Push_Ad_Data", &ImpressionProbe::Push_Ad_Data); }
};

class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        reset_game_statics();
        register_game_types();
        register_types<ImpressionProbe>();
        EngineSettings settings;
        settings.asset_root = std::string(RIDGELINE_SOURCE_ROOT) + "/assets";
        engine = std::make_unique<Engine>(settings);
        engine->provide(*prefs);
        engine->provide<AdNetwork>(network);
        ads = &engine->scenes().persistent_scene().create_object("Ads");
        ads->set_tag("ads_obj");
        manager = &ads->add_component<AdManager>();
        orvia = &ads->add_component<OrviaAds>();
        impressions = &ads->add_component<ImpressionProbe>();
        AdManager::On_Show_Custom_Interstitial.add(this, [this] { ++house_interstitials; });
    }
    ~AdsTest() override {
        engine.reset();
        reset_game_statics();
    }

    void set_online(bool online) { engine->application().set_internet_reachable(online); }
    /// Both placements loaded, as after the network's first answers.
    void load_both() {
        orvia->on_ad_loaded("video");
        orvia->on_ad_loaded("rewardedVideo");
    }
    /// An offer set up by `setup` before it is first enabled.
    template <class Setup>
    reward_video_interface& make_offer(Setup setup, const std::string& name = "Offer") {
        Object& offer = engine->scenes().active_scene().create_object(name);
        offer.set_active(false);
        reward_video_interface& interface = offer.add_component<reward_video_interface>();
        setup(interface);
        offer.set_active(true);
        return interface;
    }
    /// A coin offer of 10 coins: what it was paid shows in "total_coins".
    Object& make_offer() {
        return make_offer([](reward_video_interface& o) { o.is_any_panel_to_enable = true; }).object();
    }
    int times_paid() const { return prefs->get_int("total_coins") / 10; }

    std::unique_ptr<Prefs> prefs = Prefs::open_in_memory();
    ScriptedAdNetwork network;
    std::unique_ptr<Engine> engine;
    Object* ads = nullptr;
    AdManager* manager = nullptr;
    OrviaAds* orvia = nullptr;
    ImpressionProbe* impressions = nullptr;
    int house_interstitials = 0;
};

}  // namespace rl::test
