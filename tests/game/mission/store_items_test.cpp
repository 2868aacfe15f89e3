// The mission's items: counts from the stored keys, the medic kit healing the player, the
// air strike bringing its jet, each spent for good; and the gift crate opening.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/mission/GiftPanelController.h"
#include "game/mission/ScifiCrate.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/jet_fly_over.h"
#include "game/mission/store_item_controller.h"
#include "game/state/stored_keys.h"
#include "platform/anim/animator.h"
#include "platform/kit/player_vitals.h"
#include "platform/ui/text.h"

#include "tests/game/mission/mission_test.h"

namespace rl::test {
namespace {

const std::string kItemsScene = RIDGELINE_SOURCE_ROOT "/tests/fixtures/store_items.scene.json";

// Runs a mission scene against stored item counts. A test writes the keys, loads the scene, acts
// through the interface or the item controller, and then compares the controller, the keys and the
// labels.
class StoreItemsTest : public MissionTest {
protected:
    // Call it before `load` for the counts to be picked up by the scene; after that, a change
    // shows once the interface refreshes.
    void store(int air_strikes, int medic_packs, int shields = 0) {
        prefs().set_int(keys::kAirStrikeCount, air_strikes);
        prefs().set_int(keys::kMedicPackCount, medic_packs);
        prefs().set_int(keys::kShieldCount, shields);
    }
    // The extra frame lets the loaded objects start up before a test reads them.
    void load(const std::string& file = kItemsScene) {
        load_mission(1, file);
        frames(1);
    }
    /// The scene without any object tagged "Player".
    std::string without_player() const {
        std::ifstream in(kItemsScene, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string tag = "\"tag\": \"Player\"";
        // Replaces the first match, so the tag must be spelt in the scene file exactly as above.
        // If it is not found, `replace` throws `std::out_of_range` and the test fails instead of
        // running with a player.
        text.replace(text.find(tag), tag.size(), "\"tag\": \"Untagged\"");
        const std::string path = (temp / "no_player.scene.json").string();
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Looked up anew on each call, as are the player's vitals and the labels, so the helpers keep
    // working in tests that load a scene more than once.
    store_item_controller& items() { return *object("StoreItems").get_component<store_item_controller>(); }
    PlayerVitals& vitals() { return *object("Player").get_component<PlayerVitals>(); }
    std::string label(const std::string& name) { return object("Canvas/InGame/" + name).get_component<Text>()->text; }
    std::vector<JetFlyOver*> jets() { return engine().find_objects_of_type<JetFlyOver>(); }
    /// Lets the interface see the player's health, as it does each frame.
    void wound_to(float hit_points) {
        vitals().hit_points = hit_points;
        frames(1);
    }
};

TEST_F(StoreItemsTest, CountsComeFromTheStoredKeysAndReachTheInterface) {
    store(3, 2, 4);
    load();
    EXPECT_EQ(items().air_strike_count, 3);
    EXPECT_EQ(items().medic_pack_count, 2);
    EXPECT_EQ(items().shield_count, 4);
    EXPECT_TRUE(items().can_bombar);
    EXPECT_EQ(gui().total_air_strikes, 3);
    EXPECT_EQ(gui().total_medic_packs, 2);
    EXPECT_EQ(gui().total_shields, 4);
    EXPECT_EQ(label("AirStrikes"), "3");
    EXPECT_EQ(label("MedicKits"), "2");

    // Kits bought in the store during the mission show once the interface refreshes.
    store(3, 7, 4);
    gui().refresh_values();
    EXPECT_EQ(gui().total_medic_packs, 7);
    EXPECT_EQ(label("MedicKits"), "7");
}

// Nothing is stored beforehand, so loading has to write the starting counts. The fallback of -1
// tells a key that was never written from one holding 0, which matters for the shields.
TEST_F(StoreItemsTest, AFreshInstallStartsWithOneAirStrikeAndOneMedicKit) {
    load();
    EXPECT_EQ(prefs().get_int(keys::kAirStrikeCount, -1), 1);
    EXPECT_EQ(prefs().get_int(keys::kMedicPackCount, -1), 1);
    EXPECT_EQ(prefs().get_int(keys::kShieldCount, -1), 0);
    EXPECT_EQ(label("AirStrikes"), "1");
}

TEST_F(StoreItemsTest, AMedicKitHealsThePlayerAndIsSpentForGood) {
    store(0, 2);
    load();
    wound_to(40.0f);
    gui().medi_kit_pressed();
    // Measured against the player's own heal amount, so a change to that setting does not break
    // the check.
    EXPECT_FLOAT_EQ(vitals().hit_points, 40.0f + vitals().medic_kit_heal);
    EXPECT_EQ(items().medic_pack_count, 1);
    EXPECT_EQ(prefs().get_int(keys::kMedicPackCount), 1);
    EXPECT_EQ(label("MedicKits"), "1");
}

// The limit itself is refused: at 80 the kit stays. At 79 it adds 100 and gives 179, so the
// healing is not capped at 100. The store opens just when a kit is wanted and none is left.
TEST_F(StoreItemsTest, TheMedicKitButtonTakesAKitOnlyBelowEighty) {
    struct Case { float health; int kits; float healed; int kits_after; bool store; };
    for (const Case c : {Case{80.0f, 2, 80.0f, 2, false}, Case{79.0f, 2, 179.0f, 1, false}, Case{79.0f, 0, 79.0f, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.health) + " health, " + std::to_string(c.kits) + " kits");
        store(0, c.kits);
        // Each case loads the scene again, so health, counts and an opened store do not carry over
        // from the one before.
        load();
        wound_to(c.health);
        gui().medi_kit_pressed();
        EXPECT_FLOAT_EQ(vitals().hit_points, c.healed);
        EXPECT_EQ(prefs().get_int(keys::kMedicPackCount), c.kits_after);
        EXPECT_EQ(shown("Canvas/Store"), c.store);
    }
}

// Calls the controller directly, past the button's health check, so that the missing kit or the
// missing player is what stops the healing. Without a player the kit is also kept.
TEST_F(StoreItemsTest, NoKitLeftOrNoPlayerHealsNothing) {
    store(0, 0);
    load();
    wound_to(40.0f);
    items().use_medic_kit();
    EXPECT_FLOAT_EQ(vitals().hit_points, 40.0f);
    EXPECT_EQ(prefs().get_int(keys::kMedicPackCount), 0);

    store(0, 2);
    load(without_player());
    items().use_medic_kit();
    EXPECT_EQ(items().medic_pack_count, 2);
    EXPECT_EQ(prefs().get_int(keys::kMedicPackCount), 2);
}

TEST_F(StoreItemsTest, AnAirStrikeBringsAJetOverThePlayerOnceItIsPaidFor) {
    store(1, 0);
    load();
    gui().air_strike_pressed();
    // Stops the test here if there is no jet, since `front()` on an empty list is undefined.
    ASSERT_EQ(jets().size(), 1u);
    Transform& jet = jets().front()->transform();
    // The player stands at (100, 5, 40), so the jet starts at an offset of (-10, -2, 0) from it,
    // heading along (10, 2, 0).
    EXPECT_NEAR(jet.position().x, 90.0f, 1e-4f);
    EXPECT_NEAR(jet.position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(jet.position().z, 40.0f, 1e-4f);
    const Vec3 to_player = glm::normalize(Vec3(100, 5, 40) - jet.position());
    EXPECT_GT(glm::dot(jet.forward(), to_player), 0.999f);
    EXPECT_EQ(items().air_strike_count, 0);
    EXPECT_EQ(prefs().get_int(keys::kAirStrikeCount), 0);
    EXPECT_EQ(label("AirStrikes"), "0");

    // The second press finds none left: no jet here, the interface opens the store instead.
    gui().air_strike_pressed();
    EXPECT_EQ(jets().size(), 1u);
    EXPECT_TRUE(shown("Canvas/Store"));

    // The jet flies on along its heading and leaves the scene.
    const Vec3 start = jet.position();
    frames(10);
    ASSERT_EQ(jets().size(), 1u);
    EXPECT_GT(glm::dot(jets().front()->transform().position() - start, to_player), 1.0f);
    frames(6 * 60);
    EXPECT_TRUE(jets().empty());
}

// The origin takes the place of the player's position, so the usual offset alone gives (-10, -2,
// 0).
TEST_F(StoreItemsTest, WithoutAPlayerTheJetAimsAtTheOrigin) {
    store(2, 0);
    load(without_player());
    items().bombard_enemies();
    ASSERT_EQ(jets().size(), 1u);
    EXPECT_NEAR(glm::length(jets().front()->transform().position() - Vec3(-10, -2, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(prefs().get_int(keys::kAirStrikeCount), 1);

    // One strike is left for two calls: the first brings the count to 0 and the second must not
    // take it to -1. Consuming alone brings no further jet.
    items().consume_air_strike();
    items().consume_air_strike();
    EXPECT_EQ(prefs().get_int(keys::kAirStrikeCount), 0);
    EXPECT_EQ(jets().size(), 1u);
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

const std::string kGiftScene = RIDGELINE_SOURCE_ROOT "/tests/fixtures/gift_crate.scene.json";

using GiftCrateTest = MissionTest;

// The crate follows its panel's activation at once, with no frame in between. The panel's animator
// then runs alone until a set time, when it is switched off and the crate's is switched on.
TEST_F(GiftCrateTest, TheGiftCrateShowsWithItsPanelAndOpensAfterItsTime) {
    load_mission(1, kGiftScene);
    frames(1);
    EXPECT_FALSE(shown("Crate"));
    object("GiftPanel").set_active(true);
    EXPECT_TRUE(shown("Crate"));
    Animator& panel = *object("GiftPanel").get_component<Animator>();
    Animator& crate = *object("Crate").get_component<Animator>();
    frames(20);  // a third of a second
    EXPECT_TRUE(panel.enabled());
    EXPECT_FALSE(crate.enabled());
    // 40 frames in all, two thirds of a second; the switch falls somewhere between the two checks.
    frames(20);
    EXPECT_FALSE(panel.enabled());
    EXPECT_TRUE(crate.enabled());

    EXPECT_FALSE(shown("Rifle"));
    // Called directly, so revealing the rifle and the ammo is checked without waiting for the
    // crate's animation.
    object("Crate").get_component<ScifiCrate>()->OnThem();
    EXPECT_TRUE(shown("Rifle"));
    EXPECT_TRUE(shown("Ammo"));
}

}  // namespace
}  // namespace rl::test
