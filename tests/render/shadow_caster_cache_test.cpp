// Which shadow casters the kept depth map holds and which are drawn again each frame.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/shadow_caster_cache.h"
#include "tests/support/case_name.h"

namespace rl {
namespace {

constexpr std::uint32_t kHouse = 1, kSoldier = 2;

ShadowCaster at(std::uint32_t mesh, Vec3 position) { return {mesh, glm::translate(Mat4(1.0f), position)}; }

/// Two houses and a soldier, who walks a metre along X each frame up to frame `walk_until`.
std::vector<ShadowCaster> village(int frame, int walk_until, bool second_house = true) {
    // The soldier stands at x = min(frame, walk_until): with 3 he is at 0, 1, 2, 3 and then 3
    // again, so frame 4 is the first to find him at rest. With 0 he never moves.
    std::vector<ShadowCaster> casters{at(kSoldier, {static_cast<float>(std::min(frame, walk_until)), 0, 5}),
                                      at(kHouse, {0, 0, 0})};
    // Added last, so the indices of the other two stay the same whether or not this house is
    // there.
    if (second_house) casters.push_back(at(kHouse, {10, 0, 0}));
    return casters;
}

Mat4 sun_view(float shift) { return glm::translate(Mat4(1.0f), Vec3(shift, 0, 0)); }

struct CacheCase {
    const char* name;
    int frames;
    std::function<std::vector<ShadowCaster>(int)> casters;
    std::function<Mat4(int)> view;
    // True when the kept map is to be cleared and drawn anew, false when the kept list is only
    // added to what it holds.
    bool redraw_kept;
    // These count what is drawn in that frame, not what the map contains: once everything is held,
    // both are 0.
    std::size_t kept, moving;  ///< of the last frame
    std::uint32_t moving_mesh = kSoldier;  ///< what is drawn over the copy, when one thing is
};

void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.name; }

class ShadowCasterCacheTable : public ::testing::TestWithParam<CacheCase> {};

TEST_P(ShadowCasterCacheTable, TheLastFramesPlan) {
    const CacheCase& c = GetParam();
    ShadowCasterCache cache;
    ShadowCasterCache::Plan plan;
    std::vector<ShadowCaster> casters;
    // One cache sees the frames in order, because each plan depends on those before it. Only the
    // plan of the last frame is checked.
    for (int frame = 0; frame < c.frames; ++frame) {
        casters = c.casters(frame);
        plan = cache.plan(casters, c.view(frame));
    }
    EXPECT_EQ(plan.redraw_kept, c.redraw_kept);
    EXPECT_EQ(plan.kept.size(), c.kept);
    EXPECT_EQ(plan.moving.size(), c.moving);
    // Only a full redraw has to list each caster. Otherwise those already in the kept map appear
    // in neither list.
    if (plan.redraw_kept) {
        EXPECT_EQ(plan.kept.size() + plan.moving.size(), casters.size()) << "each caster drawn once";
    }
    // The entries are indices into the caster list of the same frame, so that list has to outlive
    // the loop above.
    for (const std::size_t i : plan.moving) {
        if (c.moving == 1) {
            EXPECT_EQ(casters[i].mesh, c.moving_mesh);
        }
    }
}

const auto still_sun = [](int) { return sun_view(0.0f); };

// A newcomer takes three frames to settle. The house that appears in frame 2 is drawn over the
// copy, in frame 3 it is found unmoved and added to the kept map, and in frame 4 nothing is drawn.
// A caster that vanishes forces a full redraw instead, since a depth map cannot give back what one
// caster covered.
INSTANTIATE_TEST_SUITE_P(
    Render, ShadowCasterCacheTable,
    ::testing::Values(
        CacheCase{"the first frame draws everything over an empty map", 1, [](int f) { return village(f, 0); },
                  still_sun, true, 0, 3},
        CacheCase{"the second frame keeps what stood still", 2, [](int f) { return village(f, 0); }, still_sun,
                  true, 3, 0},
        CacheCase{"nothing moves: nothing is drawn", 4, [](int f) { return village(f, 0); }, still_sun, false, 0, 0},
        CacheCase{"a soldier walks past the houses: only he is drawn", 5, [](int f) { return village(f, 99); },
                  still_sun, false, 0, 1},
        CacheCase{"the sun's view moves: the kept map is drawn again", 4, [](int f) { return village(f, 0); },
                  [](int f) { return sun_view(static_cast<float>(f)); }, true, 3, 0},
        CacheCase{"a house is blown up: it leaves the kept map", 4, [](int f) { return village(f, 0, f < 3); },
                  still_sun, true, 2, 0},
        CacheCase{"a soldier stops walking: he is drawn into the kept map", 5, [](int f) { return village(f, 3); },
                  still_sun, false, 1, 0},
        CacheCase{"and then nothing is drawn", 6, [](int f) { return village(f, 3); }, still_sun, false, 0, 0},
        CacheCase{"a house comes into view: drawn over the copy first", 3,
                  [](int f) { return village(f, 0, f >= 2); }, still_sun, false, 0, 1, kHouse},
        CacheCase{"and then into the kept map, which is not cleared", 4,
                  [](int f) { return village(f, 0, f >= 2); }, still_sun, false, 1, 0},
        CacheCase{"and then the kept map holds it", 5, [](int f) { return village(f, 0, f >= 2); }, still_sun, false,
                  0, 0}),
    CaseName{});

TEST(ShadowCasterCache, AForgottenMapIsDrawnAgain) {
    ShadowCasterCache cache;
    const std::vector<ShadowCaster> casters = village(0, 0);
    // The first frame starts the cache, the second fills the kept map and the third leaves it
    // alone. The same casters and view would thus need no redraw, so the one asked for at the end
    // comes from forgetting.
    for (int frame = 0; frame < 3; ++frame) cache.plan(casters, sun_view(0.0f));
    EXPECT_TRUE(cache.holds_casters());
    cache.forget();
    EXPECT_FALSE(cache.holds_casters());
    EXPECT_TRUE(cache.plan(casters, sun_view(0.0f)).redraw_kept);
}

}  // namespace
}  // namespace rl
