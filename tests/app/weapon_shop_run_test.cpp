// Buying and upgrading a rifle in the main menu through the executable's --automate, as a
// player's presses would, and the stored settings it leaves; with too few coins nothing
// changes and the not-enough-coins panel leads back to the screen that opened it, whose back
// button returns to the main panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/prefs.h"
#include "tests/app/game_runner.h"
#include "tests/support/temp_folder.h"

namespace rl::test {
namespace {

using nlohmann::json;

const std::string kSelection = "Canvas/WeaponSelectionPanel";
const std::string kUpgrade = "Canvas/WeaponUpgradePanel";
const std::string kNotEnough = "Canvas/NotEnoughCoinsPanel";

std::string press(const std::string& path) { return R"({"cmd": "press", "path": ")" + path + R"("})"; }
std::string shown(const std::string& path) { return R"({"cmd": "wait_shown", "timeout": 1, "path": ")" + path + R"("})"; }
std::string setting(const std::string& key) { return R"({"cmd": "setting", "key": ")" + key + R"("})"; }
std::string frame() { return R"({"cmd": "wait", "frames": 1})"; }

class WeaponShopRun : public ::testing::Test {
protected:
    /// A player past the language choice with `coins`, in the main menu with the weapon selection open.
    void start_with(int coins) {
        auto prefs = Prefs::open(temp / "settings.db");
        prefs->set_int("language_selected", 1);
        prefs->set_int("total_coins", coins);
    }

    /// The answers to the weapons button and then `lines`, which must all succeed.
    std::vector<json> run(std::vector<std::string> lines) {
        lines.insert(lines.begin(), {frame(), press("Canvas/MainPanel/Buttons/Weapons"), shown(kSelection)});
        const RunResult result = run_automation(temp.path(), "main_menu", lines);
        EXPECT_EQ(result.status, 0) << result.output;
        const std::vector<json> answers = json_lines(result.output);
        for (const json& answer : answers) EXPECT_TRUE(!answer.is_discarded() && answer["ok"] == true) << answer;
        EXPECT_EQ(answers.size(), lines.size()) << result.output;
        return answers;
    }
    /// The stored value a "setting" answer reports.
    static json value(const json& answer) { return answer["value"]; }

    TempFolder temp;
};

TEST_F(WeaponShopRun, BuysTheSecondRifleAndUpgradesItsDamage) {
    start_with(700);
    const std::vector<json> answers = run({
        press(kSelection + "/Box/Next"), frame(),
        press(kSelection + "/Box/Cards/Card2/Locked/Buy"), frame(),
        press(kSelection + "/Box/Cards/Card2/Owned/Upgrade"), shown(kUpgrade + "/Box/Cards/Card2"),
        press(kUpgrade + "/Box/Cards/Card2/Rows/damage/Upgrade"), frame(),
        setting("total_coins"), setting("weapons_unlocked_2"), setting("weapon_sel_1"),
        setting("weapon_2_damage"), setting("weapon_2_clipsize"), setting("weapon_2_zoom"),
        press(kUpgrade + "/Box/Back"), shown(kSelection + "/Box/Cards/Card2/Owned/Play"),
    });
    ASSERT_EQ(answers.size(), 19u);
    EXPECT_EQ(value(answers[11]), 700 - 500 - 150) << "the rifle's price, then its second damage level";
    EXPECT_EQ(value(answers[12]), 1);
    EXPECT_EQ(value(answers[13]), 2) << "the bought rifle is the one selected";
    EXPECT_EQ(value(answers[14]), 2);
    EXPECT_EQ(value(answers[15]), 3) << "the card seeded the clip size with the rifle's first level";
    EXPECT_EQ(value(answers[16]), 1);
}

TEST_F(WeaponShopRun, TooFewCoinsChangeNothingAndThePanelReturnsToItsOpener) {
    start_with(499);
    const std::vector<json> answers = run({
        press(kSelection + "/Box/Next"), frame(),
        press(kSelection + "/Box/Cards/Card2/Locked/Buy"), shown(kNotEnough),
        R"({"cmd": "dump", "under": "Canvas/WeaponSelectionPanel"})",
        setting("total_coins"), setting("weapons_unlocked_2"), setting("weapon_sel_1"),
        press(kNotEnough + "/Box/Ok"), shown(kSelection + "/Box/Cards/Card1/Owned/Play"),
        press(kSelection + "/Box/Back"), shown("Canvas/MainPanel/Buttons/Weapons"),
    });
    ASSERT_EQ(answers.size(), 15u);
    EXPECT_EQ(answers[7]["objects"][0]["path"], kSelection);
    EXPECT_EQ(answers[7]["objects"][0]["shown"], false) << "the selection hides under the panel";
    EXPECT_EQ(value(answers[8]), 499);
    EXPECT_EQ(value(answers[9]), 0);
    EXPECT_EQ(value(answers[10]), 1) << "back on the selection, the card shown is the selected rifle's";
}

}  // namespace
}  // namespace rl::test
