/*
 * Checks that LayerMask maps layers 0 to 31 to the bits of a 32-bit integer, signed values
 * included.
 */
#include "platform/physics/layer_mask.h"

#include <gtest/gtest.h>

#include <set>

namespace rl {
namespace {

std::set<int> layers_of(LayerMask mask) {
    std::set<int> layers;
    for (int layer = 0; layer < 32; ++layer) {
        if (mask.contains(layer)) layers.insert(layer);
    }
    return layers;
}

TEST(LayerMask, SoldierSightMaskHoldsItsFiveLayers) {
    // 1059841 = 1 + 1024 + 2048 + 8192 + 1048576, that is bits 0, 10, 11, 13 and 20.
    const LayerMask sight = LayerMask::from_int(1059841);
    EXPECT_EQ(layers_of(sight), (std::set<int>{0, 10, 11, 13, 20}));
    EXPECT_EQ(sight.bits, 0x102C01u);
    EXPECT_EQ(LayerMask::of({0, 10, 11, 13, 20}), sight);
}

TEST(LayerMask, MinusTwoFiftySevenIsEveryLayerButEight) {
    // In two's complement −257 is ~256: every bit set except bit 8.
    const LayerMask crosshair = LayerMask::from_int(-257);
    std::set<int> expected;
    for (int layer = 0; layer < 32; ++layer) {
        if (layer != 8) expected.insert(layer);
    }
    EXPECT_EQ(layers_of(crosshair), expected);
    EXPECT_EQ(crosshair.to_int(), -257);
}

TEST(LayerMask, LayersOutsideTheRangeAreNeverContained) {
    for (const int layer : {-1, 32, 1000}) {
        EXPECT_FALSE(LayerMask::all().contains(layer)) << layer;
    }
    // Out-of-range layers are dropped; shifting a 32-bit value by −1 or 32 would be undefined.
    EXPECT_EQ(LayerMask::of({-1, 32, 5}), LayerMask::of({5}));
    EXPECT_EQ(layers_of(LayerMask::none()), std::set<int>{});
    EXPECT_EQ(LayerMask::from_int(-1), LayerMask::all());
}

}  // namespace
}  // namespace rl
