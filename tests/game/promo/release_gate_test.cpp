// The release gate: the calendar rule at start-up, the five-day refresh of the remote
// "IsHoliday" key, the debug build that forces the flag on, and the objects it hides.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/game_types.h"
#include "game/menus/preloadingscene.h"
#include "game/promo/can_enable.h"
#include "game/promo/read_date.h"
#include "game/promo/read_date_starter.h"
#include "game/state/game_statics.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/remote_config.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

// Fetches wait until the test answers them.
class ScriptedRemoteConfig final : public RemoteConfig {
public:
    // Keeps the callback instead of calling it, so a test can look at the state between request
    // and answer, or disable the caller in that gap.
    void fetch(FetchCompleted done) override { pending.push_back(std::move(done)); }
    // The key must match exactly, including case; a missing key gives the caller's fallback.
    bool get_bool(std::string_view key, bool fallback) const override {
        const auto it = values.find(std::string(key));
        return it == values.end() ? fallback : it->second;
    }
    // The list is moved out before any callback runs. A callback that fetches again then adds to
    // the fresh list, which leaves this loop's iterators valid and the new request waiting for the
    // next call.
    void answer_all() {
        std::vector<FetchCompleted> answering = std::move(pending);
        pending.clear();
        for (FetchCompleted& done : answering) done();
    }

    // Its size is the number of fetches sent and not yet answered, which the tests use to tell
    // whether a check was due.
    std::vector<FetchCompleted> pending;
    std::map<std::string, bool> values;
};

// Three plain numbers with no calendar check, because a planned day such as 30 February has to be
// representable.
struct Day {
    int year, month, day;
};

// Sets up the engine with in-memory prefs, the scripted remote config and a fixed date of 10 March
// 2026. The game's statics are reset on both sides of a test, since the release flags are static
// and would otherwise carry over to the next one.
class ReleaseGate : public ::testing::Test {
protected:
    ReleaseGate() {
        reset_game_statics();
        register_game_types();
        engine.provide(*prefs);
        engine.provide<RemoteConfig>(remote);
        set_today({2026, 3, 10});
    }
    ~ReleaseGate() override { reset_game_statics(); }

    void set_today(Day d) {
        const auto days = std::chrono::sys_days{std::chrono::year{d.year} / d.month / d.day};
        // Thirteen hours past midnight UTC keeps the calendar date the same from thirteen hours
        // behind UTC to almost eleven ahead. The clock stands still, so running frames never
        // changes the day.
        engine.application().set_clock([days] { return std::chrono::system_clock::time_point(days) + std::chrono::hours(13); });
    }
    // The plan is kept as three separate integers, and writing one moves the day on which the next
    // checker will fetch.
    void store_next_check(Day d) {
        prefs->set_int("NextYear", d.year);
        prefs->set_int("NextMonth", d.month);
        prefs->set_int("NextDate", d.day);
    }
    Day next_check() const { return {prefs->get_int("NextYear"), prefs->get_int("NextMonth"), prefs->get_int("NextDate")}; }
    Object& make(const std::string& name) { return engine.scenes().active_scene().create_object(name); }
    // The object is already active, so the checker does its work inside this call. Date, stored
    // values and debug setting must be in place before it.
    read_date& make_read_date() { return make("DateChecker").add_component<read_date>(); }

    // Prefs and remote are declared before the engine that refers to them, so they are destroyed
    // after it.
    std::unique_ptr<Prefs> prefs = Prefs::open_in_memory();
    ScriptedRemoteConfig remote;
    Engine engine;
};

struct NextCheckCase {
    const char* name;
    Day today;
    Day next;
};

class NextCheck : public ReleaseGate, public ::testing::WithParamInterface<NextCheckCase> {};

TEST_P(NextCheck, FirstRunPlansTheNextFetchFiveThirtyDayMonthDaysAheadAndFetchesAtOnce) {
    set_today(GetParam().today);
    // No plan is stored at this point, which counts as due.
    const read_date& checker = make_read_date();

    const Day next = next_check();
    EXPECT_EQ(next.year, GetParam().next.year);
    EXPECT_EQ(next.month, GetParam().next.month);
    EXPECT_EQ(next.day, GetParam().next.day);
    EXPECT_EQ(checker.expected_year, next.year);
    EXPECT_EQ(checker.expected_month, next.month);
    EXPECT_EQ(checker.expected_date, next.day);
    EXPECT_EQ(remote.pending.size(), 1u);
}

