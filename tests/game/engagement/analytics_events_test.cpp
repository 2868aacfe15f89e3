// The analytics events: their names (the account code first), parameter keys and values, and
// the stored counters behind them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/engagement/ads_count_analytics.h"
#include "game/engagement/engagement_registration.h"
#include "game/engagement/level_complete_analytics.h"
#include "game/engagement/level_fail_analytics.h"
#include "game/engagement/level_start_analytics.h"
#include "game/mission/game_manager.h"
#include "game/promo/get_data_from_server.h"
#include "game/promo/promo_registration.h"
#include "game/state/game_statics.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/analytics.h"
#include "tests/support/case_name.h"

namespace rl {
namespace {

using Parameters = Analytics::Parameters;

// Equality covers the name and the whole parameter map, so comparing a log with an expected vector
// also catches an extra event, a wrong order or an additional parameter.
struct Event {
    std::string name;
    Parameters parameters;
    bool operator==(const Event&) const = default;
};

// Stands in for the analytics service and keeps events in the order they were sent. The name
// arrives as a string_view, so it is copied into a string that stays valid after the call.
class EventLog final : public Analytics {
public:
    std::vector<Event> events;
    void custom_event(std::string_view name, const Parameters& parameters) override {
        events.push_back({std::string(name), parameters});
    }
};

// GoogleTest finds this by argument-dependent lookup and uses it to print both vectors when a
// comparison fails.
void PrintTo(const Event& e, std::ostream* os) {
    *os << e.name << " {";
    for (const auto& [key, value] : e.parameters) *os << key << ": " << value << " ";
    *os << "}";
}

struct AnalyticsEvents : ::testing::Test {
    EventLog analytics;  // outlives the engine that holds it
    Engine engine;
    // Members initialise in declaration order, so engine must stay above the two references taken
    // from it.
    Prefs& prefs = engine.provide(Prefs::open_in_memory());
    // The template argument registers the log under the interface type instead of its own class.
    Analytics& installed = engine.provide<Analytics>(analytics);
    Object* ads = nullptr;

    // Game statics outlast a single test, so they are reset before it and again in the destructor;
    // otherwise a level_no set here could reach the next test.
    AnalyticsEvents() {
        reset_game_statics();
        register_promo_types();
        register_engagement_types();
    }
    ~AnalyticsEvents() override { reset_game_statics(); }

    /// The ads object of the start-up scene, for the account coded "tst"; it downloads nothing.
    void make_ads_object() {
        ads = &engine.scenes().active_scene().create_object("AdsObject");
        // The object stays switched off while its components are added and filled in, so nothing
        // that runs on activation sees an account without its name.
        ads->set_active(false);
        auto& data = ads->add_component<Get_Data_From_Server>();
        data.account_is = static_cast<Get_Data_From_Server::account>(-1);
        // This string becomes the prefix of the expected names, as in "tst_For_Admob".
        data.account_name_is = "tst";
        ads->add_component<Ads_Count_Analytics>();
        ads->set_active(true);
    }

    // Adds T to a new active object and runs one frame, in which it starts and may report.
    // Settings, level_no and the ads object must therefore be in place before the call. Objects
    // from earlier calls remain in the scene.
    template <class T>
    void start_on_a_view() {
        engine.scenes().active_scene().create_object("View").add_component<T>();
        engine.frame();
    }

