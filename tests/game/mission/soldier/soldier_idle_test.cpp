// A soldier's idle routines: a guard back at its post, patrol paths, movement held back around
// a shot, and the joke of a friendly soldier.
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/kit/waypoint_path.h"
#include "tests/game/mission/soldier/soldier_scene.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

using SoldierIdle = SoldierScene;

// The soldier spawns 8 m from the origin, and its post is then moved there, so the idle routine
// has to bring it back. At 2 m/s the 0.4 s and 5 s runs allow up to 10.8 m, enough to come within
// the 2.6 m tolerance of the post.
TEST_F(SoldierIdle, GuardWalksBackToItsPostAndStandsThereSilently) {
    AI& ai = soldier({8, 0, 0}, 0.0f, [](AI& s) { s.walkSpeed = 2.0f; });
    until_senses_on(ai);
    // Set after spawning, because the soldier has to be standing away from its post before there
    // is a way back to walk.
    ai.startPosition = {0, 0, 0};
    run(0.4f);
    EXPECT_EQ(agent_of(ai).speed, 2.0f) << "a guard walks";
    EXPECT_EQ(anim_state(ai), 1);
    // Baseline taken while it is already moving, so the later comparison shows that steps kept
    // sounding on the way.
    const int steps_walking = ai.footsteps_played();
    run(5.0f);
    EXPECT_LT(distance(ai.transform().position(), {0, 0, 0}), 2.6f);
    EXPECT_GT(ai.footsteps_played(), steps_walking);
    EXPECT_EQ(anim_state(ai), 0);
    // Counted again after the arrival; any step in the next 3 s would break the equality.
    const int steps = ai.footsteps_played();
    run(3.0f);
    EXPECT_EQ(ai.footsteps_played(), steps) << "standing at the post is silent";
    EXPECT_TRUE(agent_of(ai).is_stopped());
    EXPECT_STREQ(ai.idle_routine(), "StandWatch");
}

class SoldierPatrol : public SoldierScene {
protected:
    // Builds a path whose waypoints are child objects W0, W1 and so on, in list order, which is
    // the order `index_of` reports in `walk`. The component is added last, when its children are
    // already in place. The scene owns the objects, so the reference holds while the scene lives.
    WaypointPath& path(const std::vector<Vec3>& points) {
        Object& o = scene().create_object("Path");
        for (std::size_t i = 0; i < points.size(); ++i) {
            scene().create_object("W" + std::to_string(i), &o).transform().set_position(points[i]);
        }
        return o.add_component<WaypointPath>();
    }
    /// The waypoint indices the soldier heads for over `seconds`, without repeats.
    std::vector<int> walk(AI& ai, WaypointPath& p, float seconds) {
        std::vector<int> seen;
        // One frame at a time, so that a waypoint held for a short while is still recorded; 10 s
        // makes 600 samples.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            frames(1);
            const int index = p.index_of(ai.curWayPoint.get());
            // A negative index means the soldier has no current waypoint on this path. Only
            // neighbouring repeats are dropped: 0, 0, 1, 1, 0 becomes 0, 1, 0, so a return to an
            // earlier waypoint stays visible.
            if (index >= 0 && (seen.empty() || seen.back() != index)) seen.push_back(index);
        }
        return seen;
    }
};

// For the fourth entry to show, the soldier must have reached waypoints 0, 1 and 0 again: roughly
// 6 + 12 + 12 = 30 m within the 10 s.
TEST_F(SoldierPatrol, TwoWaypointsAreWalkedBackAndForth) {
    WaypointPath& p = path({{-6, 0, 0}, {6, 0, 0}});
    AI& ai = soldier({-12, 0, 0}, 0.0f, [&p](AI& s) {
        s.waypointGroup = &p;
        s.walkOnPatrol = false;
    });
    const std::vector<int> seen = walk(ai, p, 10.0f);
    // Guards the `begin() + 4` below, which would run past the end of a shorter list.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 4), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_STREQ(ai.idle_routine(), "Patrol");
}

TEST_F(SoldierPatrol, AfterAnAttackItWaitsAStepBeforeWalkingOn) {
    WaypointPath& p = path({{-6, 0, 0}, {6, 0, 0}});
    AI& ai = soldier({0, 0, 0}, 0.0f, [&p](AI& s) { s.waypointGroup = &p; });
    place_player({0, 0, 20});  // in sight, beyond the shooting range: the soldier runs at the player
    // Waits up to 5 s and stops on the frame the attack starts; the assertion after it separates a
    // timeout from a success.
    for (int i = 0; i < 60 * 5 && !ai.attacking(); ++i) frames(1);
    ASSERT_TRUE(ai.attacking());
    run(0.5f);
    place_player({0, 0, 45});  // out of the sight range: the next attack step ends the attack
    // Steps single frames so that the loop ends on the very frame the attack does. The check for a
    // missing movement order is about that moment, and a longer run would step past it.
    for (int i = 0; i < 60 && ai.attacking(); ++i) frames(1);
    ASSERT_FALSE(ai.attacking());
    // Distance from the agent's goal to the nearer waypoint. Without a goal it gives 1e9, which
    // satisfies "no order yet" and fails "walks on", so both checks below can use it unchanged.
    const auto to_waypoint = [&] {
        const std::optional<Vec3> goal = agent_of(ai).destination();
        return goal ? std::min(distance(*goal, {-6, 0, 0}), distance(*goal, {6, 0, 0})) : 1e9f;
    };
    EXPECT_GT(to_waypoint(), 1.0f) << "no movement order in the step the attack ended";
    // 21 frames, enough for the next step of the soldier's routine to give the order.
    run(0.35f);
    EXPECT_LT(to_waypoint(), 0.5f) << "the next step walks on";
}

