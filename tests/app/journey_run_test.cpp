// The bot plays the whole game from a fresh data folder: the start-up scene, the menus and three
// missions, then leaves through the main menu's exit. What it stored must add up.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/prefs.h"
#include "tests/app/game_runner.h"
#include "tests/support/temp_folder.h"

namespace rl::test {
namespace {

/// The name=value pairs of a line.
std::map<std::string, std::string> fields_of(const std::string& line) {
    std::map<std::string, std::string> fields;
    static const std::regex pair("([a-z_]+)=([^ ]+)");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), pair); it != std::sregex_iterator(); ++it)
        fields[(*it)[1]] = (*it)[2];
    return fields;
}

TEST(JourneyRun, ThreeMissionsFromAFreshStartAreWonAndTheirCoinsAndUnlocksAreStored) {
    TempFolder data;
    const RunResult run = run_game("--headless --bot --levels 3 --data-dir " + quoted(data.path().string()), false);
    ASSERT_EQ(run.status, 0) << run.output;

    std::vector<std::map<std::string, std::string>> missions;
    std::map<std::string, std::string> total;
    std::istringstream out(run.output);
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("mission ", 0) == 0) missions.push_back(fields_of(line));
        if (line.rfind("run: ", 0) == 0) total = fields_of(line);
    }
    ASSERT_EQ(missions.size(), 3u) << run.output;
    ASSERT_FALSE(total.empty()) << run.output;
    EXPECT_EQ(total["missions"], "3");
    EXPECT_EQ(total["won"], "3");

    const auto prefs = Prefs::open(data / "settings.db");
    int coins = 10;  // a new player's
    for (std::size_t i = 0; i < missions.size(); ++i) {
        auto& m = missions[i];
        const int level = static_cast<int>(i) + 1;
        SCOPED_TRACE("mission " + std::to_string(level));
        EXPECT_EQ(m["outcome"], "won");
        EXPECT_EQ(std::stoi(m["level"]), level) << "the newest level is played each time";
        // 20 to 24 coins a kill, 5 a head shot, and the newest level's bonus of level × 5 + 20.
        const int kills = std::stoi(m["soldiers_killed"]);
        const int bonus = 5 * std::stoi(m["head_shots"]) + level * 5 + 20;
        const int earned = std::stoi(m["coins_earned"]);
        EXPECT_GE(earned, 20 * kills + bonus);
        EXPECT_LE(earned, 24 * kills + bonus);
        coins += earned;
        EXPECT_EQ(std::stoi(m["coins"]), coins);
        EXPECT_EQ(std::stoi(m["levels_unlocked"]), level + 1);
    }
    EXPECT_EQ(prefs->get_int("total_coins"), coins);
    EXPECT_EQ(std::stoi(total["coins"]), coins);
    EXPECT_EQ(prefs->get_int("levels_unlocked"), 4);
    EXPECT_EQ(total["levels_unlocked"], "4");
    EXPECT_EQ(prefs->get_int("RunningLevel"), 4);
    EXPECT_EQ(prefs->get_int("weapon_sel_1", 1), std::stoi(total["weapon_selected"]));
    EXPECT_EQ(prefs->get_int("PlayerConsent", -1), 1) << "the consent question was answered";
    EXPECT_TRUE(prefs->has_key("language_selected")) << "the language panel was met on the first run";
    EXPECT_EQ(prefs->get_int("yes_no_rate_us", -1), 0) << "it left through the exit prompt, declining to rate";
}

}  // namespace
}  // namespace rl::test
