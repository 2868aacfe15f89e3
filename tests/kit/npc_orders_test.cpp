// Orders the kit gives soldiers: the move zone, patrol paths and spawn sources.
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/kit/character_health.h"
#include "platform/kit/move_zone.h"
#include "platform/kit/npc_behaviour.h"
#include "platform/kit/npc_directory.h"
#include "platform/kit/npc_spawn_source.h"
#include "platform/kit/waypoint_path.h"

namespace rl {
namespace {

// Drives the orders through a bare scene: each test creates its objects in code, steps the engine
// and reads the public state of the soldiers, the path or the source. No level or floor is loaded,
// so a soldier's arrival is staged by setting its position. The engine is declared before the
// scene reference, which is taken from it.
class NpcOrders : public ::testing::Test {
protected:
    NpcOrders() { AudioSystem::set_default_output(AudioOutput::silent); }
    Engine engine;
    Scene& scene = engine.scenes().active_scene();

    // Faction 1, the default, is the side that obeys the move zone below; faction 2 serves as the
    // enemy.
    NpcBehaviour& soldier(const std::string& name, Vec3 at, int faction = 1) {
        Object& o = scene.create_object(name);
        o.transform().set_position(at);
        auto& npc = o.add_component<NpcBehaviour>();
        npc.factionNum = faction;
        return npc;
    }
};

TEST_F(NpcOrders, MoveZoneSendsFriendliesAndTurnsThemToThePlayerOnArrival) {
    Object& player = scene.create_object("Player");
    player.transform().set_position({0, 0, -20});
    auto& directory = scene.create_object("NPC Manager").add_component<NpcDirectory>();
    NpcBehaviour& friendly = soldier("Friendly", {0, 0, 0});
    NpcBehaviour& enemy = soldier("Enemy", {3, 0, 0}, 2);
    for (NpcBehaviour* npc : {&friendly, &enemy}) {
        npc->playerObj = &player;
        // Both sides are registered, so the enemy's missing order comes from its faction and not
        // from being unknown to the directory.
        directory.register_npc(*npc);
    }
    // Switched on beforehand so that the test can see the order clear it.
    friendly.followPlayer = true;
    Object& zone_object = scene.create_object("Zone");
    auto& zone = zone_object.add_component<MoveZone>();
    Object& goal = scene.create_object("Goal");
    goal.transform().set_position({10, 0, 0});
    zone.destination = &goal;

    engine.run_frames(3);
    EXPECT_FALSE(zone.triggered()) << "the player is outside";
    // The player jumps from 20 units away to 1 unit from the zone's centre, and a single frame
    // must be enough to trigger it.
    player.transform().set_position({0, 0, 1});
    engine.frame();
    ASSERT_TRUE(zone.triggered());
    EXPECT_TRUE(friendly.orderedMove && friendly.cancelRotate);
    EXPECT_FALSE(friendly.followPlayer);
    EXPECT_EQ(friendly.startPosition, Vec3(10, 0, 0));
    EXPECT_FALSE(enemy.orderedMove) << "only the player's side takes orders";

    // One unit short of the goal at (10, 0, 0) has to count as arrival: cancelRotate clears on the
    // next frame and the turn is running two frames later.
    friendly.transform().set_position({9, 0, 0});  // the soldier's own routines walk it there
    engine.frame();
    EXPECT_FALSE(friendly.cancelRotate);
    engine.run_frames(2);
    EXPECT_TRUE(friendly.turning);
    engine.run_frames(150);
    EXPECT_FALSE(friendly.turning);
    // Multiplying by (1, 0, 1) drops the height, so only the heading counts. From (9, 0, 0) to (0,
    // 0, 1) it is about (-0.994, 0, 0.110), and a dot product above 0.99 allows roughly 8 degrees
    // of error.
    const Vec3 to_player = normalized(Vec3(player.transform().position() - friendly.transform().position()) * Vec3(1, 0, 1));
    EXPECT_GT(dot(friendly.transform().forward(), to_player), 0.99f) << "it faces the player";
}

TEST_F(NpcOrders, ANewTurnReplacesTheRunningOne) {
    struct Case {
        const char* name;
        bool first_started_by_name;  // as a tool or a test may start it, not through the kit
    };
    for (const Case c : {Case{"both started by the kit", false}, Case{"the first started by name", true}}) {
        NpcBehaviour& npc = soldier(c.name, {0, 0, 0});
        if (c.first_started_by_name) {
            // This start bypasses start_rotate_towards. If the kit stopped only turns it had
            // started itself, this one would keep running and the count below would be 2.
            npc.start_routine("RotateTowards", npc.RotateTowards({5, 0, 5}, 1.0f, 60.0f, false));
        } else {
            npc.start_rotate_towards({5, 0, 5}, 1.0f, 60.0f, false);
        }
        engine.frame();
        // The first turn must really be under way, or the second would have nothing to replace.
        ASSERT_TRUE(npc.turning) << c.name;
        npc.start_rotate_towards({-5, 0, 5}, 1.0f, 60.0f, false);
        engine.frame();
        EXPECT_EQ(engine.routines().count(npc), 1) << c.name;
    }
}

TEST_F(NpcOrders, WaypointPathTakesItsChildrenInOrder) {
    Object& path_object = scene.create_object("Path");
    for (const char* name : {"A", "B", "C"}) scene.create_object(name, &path_object);
    // The children are there before the path component is added, and the queries follow without a
    // frame in between.
    auto& path = path_object.add_component<WaypointPath>();
    ASSERT_EQ(path.count(), 3);
    EXPECT_EQ(path.waypoint(1)->name(), "B");
    EXPECT_EQ(path.index_of(path_object.find_child("C")), 2);
    // Valid indices are 0 to 2, so 3 yields null; the path's own object is not one of its
    // waypoints and yields -1.
    EXPECT_EQ(path.waypoint(3), nullptr);
    EXPECT_EQ(path.index_of(&path_object), -1);
}

TEST_F(NpcOrders, SpawnSourceReplacesItsDeadUpToItsTotal) {
    Object& prefab_holder = scene.create_object("Templates");
    // The inactive parent keeps the template out of play. It carries an NpcBehaviour too, yet the
    // search below must find one soldier, the spawned copy.
    prefab_holder.set_active(false);
    Object& templ = scene.create_object("Trooper", &prefab_holder);
    templ.add_component<NpcBehaviour>();
    templ.add_component<CharacterHealth>().ragdoll_time = 0.0f;
    Object& source_object = scene.create_object("Source");
    source_object.transform().set_position({4, 0, 4});
    auto& source = source_object.add_component<NpcSpawnSource>();
    source.npc_template = &templ;
    source.total_to_spawn = 2;
    source.respawn_delay = 1.0f;
    engine.frame();
    ASSERT_EQ(source.spawned_count(), 1);
    std::vector<NpcBehaviour*> made = engine.find_objects_of_type<NpcBehaviour>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0]->spawned);
    EXPECT_EQ(made[0]->NpcSpawnSourceComponent.get(), &source);
    EXPECT_EQ(made[0]->transform().position(), Vec3(4, 0, 4));

    // The death reaches the source within this call, as alive() is read before another frame runs.
    made[0]->get_component<CharacterHealth>()->apply_damage(1000.0f);
    EXPECT_EQ(source.alive(), 0);
    // The delay of 1 second is 60 frames, so 70 leaves ten to spare.
    engine.run_frames(70);
    EXPECT_EQ(source.spawned_count(), 2);
    EXPECT_EQ(source.alive(), 1);
    for (NpcBehaviour* npc : engine.find_objects_of_type<NpcBehaviour>()) {
        // A behaviour that has been switched off is passed over, so only soldiers still acting
        // take the damage.
        if (npc->enabled()) npc->get_component<CharacterHealth>()->apply_damage(1000.0f);
    }
    engine.run_frames(70);
    // The total counts everyone ever spawned, not the living: with both dead and the delay over
    // again, no third soldier appears.
    EXPECT_EQ(source.spawned_count(), 2) << "the total is reached";
}

}  // namespace
}  // namespace rl
