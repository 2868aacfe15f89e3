// The settings store the game's components reach through the engine.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "tests/support/temp_folder.h"

namespace rl {
namespace {

// Checks the store that components get through engine.service<Prefs>(). Without a provided store
// an engine makes its own in memory and keeps handing out that one; provide() puts another in its
// place until it is removed. Engines share nothing, and a scene change makes the provided store
// fold its write-ahead log into the file.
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
    // The first fallback held "no" under this key, so its absence shows that the old fallback has
    // not come back either.
    EXPECT_FALSE(engine.service<Prefs>().has_key("music")) << "a fresh in-memory store, not the one provided";
}

TEST(PrefsService, EachEngineHasItsOwnStore) {
    Engine first;
    first.service<Prefs>().set_int("level", 3);
    Engine second;
    EXPECT_FALSE(second.service<Prefs>().has_key("level"));
    EXPECT_EQ(first.service<Prefs>().get_int("level"), 3);
}

// A missing log counts as 0, so the tests need not care whether SQLite empties the file or deletes
// it.
std::uintmax_t wal_size(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file.string() + "-wal", ec);
    return ec ? 0 : size;
}

// A scene change is a safe point: what was written so far is folded into the file and synced,
// so a power cut later cannot take it.
TEST(PrefsService, ASceneChangeFoldsTheWriteAheadLogIntoTheFile) {
    const TempFolder folder;
    folder.write("scenes/next.scene.json", R"({"objects": []})");
    Engine engine(EngineSettings{.asset_root = folder.path()});
    const std::filesystem::path file = folder / "prefs.db";
    Prefs& prefs = engine.provide(Prefs::open(file));
    prefs.set_int("levels_unlocked", 4);
    // The log must hold something first, or finding it empty after the scene change would prove
    // nothing.
    ASSERT_GT(wal_size(file), 0u);

    engine.scenes().load_now("next");
    EXPECT_EQ(wal_size(file), 0u);
    prefs.set_int("levels_unlocked", 5);
    EXPECT_GT(wal_size(file), 0u) << "writes go on into the log";
    EXPECT_TRUE(prefs.checkpoint());
    EXPECT_EQ(wal_size(file), 0u);
}

}  // namespace
}  // namespace rl
