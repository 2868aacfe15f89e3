// The level descriptor's escape targets: one copy a frame until the count is reached.
#include "game/mission/array_start_pos.h"
#include "game/mission/in_game_gui.h"
#include "platform/engine/log.h"
#include "tests/game/mission/mission_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

// Loads a mission whose descriptor is rewritten for each case, releases the escape targets and
// counts the copies frame by frame. Each case pairs a list of positions with a wanted count and
// says how many copies should appear and whether an error is logged. Creation must wait for the
// release, add one copy a frame, and stop at the count or when the positions run out. A second
// release on the same descriptor must then add nothing.
struct EscapeCase {
    const char* name;
    const char* positions;  ///< the scene's list of escape positions
    int count;              ///< spwan_gentle_man_escape_mission
    int created;
    bool error;
    friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }
};

class EscapeTargets : public MissionTest, public ::testing::WithParamInterface<EscapeCase> {
protected:
    // Copies are recognised by the "(Clone)" suffix, so the Crate they are made from is not
    // counted.
    std::vector<Object*> copies() {
        std::vector<Object*> found;
        engine().scenes().active_scene().for_each_object([&](Object& o) {
            if (o.name() == "Crate(Clone)") found.push_back(&o);
        });
        return found;
    }
    int targets() { return static_cast<int>(copies().size()); }
};

TEST_P(EscapeTargets, AreCreatedOneAFrameOnceReleased) {
    const EscapeCase& c = GetParam();
    // The positions go in as raw JSON, so a case must supply a complete array with its brackets
    // and quotes.
    const std::string descriptor = std::string(R"("player_start_pos": "Points/LevelStart", "is_escape_mission": true,)") +
                                   R"( "gentleman_prefab": "Crate", "gentle_man_pos_escape_mission": )" + c.positions +
                                   R"(, "spwan_gentle_man_escape_mission": )" + std::to_string(c.count);
    // The first replacement extends the descriptor, and the second adds a Crate object beside
    // Points, so that the name in gentleman_prefab has something to refer to.
    load_mission(1, mission_variant({{R"("player_start_pos": "Points/LevelStart")", descriptor},
                                     {R"({ "name": "Points", "children": [)", R"({ "name": "Crate" }, { "name": "Points", "children": [)"}}));
    frames(3);
    EXPECT_EQ(targets(), 0) << "nothing before the release";

    // Capturing starts after the load, so messages logged while loading don't count towards the
    // one error line expected below.
    LogCapture log;
    object("LevelDescriptor").get_component<array_start_pos>()->spawn_gentle_man();
    EXPECT_TRUE(InGameGUI::agent_arrive_or_not);
    for (int frame = 1; frame <= c.created; ++frame) {
        frames(1);
        EXPECT_EQ(targets(), frame);
    }
    // Three spare frames would reveal a surplus copy. With one position and a count of 3, the
    // total must stay at 1.
    frames(3);
    ASSERT_EQ(targets(), c.created);
    if (c.created > 0) {
        EXPECT_EQ(distance(copies()[0]->transform().position(), position("Points/P1")), 0.0f);
    }
    // The spawning flag must be cleared in every case, including the one that runs out of
    // positions.
    EXPECT_FALSE(object("LevelDescriptor").get_component<array_start_pos>()->yes_spawn);
    EXPECT_EQ(log.lines().size() == 1 && log.lines()[0].level == LogLevel::error, c.error);

    // The count is never reset, so a second release creates nothing.
    object("LevelDescriptor").get_component<array_start_pos>()->spawn_gentle_man();
    frames(3);
    EXPECT_EQ(targets(), c.created);
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeTargets,
                         ::testing::Values(EscapeCase{"Two", R"(["Points/P1", "Points/P2"])", 2, 2, false},
                                           EscapeCase{"NoneAsked", R"(["Points/P1"])", 0, 0, false},
                                           EscapeCase{"FewerPositionsThanTargets", R"(["Points/P1"])", 3, 1, true}),
                         CaseName{});

}  // namespace
}  // namespace rl::test
