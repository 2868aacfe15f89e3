// The bullet display of the clip: the shared clip size shown at the start, icons shown and
// hidden by the count with the first left as placed, and the fired-round animation on a drop.
#include <string>
#include <vector>

#include "game/mission/clip_counter.h"
#include "game/mission/clip_size_manager.h"
#include "game/state/game_data.h"
#include "tests/kit/player_rig_test.h"

namespace rl::test {
namespace {

// Builds a small bullet display and compares which icons are active with the count it was given.
// The fixture sets the shared clip size, assembles the icons and the animation under one parent,
// then switches the parent on and runs a frame. The first tests drive the manager directly, and
// the last lets a ClipCounter carry the rifle's rounds to it through shots and a reload. Icon 0
// starts hidden and must stay so, which makes a count of n show icons 1 to n.
class ClipSizeManagerTest : public PlayerRig {
protected:
    /// Six icons (the first hidden, to see that it is left alone) and a hidden animation.
    clip_size_manager& build_display(int clip_size) {
        game_data::Instance()->ist_clip_size = clip_size;
        Object& display = scene().create_object("Bullets");
        // The parent stays inactive until its icons and animation are in place, so the manager
        // first becomes active with its fields filled. The shared clip size is set earlier still,
        // because the start count is read from it.
        display.set_active(false);
        clip_size_manager& manager = display.add_component<clip_size_manager>();
        for (int i = 0; i < 6; ++i) {
            Object& icon = scene().create_object("Bullet" + std::to_string(i), &display);
            icon.set_active(i != 0);
            manager.bullets.emplace_back(&icon);
        }
        anim = &scene().create_object("FiredBullet", &display);
        anim->set_active(false);
        manager.fired_bullet_anim = anim;
        display.set_active(true);
        frames(1);
        return manager;
    }
    std::vector<bool> shown(const clip_size_manager& manager) const {
        std::vector<bool> out;
        for (const Ref<Object>& icon : manager.bullets) out.push_back(icon->active_self());
        return out;
    }
    Object* anim = nullptr;
};

TEST_F(ClipSizeManagerTest, ShowsTheSharedClipAtTheStartWithoutTheFiredAnimation) {
    clip_size_manager& manager = build_display(3);
    EXPECT_EQ(manager.last_time_bullets, 3);
    EXPECT_EQ(shown(manager), (std::vector<bool>{false, true, true, true, false, false}));
    EXPECT_FALSE(anim->active_self());
}

TEST_F(ClipSizeManagerTest, AFallingCountHidesIconsAndPlaysTheFiredAnimation) {
    clip_size_manager& manager = build_display(3);
    // Going from 3 to 5 is a rise, so icons 4 and 5 appear and the animation stays off. The next
    // call drops from 5 to 1, which counts as firing.
    manager.set_bullet_active(5);
    EXPECT_EQ(shown(manager), (std::vector<bool>{false, true, true, true, true, true}));
    EXPECT_FALSE(anim->active_self()) << "a count above the start one is no shot";

    manager.set_bullet_active(1);
    EXPECT_EQ(shown(manager), (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_TRUE(anim->active_self());
}

TEST_F(ClipSizeManagerTest, TheDisplayFollowsTheRifleThroughShotsAndTheReload) {
    build();
    WeaponUnit& rifle = weapon(0);
    rifle.clip_size = 3;
    // With no wait between shots, the loop below can fire on successive frames and assert that
    // each shot succeeds.
    rifle.fire_rate = 0.0f;
    clip_size_manager& manager = build_display(3);
    manager.object().add_component<ClipCounter>();
    frames(1);
    EXPECT_EQ(shown(manager), (std::vector<bool>{false, true, true, true, false, false}));

    ASSERT_TRUE(rifle.fire());
    frames(1);
    EXPECT_EQ(shown(manager), (std::vector<bool>{false, true, true, false, false, false}));
    EXPECT_TRUE(anim->active_self()) << "a shot plays the fired round";

    // Switched on only now, so that emptying the clip starts the reload without a call from the
    // test.
    rifle.auto_reload = true;
    while (rifle.ammo > 0) {
        ASSERT_TRUE(rifle.fire());
        frames(1);
    }
    EXPECT_EQ(shown(manager), (std::vector<bool>{false, false, false, false, false, false}));
    // The extra 0.1 carries the run just past the end of the reload.
    run(rifle.reload_time + 0.1f);
    EXPECT_EQ(rifle.ammo, 3);
    EXPECT_EQ(shown(manager), (std::vector<bool>{false, true, true, true, false, false})) << "the reload fills it again";
}

}  // namespace
}  // namespace rl::test
