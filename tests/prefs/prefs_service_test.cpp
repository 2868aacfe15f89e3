// The settings store the game's components reach through the engine.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {
namespace {

TEST(PrefsService, WorksBeforeAnyStoreIsProvided) {
    Engine engine;
    Prefs& prefs = engine.service<Prefs>();
    EXPECT_FALSE(prefs.is_persistent());
    prefs.set_int("coins", 5);
    EXPECT_EQ(&engine.service<Prefs>(), &prefs);
    EXPECT_EQ(engine.service<Prefs>().get_int("coins"), 5);
}

TEST(PrefsService, FollowsTheStoreThatIsProvided) {
    Engine engine;
    Prefs& fallback = engine.service<Prefs>();
    fallback.set_string("music", "no");
    const auto chosen = Prefs::open_in_memory();
    engine.provide(*chosen);
    engine.service<Prefs>().set_string("music", "yes");
    EXPECT_EQ(chosen->get_string("music"), "yes");

    engine.services().remove<Prefs>();
    EXPECT_FALSE(engine.service<Prefs>().has_key("music")) << "a fresh in-memory store, not the one provided";
}

TEST(PrefsService, EachEngineHasItsOwnStore) {
    Engine first;
    first.service<Prefs>().set_int("level", 3);
    Engine second;
    EXPECT_FALSE(second.service<Prefs>().has_key("level"));
    EXPECT_EQ(first.service<Prefs>().get_int("level"), 3);
}

}  // namespace
}  // namespace rl
