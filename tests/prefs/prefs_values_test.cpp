// Values, kinds, fallbacks and keys of the stored settings, across a reopen of the real file.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/prefs/prefs.h"
#include "tests/support/file_bytes.h"

namespace rl {
namespace {

// Writes settings of each kind and checks that they come back with the same value and kind, mostly
// after the file is opened again. The fixture's open() gives a new store on the same file in a
// folder made for that test. The writing store is closed before the reopen, by an inner scope or
// as a temporary, so the values must come from the file and not from memory. set_value() and
// expect_stored() pick the typed call from the kind the PrefValue holds.
struct StoredCase {
    std::string key;
    PrefValue value;
};

void set_value(Prefs& prefs, const std::string& key, const PrefValue& value) {
    if (const int* number = std::get_if<int>(&value)) prefs.set_int(key, *number);
    if (const float* number = std::get_if<float>(&value)) prefs.set_float(key, *number);
    if (const std::string* text = std::get_if<std::string>(&value)) prefs.set_string(key, *text);
}

/// Reads the key with the kind of `like`; floats are compared bit for bit.
void expect_stored(const Prefs& prefs, const std::string& key, const PrefValue& like) {
    SCOPED_TRACE("key " + key);
    EXPECT_TRUE(prefs.has_key(key));
    if (const int* number = std::get_if<int>(&like)) {
        // The fallbacks here are values that no case stores, so a missing key cannot pass for a
        // stored one.
        EXPECT_EQ(prefs.get_int(key, 12345), *number);
    } else if (const float* real = std::get_if<float>(&like)) {
        // Comparing the floats themselves would let 0.0 pass for -0.0; their bits differ, 0
        // against 0x80000000.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.get_float(key, 12345.0f)), std::bit_cast<std::uint32_t>(*real));
    } else {
        EXPECT_EQ(prefs.get_string(key, "fallback"), std::get<std::string>(like));
    }
}

class PrefsFile : public ::testing::Test {
protected:
    std::unique_ptr<Prefs> open() { return Prefs::open(folder_ / "prefs.db"); }