// Five is added to the day, and anything above 30 runs into the next month whatever the real month
// length. The 25th gives 30, even in February; the 26th gives 31, so the 1st; the 31st gives 36,
// so the 6th. 27 December gives 32, which becomes 2 January of the next year.
INSTANTIATE_TEST_SUITE_P(Dates, NextCheck,
                         ::testing::Values(NextCheckCase{"mid month", {2026, 3, 10}, {2026, 3, 15}},
                                           NextCheckCase{"the 25th", {2026, 2, 25}, {2026, 2, 30}},
                                           NextCheckCase{"the 26th", {2026, 4, 26}, {2026, 5, 1}},
                                           NextCheckCase{"the 30th", {2026, 6, 30}, {2026, 7, 5}},
                                           NextCheckCase{"the 31st", {2026, 7, 31}, {2026, 8, 6}},
                                           NextCheckCase{"27 December", {2026, 12, 27}, {2027, 1, 2}}),
                         CaseName{});

TEST_F(ReleaseGate, BeforeTheNextCheckNoFetchIsSentAndTheStoredFlagHolds) {
    // Two days after the fixture's date, so the check is not yet due.
    store_next_check({2026, 3, 12});
    prefs->set_int("dev_rel", 1);
    make_read_date();
    EXPECT_TRUE(remote.pending.empty());
    EXPECT_TRUE(read_date::dev_release);
    EXPECT_EQ(next_check().day, 12);
}

TEST_F(ReleaseGate, OnTheNextCheckDayItFetchesAgainAndPlansFiveDaysOn) {
    // The planned day is today, so equality counts as due, and the new plan is 10 + 5 = 15.
    store_next_check({2026, 3, 10});
    make_read_date();
    EXPECT_EQ(remote.pending.size(), 1u);
    EXPECT_EQ(next_check().day, 15);
    EXPECT_FALSE(read_date::dev_release) << "nothing stored and no answer yet";
    // The fallback of -1 tells a stored 0 from a missing key: the checker writes the 0 itself.
    EXPECT_EQ(prefs->get_int("dev_rel", -1), 0);
}

TEST_F(ReleaseGate, NextCheckInAnEarlierMonthOrYearIsDue) {
    // Both dates have a later day than the 10th, and December is also a later month than March.
    // They are due only if the year is compared first, then the month, then the day.
    for (const Day stored : {Day{2026, 2, 28}, Day{2025, 12, 30}}) {
        store_next_check(stored);
        remote.pending.clear();
        make_read_date();
        EXPECT_EQ(remote.pending.size(), 1u) << stored.year << "-" << stored.month << "-" << stored.day;
    }
}

// In each row stored_before is the opposite of the expected result, so a pass means the answer
// really changed the flag.
struct AnswerCase {
    const char* name;
    std::map<std::string, bool> remote_values;
    int stored_before;
    bool released;
};

