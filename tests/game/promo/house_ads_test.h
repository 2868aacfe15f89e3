#pragma once
// The house ads' views built in code over a real engine: the ads object with its mediation and
// its downloads (filled by the test as if they had arrived), a recording link opener, and small
// pictures that tell the slots apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_manager.h"
#include "game/game_types.h"
#include "game/promo/get_data_from_server.h"
#include "game/state/game_statics.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/desktop_link_opener.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/web/scene_picture.h"

namespace rl::test {

inline const std::string kStore = "https://play.google.com/store/apps/details?id=";
inline const std::string kOwnPage = kStore + "com.ridgeline.sniper44";

/// A 2x2 picture whose colour carries `slot`, so a test can tell which slot is on show.
inline Picture slot_picture(int slot) {
    return std::make_shared<const Image>(2, 2, Rgba8{static_cast<std::uint8_t>(slot), 0, 0, 255});
}
inline int slot_of(const RawImage& shown) { return shown.image() ? shown.image()->at(0, 0).r : 0; }

/// Slot tables of `size` slots, slot k holding the game "game k" (slot 0 empty).
struct Slots {
    std::vector<Picture> pictures;
    std::vector<std::string> links, names;
    explicit Slots(int size) : pictures(size), links(size), names(size) {
        for (int k = 1; k < size; ++k) {
            pictures[k] = slot_picture(k);
            links[k] = kStore + "game" + std::to_string(k);
            names[k] = "game " + std::to_string(k);
        }
    }
};

class HouseAdsTest : public ::testing::Test {
protected:
    HouseAdsTest() {
        reset_game_statics();
        register_game_types();
        EngineSettings settings;
        settings.asset_root = std::string(RIDGELINE_SOURCE_ROOT) + "/assets";
        engine = std::make_unique<Engine>(settings);
        engine->provide(*prefs);
        engine->provide<LinkOpener>(opener);
    }
    ~HouseAdsTest() override {
        engine.reset();
        reset_game_statics();
    }

    /// The ads object as the start-up scene makes it, with nothing downloaded yet.
    void make_ads_object(bool admob_available = false) {
        Object& ads = engine->scenes().persistent_scene().create_object("Ads");
        ads.set_tag("ads_obj");
        manager = &ads.add_component<AdManager>();
        manager->IsAdmobAvailable = admob_available;
        downloads = &ads.add_component<Get_Data_From_Server>();
        downloads->stop_all_routines();
    }
    /// An object of the current scene; a view's object is made hidden, set up, then shown.
    Object& make(const std::string& name, Object* parent = nullptr, bool active = true) {
        Object& o = engine->scenes().active_scene().create_object(name, parent);
        o.set_active(active);
        return o;
    }
    void set_online(bool online) { engine->application().set_internet_reachable(online); }
    void run_seconds(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) engine->frame();
    }
    const std::vector<std::string>& opened() const { return opener.accepted(); }

    std::unique_ptr<Prefs> prefs = Prefs::open_in_memory();
    DesktopLinkOpener opener{LinkOpening::record_only, {}};
    std::unique_ptr<Engine> engine;
    AdManager* manager = nullptr;
    Get_Data_From_Server* downloads = nullptr;
};

}  // namespace rl::test
