// The process-wide store that components reach.
#include <gtest/gtest.h>

#include "platform/prefs/prefs.h"

namespace rl {
namespace {

// Checks which store Prefs::current() hands out: an in-memory fallback at first, then the one
// given to set_current(), and the same fallback again once that store is unset or destroyed. The
// current store is shared by the whole process, so the fixture unsets it after each test to keep
// it from reaching the next.
class PrefsCurrent : public ::testing::Test {
protected:
    void TearDown() override { Prefs::set_current(nullptr); }
};

TEST_F(PrefsCurrent, WorksBeforeAnyStoreIsSet) {
    Prefs& prefs = Prefs::current();
    EXPECT_FALSE(prefs.is_persistent());
    prefs.set_int("current_test_coins", 5);
    EXPECT_EQ(&Prefs::current(), &prefs);
    EXPECT_EQ(Prefs::current().get_int("current_test_coins"), 5);
}

TEST_F(PrefsCurrent, FollowsTheStoreThatIsSet) {
    Prefs& fallback = Prefs::current();
    const auto chosen = Prefs::open_in_memory();
    Prefs::set_current(chosen.get());
    Prefs::current().set_string("current_test_music", "yes");
    EXPECT_EQ(chosen->get_string("current_test_music"), "yes");
    EXPECT_FALSE(fallback.has_key("current_test_music"));

    Prefs::set_current(nullptr);
    EXPECT_EQ(&Prefs::current(), &fallback);
}

TEST_F(PrefsCurrent, DestroyedStoreStopsBeingCurrent) {
    Prefs& fallback = Prefs::current();
    auto chosen = Prefs::open_in_memory();
    Prefs::set_current(chosen.get());
    // The store dies while it is still current; current() must then give the fallback, not a
    // dangling reference.
    chosen.reset();
    EXPECT_EQ(&Prefs::current(), &fallback);
    EXPECT_EQ(Prefs::current().get_int("current_test_missing", 3), 3);
}

}  // namespace
}  // namespace rl