class RemoteAnswer : public ReleaseGate, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RemoteAnswer, TheHolidayKeyDecidesTheFlagAndItsStoredCopy) {
    prefs->set_int("dev_rel", GetParam().stored_before);
    remote.values = GetParam().remote_values;
    // With no plan stored, this sends a fetch at once, and the values set above are read when it
    // is answered.
    make_read_date();
    remote.answer_all();
    EXPECT_EQ(read_date::dev_release, GetParam().released);
    EXPECT_EQ(prefs->get_int("dev_rel", -1), GetParam().released ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, RemoteAnswer,
                         ::testing::Values(AnswerCase{"holiday switches a released game off", {{"IsHoliday", true}}, 1, false},
                                           AnswerCase{"no holiday switches it on", {{"IsHoliday", false}}, 0, true},
                                           AnswerCase{"an answer without the key switches it on", {}, 0, true},
                                           AnswerCase{"other keys do not count", {{"isholiday", true}}, 0, true}),
                         CaseName{});

TEST_F(ReleaseGate, AnAnswerAfterTheCheckerIsDisabledOrGoneChangesNothing) {
    // This answer would switch the flag on, so a flag that stays off shows that the answer was
    // ignored.
    remote.values = {{"IsHoliday", false}};
    read_date& checker = make_read_date();
    checker.object().set_active(false);
    remote.answer_all();
    EXPECT_FALSE(read_date::dev_release);

    // The first checker moved the plan to 15 March. A past date makes the second one due, so that
    // it has a request in flight when it is destroyed.
    store_next_check({2026, 1, 1});
    read_date& second = make_read_date();
    engine.destroy(second.object());
    // A frame lets the destruction take effect before the answer arrives.
    engine.frame();
    remote.answer_all();
    EXPECT_FALSE(read_date::dev_release);
    EXPECT_EQ(prefs->get_int("dev_rel"), 0);
}

TEST_F(ReleaseGate, DebugBuildForcesTheFlagOnAndIgnoresTheRemoteKey) {
    engine.application().set_debug_build(true);
    // This value would switch the flag off if the checker listened to the answer.
    remote.values = {{"IsHoliday", true}};
    read_date& checker = make_read_date();
    EXPECT_TRUE(read_date::dev_release);
    EXPECT_EQ(prefs->get_int("dev_rel"), 1);
    remote.answer_all();
    EXPECT_TRUE(read_date::dev_release) << "a debug build adds no handler";

    // Cleared by hand, so that the forcing done on disable can be seen.
    read_date::dev_release = false;
    checker.object().set_active(false);
    EXPECT_TRUE(read_date::dev_release) << "disabling in a debug build forces it on again";
}

// own_flag is the starter's static dev_release, which is separate from the one in read_date.
struct StarterCase {
    const char* name;
    Day today;
    std::string country;
    int stored_before;  ///< -1: absent
    int stored_after;
    bool own_flag;
};

class CalendarRule : public ReleaseGate, public ::testing::WithParamInterface<StarterCase> {};

TEST_P(CalendarRule, ReleasesFromTheReleaseDateOnUnlessTheCountryIsHeldBack) {
    set_today(GetParam().today);
    prefs->set_string("which_country", GetParam().country);
    // A negative value leaves the key unset, which is how a first run looks.
    if (GetParam().stored_before >= 0) prefs->set_int("dev_rel", GetParam().stored_before);
    Object& starter = make("Starter");
    read_date_starter& rule = starter.add_component<read_date_starter>();
    EXPECT_EQ(prefs->get_int("dev_rel", -1), GetParam().stored_after);
    EXPECT_EQ(read_date_starter::dev_release, GetParam().own_flag);
    EXPECT_EQ(rule.expected_year, 2016);
}

TEST_F(ReleaseGate, TheStartUpSwitchLiftsTheCountryRule) {
    prefs->set_string("which_country", "Pakistan");
    // Set before the starter is added, because the rule is decided as the component is added. The
    // same date and country without the switch store 0.
    preloadingscene::ignore_country = true;
    make("Starter").add_component<read_date_starter>();
    EXPECT_EQ(prefs->get_int("dev_rel"), 1);
}

// The boundary is 28 May 2016, and that day itself counts as released. 30 April has a later day
// number but an earlier month, so it stays unreleased. The last row shows that a stored 1 wins
// over both the date and the country.
INSTANTIATE_TEST_SUITE_P(Days, CalendarRule,
                         ::testing::Values(StarterCase{"first run after the release date", {2026, 3, 10}, "", -1, 1, true},
                                           StarterCase{"the release day itself", {2016, 5, 28}, "", -1, 1, true},
                                           StarterCase{"the day before release", {2016, 5, 27}, "", -1, 0, false},
                                           StarterCase{"a month before release", {2016, 4, 30}, "", 0, 0, false},
                                           StarterCase{"held-back country", {2026, 3, 10}, "Pakistan", -1, 0, false},
                                           StarterCase{"another country", {2026, 3, 10}, "Norway", 0, 1, true},
                                           StarterCase{"already released", {2016, 1, 1}, "Pakistan", 1, 1, true}),
                         CaseName{});

TEST_F(ReleaseGate, GatedObjectsHideWhileUnreleasedExceptTheLanguageButtonAndTheUngated) {
    // The object is inactive while the two flags are set, because the rule is applied on enable
    // and would otherwise see their defaults.
    const auto gate = [&](const std::string& name, bool language_button, bool without_date) -> Object& {
        Object& o = make(name);
        o.set_active(false);
        can_enable& rule = o.add_component<can_enable>();
        rule.is_language_changer_button = language_button;
        rule.can_show_without_date = without_date;
        o.set_active(true);
        return o;
    };
    Object& gated = gate("Gated", false, false);
    Object& language = gate("Language", true, false);
    Object& ungated = gate("Ungated", false, true);
    engine.frame();
    EXPECT_FALSE(gated.active_self());
    EXPECT_TRUE(language.active_self());
    EXPECT_TRUE(ungated.active_self());

    read_date::dev_release = true;
    engine.frame();
    EXPECT_FALSE(gated.active_self()) << "it does not come back by itself";
    gated.set_active(true);
    engine.frame();
    EXPECT_TRUE(gated.active_self());

    read_date::dev_release = false;
    // Switching it off and on again triggers a new decision, and the object is hidden again within
    // the call, with no frame needed.
    gated.set_active(false);
    gated.set_active(true);
    EXPECT_FALSE(gated.active_self()) << "decided again on every enable";
}

}  // namespace
}  // namespace rl::test