    // Returns nullopt for an absent key, which a plain get_int could not tell from a stored zero.
    // The tests rely on this to show that nothing was written.
    std::optional<int> stored(const std::string& key) const {
        return prefs.has_key(key) ? std::optional<int>(prefs.get_int(key)) : std::nullopt;
    }
};

// ad is the argument of Push_Ad_Data, event the full name including the account prefix, and
// counter the settings key behind it.
struct AdCase {
    std::string name;
    std::string ad;
    std::string event;
    std::string counter;
};

class AdCounts : public AnalyticsEvents, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdCounts, SendTheStoredCountThenRaiseIt) {
    const AdCase& c = GetParam();
    make_ads_object();
    prefs.set_int(c.counter, 1);  // the start-up default
    auto* counter = ads->get_component<Ads_Count_Analytics>();
    counter->Push_Ad_Data(c.ad);
    counter->Push_Ad_Data(c.ad);
    // The value is sent before it is raised: a stored 1 is sent and becomes 2, then 2 is sent and
    // becomes 3.
    EXPECT_EQ(analytics.events, (std::vector<Event>{{c.event, {{"_Ad_count", 1}}}, {c.event, {{"_Ad_count", 2}}}}));
    EXPECT_EQ(stored(c.counter), 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdCounts,
    ::testing::Values(AdCase{"admob", "admob", "tst_For_Admob", "Admob_ad_count"},
                      AdCase{"orvia", "orvia", "tst_For_Orvia", "Orvia_ad_count"},
                      AdCase{"home", "home", "tst_For_Home", "Home_ad_count"},
                      AdCase{"reward", "reward", "tst_For_Reward", "Reward_ad_count"}),
    CaseName());

TEST_F(AnalyticsEvents, AnUnknownAdKindOrAMissingAdsObjectChangesNothing) {
    // Created before the ads object exists, so this push finds no account, sends nothing and
    // leaves the key absent.
    Ads_Count_Analytics& lone = engine.scenes().active_scene().create_object("Lone").add_component<Ads_Count_Analytics>();
    lone.Push_Ad_Data("orvia");
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(stored("Orvia_ad_count"), std::nullopt);

    make_ads_object();
    ads->get_component<Ads_Count_Analytics>()->Push_Ad_Data("banner");
    // The kind is matched with its case: "orvia" is known, "Orvia" is not.
    ads->get_component<Ads_Count_Analytics>()->Push_Ad_Data("Orvia");
    EXPECT_TRUE(analytics.events.empty());
    lone.Push_Ad_Data("orvia");  // looks the ads object up again, now that there is one
    // No counter was stored beforehand, so the count sent is 0 and the stored value becomes 1.
    EXPECT_EQ(analytics.events, (std::vector<Event>{{"tst_For_Orvia", {{"_Ad_count", 0}}}}));
    EXPECT_EQ(stored("Orvia_ad_count"), 1);
}

// An empty sent means that no event is expected. level_after is separate from level because
// starting may rewrite GameManager::level_no.
struct StartCase {
    std::string name;
    int level;
    int count;
    std::optional<int> sent;
    int count_after;
    int level_after;
};

class LevelStarts : public AnalyticsEvents, public ::testing::WithParamInterface<StartCase> {};

// A start is reported when the level equals level_start_count, and the count then moves on by one.
// A level ahead of the count or behind it sends nothing and leaves the count alone.
TEST_P(LevelStarts, AreReportedOnceInOrder) {
    const StartCase& c = GetParam();
    make_ads_object();
    prefs.set_int("level_start_count", c.count);
    GameManager::level_no = c.level;
    start_on_a_view<level_Start_analytics>();
    std::vector<Event> expected;
    if (c.sent) expected.push_back({"tst_Level_Start", {{"level_number", *c.sent}}});
    EXPECT_EQ(analytics.events, expected);
    EXPECT_EQ(stored("level_start_count"), c.count_after);
    EXPECT_EQ(GameManager::level_no, c.level_after);
}

// Level 2 with count 2 sends 2 and stores 3. Level 0 is first turned into 1, which then matches
// count 1, so 1 is sent and 2 stored.
INSTANTIATE_TEST_SUITE_P(Levels, LevelStarts,
    ::testing::Values(StartCase{"ahead of the count", 3, 2, std::nullopt, 2, 3},
                      StartCase{"the next in order", 2, 2, 2, 3, 2},
                      StartCase{"level zero plays as one", 0, 1, 1, 2, 1},
                      StartCase{"replayed level", 1, 4, std::nullopt, 4, 1}),
    CaseName());

TEST_F(AnalyticsEvents, LevelStartNeedsTheAdsObject) {
    prefs.set_int("level_start_count", 1);
    GameManager::level_no = 1;
    start_on_a_view<level_Start_analytics>();
    EXPECT_TRUE(analytics.events.empty());
    // The level matches the count here, yet the count stays at 1: a start that could not be sent
    // is not marked as reported.
    EXPECT_EQ(stored("level_start_count"), 1);
}

TEST_F(AnalyticsEvents, CompletionIsReportedAtTheEdgeOfProgress) {
    prefs.set_int("levels_unlocked", 3);
    // The level already equals levels_unlocked, so the missing ads object is the one reason for
    // the silence that follows.
    GameManager::level_no = 3;
    start_on_a_view<level_complete_analytics>();
    EXPECT_TRUE(analytics.events.empty()) << "no ads object, no event";

    make_ads_object();
    GameManager::level_no = 2;
    start_on_a_view<level_complete_analytics>();
    EXPECT_TRUE(analytics.events.empty()) << "a level behind the progress";
    GameManager::level_no = 3;
    start_on_a_view<level_complete_analytics>();
    // Two earlier views are still in the scene, so the single event also shows that they do not
    // report late once their conditions come to hold.
    EXPECT_EQ(analytics.events, (std::vector<Event>{{"tst_Level_Complete", {{"level_number", 3}}}}));
}

// The three optionals separate "absent" from zero: stored_before leaves the key unwritten, sent
// expects no event, and stored_after expects no key.
struct FailCase {
    std::string name;
    int level;
    bool ads_object;
    std::optional<int> stored_before;
    std::optional<int> sent;
    std::optional<int> stored_after;
};

class LevelFailures : public AnalyticsEvents, public ::testing::WithParamInterface<FailCase> {};

TEST_P(LevelFailures, AreCountedForTheFirstFiveLevels) {
    const FailCase& c = GetParam();
    if (c.ads_object) make_ads_object();
    // The level number is part of both the key and the event: level 2 uses "level_no_2_fail_count"
    // and "tst_Level_no_2".
    const std::string key = "level_no_" + std::to_string(c.level) + "_fail_count";
    if (c.stored_before) prefs.set_int(key, *c.stored_before);
    GameManager::level_no = c.level;
    start_on_a_view<Level_Fail_Analytics>();
    std::vector<Event> expected;
    if (c.sent) expected.push_back({"tst_Level_no_" + std::to_string(c.level), {{"_Fail_count_is", *c.sent}}});
    EXPECT_EQ(analytics.events, expected);
    EXPECT_EQ(stored(key), c.stored_after);
}

// As with the ads, the old count is sent and the raised one stored: 7 goes out and 8 stays, or 0
// and 1 for an absent key. Levels 5 and 6 mark the two sides of the limit; for level 6 the key is
// not even created. Without the ads object the counter is left as it was.
INSTANTIATE_TEST_SUITE_P(Levels, LevelFailures,
    ::testing::Values(FailCase{"second failure of level 2", 2, true, 1, 1, 2},
                      FailCase{"level 5 counted", 5, true, 7, 7, 8},
                      FailCase{"absent counter starts at zero", 4, true, std::nullopt, 0, 1},
                      FailCase{"level 6 neither counted nor sent", 6, true, std::nullopt, std::nullopt, std::nullopt},
                      FailCase{"no ads object", 2, false, 1, std::nullopt, 1}),
    CaseName());

}  // namespace
}  // namespace rl