    TempFolder folder_;
};

TEST_F(PrefsFile, ValuesOfEachKindSurviveReopen) {
    // The values sit at the edges: the ends of int, the smallest float, which rounding to zero
    // would lose, and a text of 20000 bytes, longer than a 4096-byte page. One literal is split in
    // two because a hex escape would otherwise take the following "e" as another digit.
    const std::vector<StoredCase> cases = {
        {"int_zero", 0},
        {"levels_unlocked", 9},
        {"armour_selected", -1},
        {"int_max", std::numeric_limits<int>::max()},
        {"int_min", std::numeric_limits<int>::min()},
        {"music_value", 0.5f},
        {"PlayerArmour", 121.0f},
        {"float_fraction", 0.1f},
        {"float_negative_zero", -0.0f},
        {"float_max", std::numeric_limits<float>::max()},
        {"float_smallest", std::numeric_limits<float>::denorm_min()},
        {"float_infinity", -std::numeric_limits<float>::infinity()},
        {"string_empty", std::string()},
        {"Music", std::string("yes")},
        {"stars_value1", std::string(61, '0')},
        {"which_country", std::string("Gr\xC3\xBC\xC3\x9F" "e \xE7\x8B\x99\xE6\x92\x83")},
        {"string_long", std::string(20000, 'w')},
    };
    {
        const auto prefs = open();
        ASSERT_TRUE(prefs->is_persistent());
        for (const StoredCase& c : cases) set_value(*prefs, c.key, c.value);
        for (const StoredCase& c : cases) expect_stored(*prefs, c.key, c.value);
    }
    const auto reopened = open();
    for (const StoredCase& c : cases) expect_stored(*reopened, c.key, c.value);
}

TEST_F(PrefsFile, NotANumberFloatSurvivesReopen) {
    // The temporary store closes at the end of this statement, before the reopen. SQLite turns a
    // NaN bound as a real into NULL, so this value can get lost where other floats do not.
    open()->set_float("nan", std::numeric_limits<float>::quiet_NaN());
    const auto reopened = open();
    EXPECT_TRUE(reopened->has_key("nan"));
    // NaN is not equal to itself, so only isnan can check it.
    EXPECT_TRUE(std::isnan(reopened->get_float("nan", 1.0f)));
}

TEST_F(PrefsFile, LastWriteOfAKeyWins) {
    {
        const auto prefs = open();
        for (int coins = 0; coins <= 100; ++coins) prefs->set_int("total_coins", coins);
        prefs->set_string("Music", "yes");
        prefs->set_string("Music", "no");
    }
    const auto reopened = open();
    EXPECT_EQ(reopened->get_int("total_coins"), 100);
    EXPECT_EQ(reopened->get_string("Music"), "no");
}

TEST_F(PrefsFile, WritingAnotherKindReplacesTheKind) {
    // Each pair is written to one key, first then second. In the last pair the numbers are equal
    // and only the kind differs, so a store that skipped writes of an equal number would fail. For
    // key0, get_string must give "seven" and get_int its fallback of -9.
    const std::vector<std::pair<PrefValue, PrefValue>> changes = {
        {7, std::string("seven")},
        {std::string("0.5"), 0.5f},
        {2.5f, 3},
        {1, 1.0f},
    };
    {
        const auto prefs = open();
        for (std::size_t i = 0; i < changes.size(); ++i) {
            set_value(*prefs, "key" + std::to_string(i), changes[i].first);
            set_value(*prefs, "key" + std::to_string(i), changes[i].second);
        }
    }
    const auto reopened = open();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const std::string key = "key" + std::to_string(i);
        expect_stored(*reopened, key, changes[i].second);
        SCOPED_TRACE(key);
        // The old kind is gone: reading it gives the fallback.
        if (std::holds_alternative<int>(changes[i].first)) {
            EXPECT_EQ(reopened->get_int(key, -9), -9);
        } else if (std::holds_alternative<float>(changes[i].first)) {
            EXPECT_EQ(reopened->get_float(key, -9.0f), -9.0f);
        } else {
            EXPECT_EQ(reopened->get_string(key, "none"), "none");
        }
    }
}

/// Every read of a missing key or of another kind gives the fallback, default or given.
void expect_fallbacks(const Prefs& prefs) {
    EXPECT_EQ(prefs.get_int("missing"), 0);
    EXPECT_EQ(prefs.get_float("missing"), 0.0f);
    EXPECT_EQ(prefs.get_string("missing"), "");
    EXPECT_EQ(prefs.get_int("missing", 1), 1);
    EXPECT_EQ(prefs.get_float("missing", 100.0f), 100.0f);
    EXPECT_EQ(prefs.get_string("missing", "no"), "no");

    EXPECT_EQ(prefs.get_float("an_int"), 0.0f);
    EXPECT_EQ(prefs.get_string("an_int", "x"), "x");
    EXPECT_EQ(prefs.get_int("a_float", 4), 4);
    EXPECT_EQ(prefs.get_string("a_float"), "");
    // Kinds are not converted on reading: the text is "12", which would parse as a number, yet
    // get_int gives 0.
    EXPECT_EQ(prefs.get_int("a_string"), 0);
    EXPECT_EQ(prefs.get_float("a_string", 0.25f), 0.25f);
}

void write_one_of_each(Prefs& prefs) {
    prefs.set_int("an_int", 5);
    prefs.set_float("a_float", 2.0f);
    prefs.set_string("a_string", "12");
}

TEST_F(PrefsFile, MissingAndWrongKindReadsGiveTheFallback) {
    const auto memory = Prefs::open_in_memory();
    write_one_of_each(*memory);
    {
        SCOPED_TRACE("in memory");
        expect_fallbacks(*memory);
    }
    // The temporary store is closed before the next open, so the same expectations now run on
    // values loaded from the file.
    write_one_of_each(*open());
    SCOPED_TRACE("reopened file");
    expect_fallbacks(*open());
}

TEST_F(PrefsFile, HasKeyTellsPresenceWhateverTheValue) {
    {
        const auto prefs = open();
        EXPECT_FALSE(prefs->has_key("PlayerConsent"));
        // A stored 0 reads the same as a missing key through get_int, so only has_key can tell
        // them apart.
        prefs->set_int("PlayerConsent", 0);
        prefs->set_float("zero_float", 0.0f);
        prefs->set_string("", "");
        prefs->set_int("RandomPanels1", 1);
    }
    const auto reopened = open();
    EXPECT_TRUE(reopened->has_key("PlayerConsent"));
    EXPECT_TRUE(reopened->has_key("zero_float"));
    // The empty string is a key like any other, even with an empty text as its value.
    EXPECT_TRUE(reopened->has_key(""));
    EXPECT_TRUE(reopened->has_key("RandomPanels1"));
    // Keys match whole and exactly: a shorter start, another case or an added space makes a
    // different key.
    EXPECT_FALSE(reopened->has_key("RandomPanels"));
    EXPECT_FALSE(reopened->has_key("playerconsent"));
    EXPECT_FALSE(reopened->has_key("PlayerConsent "));
}

TEST_F(PrefsFile, KeysAndTextsThatLookLikeSqlRoundTrip) {
    // Pasted into a statement, the quotes would end the SQL string early; %, _ and * are wildcards
    // in SQL patterns, and ?1 is the form of a bound parameter.
    const std::vector<std::string> keys = {
        "x'); DROP TABLE prefs;--", "\"; DELETE FROM prefs; --", "a%b_c*", "it's", "?1", "key with spaces",
    };
    {
        const auto prefs = open();
        prefs->set_int("total_coins", 10);
        for (const std::string& key : keys) prefs->set_string(key, key + "'); DROP TABLE prefs;--");
    }
    const auto reopened = open();
    EXPECT_EQ(reopened->get_int("total_coins"), 10);
    for (const std::string& key : keys) EXPECT_EQ(reopened->get_string(key), key + "'); DROP TABLE prefs;--") << key;
    // "x" is what would be left of the first key if its quote had ended the string.
    EXPECT_FALSE(reopened->has_key("x"));
}

TEST_F(PrefsFile, FoldersAreCreatedAsNeeded) {
    // None of the three folders exists yet, so open() has to create the whole chain.
    const std::filesystem::path file = folder_ / "data/ridgeline/deeper/prefs.db";
    Prefs::open(file)->set_int("dev_rel", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    const auto reopened = Prefs::open(file);
    EXPECT_TRUE(reopened->is_persistent());
    EXPECT_EQ(reopened->file(), file);
    EXPECT_EQ(reopened->get_int("dev_rel"), 1);
}

}  // namespace
}  // namespace rl
