// The automation reader in process: what the game asked of its services is reported in the
// next answer, and the recorders leave with the automation.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/automation.h"
#include "game/game_types.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"
#include "platform/services/analytics.h"
#include "platform/services/link_opener.h"

namespace rl::test {
namespace {

/// On its first frame: one analytics event and one link, as a level start and a button would.
class ServiceCaller : public Component {
public:
    void on_update() override {
        if (done_) return;
        done_ = true;
        engine().service<Analytics>().custom_event("level_start", {{"level", 3}});
        engine().service<LinkOpener>().open("https://example.org/store");
    }
    static void reflect(Reflect<ServiceCaller>&) {}

private:
    bool done_ = false;
};

std::vector<nlohmann::json> drive(Engine& engine, const std::string& commands) {
    std::istringstream in(commands);
    std::ostringstream out;
    {
        Automation automation(engine, in, out);
        while (automation.before_frame()) {
            engine.frame();
            automation.after_frame();
        }
    }
    std::vector<nlohmann::json> answers;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
    return answers;
}

TEST(Automation, ReportsAnalyticsEventsAndLinksInTheNextAnswer) {
    Engine engine;
    engine.scenes().active_scene().create_object("Caller").add_component<ServiceCaller>();
    const auto answers = drive(engine, "{\"cmd\": \"events\"}\n{\"cmd\": \"wait\", \"frames\": 1}\n{\"cmd\": \"events\"}\n");

    ASSERT_EQ(answers.size(), 3u);
    const nlohmann::json& after_frame = answers[1]["events"];
    ASSERT_EQ(after_frame.size(), 2u) << answers[1];
    EXPECT_EQ(after_frame[0], nlohmann::json::parse(R"({"type": "analytics", "name": "level_start", "parameters": {"level": 3}})"));
    EXPECT_EQ(after_frame[1]["type"], "link");
    EXPECT_EQ(after_frame[1]["address"], "https://example.org/store");
    EXPECT_FALSE(answers[2].contains("events")) << "reported once";

    engine.service<Analytics>().custom_event("after", {});  // the recorders have left with it
}

TEST(Automation, ReportsAReloadOfTheSameScene) {
    register_game_types();
    Engine engine;
    const std::string scene = RIDGELINE_SOURCE_ROOT "/tests/fixtures/automation.scene.json";
    engine.scenes().load_now(scene);
    std::istringstream in("{\"cmd\": \"events\"}\n{\"cmd\": \"wait\", \"frames\": 1}\n");
    std::ostringstream out;
    Automation automation(engine, in, out);

    ASSERT_TRUE(automation.before_frame());  // answers "events", starts the wait
    engine.scenes().load_now(scene);         // as the restart button does
    engine.frame();
    automation.after_frame();
    EXPECT_FALSE(automation.before_frame());

    std::istringstream lines(out.str());
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    const auto scene_event = nlohmann::json::parse(R"([{"type": "scene", "name": "automation"}])");
    EXPECT_EQ(nlohmann::json::parse(first)["events"], scene_event);
    EXPECT_EQ(nlohmann::json::parse(second)["events"], scene_event) << "the reload";
}

}  // namespace
}  // namespace rl::test