// A path on which the soldier ends up standing guard, with the waypoint indices `walk` should
// report on the way.
struct GuardCase {
    const char* name;
    std::vector<Vec3> points;
    bool patrol_once;
    std::vector<int> visited;
};

class SoldierBecomesGuard : public SoldierPatrol, public ::testing::WithParamInterface<GuardCase> {};

// Unlike the back-and-forth patrol, the whole list is compared: any index after the last waypoint
// would show that the soldier had set off again. The checks after `walk` depend on its 8 s having
// passed.
TEST_P(SoldierBecomesGuard, AtTheEndOfItsPath) {
    const GuardCase& c = GetParam();
    WaypointPath& p = path(c.points);
    AI& ai = soldier({0, 0, 0}, 0.0f, [&p, &c](AI& s) {
        s.waypointGroup = &p;
        s.walkOnPatrol = false;
        s.patrolOnce = c.patrol_once;
    });
    EXPECT_EQ(walk(ai, p, 8.0f), c.visited);
    EXPECT_STREQ(ai.idle_routine(), "StandWatch");
    EXPECT_EQ(ai.startPosition, c.points.back()) << "the last waypoint is the new post";
    EXPECT_LT(distance(ai.transform().position(), c.points.back()), 2.6f);
}

// A single waypoint makes a guard even with `patrol_once` off, while the longer path needs it on.
// That path is 6 + 8 + 7.2 = 21.2 m long, to be covered within the 8 s.
INSTANTIATE_TEST_SUITE_P(Cases, SoldierBecomesGuard,
                         ::testing::Values(GuardCase{"one_waypoint", {{6, 0, 0}}, false, {0}},
                                           GuardCase{"patrol_once", {{6, 0, 0}, {6, 0, 8}, {0, 0, 12}}, true, {0, 1, 2}}),
                         CaseName{});

// Covers two separate holds on movement: `attackFinished` being false, and `attackTime` lying in
// the future after the shot has ended.
TEST_F(SoldierIdle, MovementWaitsForTheShotAndTwoSecondsAfterIt) {
    AI& ai = soldier({0, 0, 0});
    until_senses_on(ai);
    NavAgent& agent = agent_of(ai);
    ai.attackFinished = false;  // a shot in progress
    ai.TravelToPoint({5, 0, 5});
    EXPECT_TRUE(agent.is_stopped()) << "the order is ignored";
    // The agent may have no destination at all or an older one; both are fine as long as it is not
    // the ordered point. The `&&` keeps the empty optional from being dereferenced.
    EXPECT_FALSE(agent.destination() && distance(*agent.destination(), {5, 0, 5}) < 0.5f);
    ai.attackFinished = true;

    ai.attackTime = now() + 2.0f;  // as a shot leaves it
    // Moving the post 8 m away gives the soldier a reason to walk; otherwise standing still would
    // prove nothing.
    ai.startPosition = {8, 0, 0};
    // Ends 0.2 s before `attackTime`; the following 1 s run ends 0.8 s after it, which leaves time
    // to set off but not to arrive.
    run(1.8f);
    EXPECT_LT(distance(ai.transform().position(), {0, 0, 0}), 0.05f) << "no movement while it counts as attacking";
    run(1.0f);
    EXPECT_GT(distance(ai.transform().position(), {0, 0, 0}), 0.2f) << "back to the new post";
}

struct JokeCase {
    const char* name;
    std::vector<int> bursts;  // use commands 0.2 s apart; a 0.6 s pause between bursts
    bool joke;
};

class SoldierJoke : public SoldierScene, public ::testing::WithParamInterface<JokeCase> {};

// The joke shows as a change of `jokePlaying` from its negative starting value. That is checked
// before each command, so a joke set off by the 33rd or an earlier command fails at the next one.
TEST_P(SoldierJoke, ThirtyFourRapidUseCommandsPlayIt) {
    const JokeCase& c = GetParam();
    AI& ai = soldier({0, 0, 3}, 180.0f, [](AI& s) {
        s.factionNum = 1;
        s.followOnUse = true;
        s.jokeFx = "generated:gunshot";
    });
    until_senses_on(ai);
    const float before = ai.jokePlaying;
    ASSERT_LT(before, 0.0f);
    for (std::size_t b = 0; b < c.bursts.size(); ++b) {
        // The last command of a burst is itself followed by 0.2 s, so 0.8 s pass between the
        // commands on either side of the pause.
        if (b > 0) run(0.6f);
        for (int i = 0; i < c.bursts[b]; ++i) {
            ASSERT_EQ(ai.jokePlaying, before) << "played early, at command " << i + 1;
            ai.CommandNPC();
            run(0.2f);
        }
    }
    EXPECT_EQ(ai.jokePlaying != before, c.joke);
}

// 33 and 34 sit on either side of the limit. The broken case sends 40 in all, so a count that
// survived the pause would reach 34 at the 14th command of the second burst.
INSTANTIATE_TEST_SUITE_P(Cases, SoldierJoke,
                         ::testing::Values(JokeCase{"thirty_three", {33}, false},
                                           JokeCase{"thirty_four", {34}, true},
                                           JokeCase{"broken_by_a_pause", {20, 20}, false}),
                         CaseName{});

}  // namespace
}  // namespace rl::test
