// What the game meets when the app installed no outside service: quiet stand-ins that answer as
// an offline machine would, and that a test swaps for its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/services/ad_network.h"
#include "platform/services/analytics.h"
#include "platform/services/link_opener.h"
#include "platform/services/remote_config.h"
#include "platform/services/share_sheet.h"

namespace rl {
namespace {

// Any answer counts, whether success or failure, so a total of zero rules out both. The start of a
// show is not overridden here and so is not counted.
class CountingListener : public AdNetworkListener {
public:
    int answers = 0;
    void on_initialization_complete() override { ++answers; }
    void on_initialization_failed(std::string_view, std::string_view) override { ++answers; }
    void on_ad_loaded(std::string_view) override { ++answers; }
    void on_ad_failed_to_load(std::string_view, std::string_view, std::string_view) override { ++answers; }
    void on_show_complete(std::string_view, AdShowCompletion) override { ++answers; }
    void on_show_failure(std::string_view, std::string_view, std::string_view) override { ++answers; }
};

// Flattens an event to its name followed by key=value pairs, so that a test can compare whole
// events as plain strings.
class RecordingAnalytics : public Analytics {
public:
    std::vector<std::string> events;
    void custom_event(std::string_view name, const Parameters& parameters) override {
        std::string line(name);
        for (const auto& [key, value] : parameters) line += " " + key + "=" + std::to_string(value);
        events.push_back(line);
    }
};

// Every kind of request is made once, and the three frames afterwards give a delayed answer the
// chance to show up.
TEST(ServiceStandIns, AnUnreachableAdNetworkNeverAnswers) {
    Engine engine;
    CountingListener listener;
    AdNetwork& ads = engine.service<AdNetwork>();
    ads.set_metadata("gdpr", "consent", "true");
    ads.initialize("1234", true, listener);
    ads.load("video", listener);
    ads.show("rewardedVideo", listener);
    engine.run_frames(3);
    EXPECT_EQ(listener.answers, 0);
}

// The callback runs inside fetch, with no frame in between, so a caller must be ready for it
// before fetch returns. With nothing fetched, get_bool gives back its second argument, or false
// when there is none.
TEST(ServiceStandIns, AnEmptyRemoteConfigCompletesAndGivesTheDefault) {
    Engine engine;
    RemoteConfig& config = engine.service<RemoteConfig>();
    int completed = 0;
    config.fetch([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(config.get_bool("IsHoliday"));
    EXPECT_TRUE(config.get_bool("IsHoliday", true));
}

// Opening reports false to the caller, while sharing and analytics merely have to accept the call
// and return.
TEST(ServiceStandIns, NoLinkIsOpenedAndSharingDoesNothing) {
    Engine engine;
    EXPECT_FALSE(engine.service<LinkOpener>().open("https://example.org/"));
    engine.service<ShareSheet>().share("title", "subject", "text");
    engine.service<Analytics>().custom_event("ignored", {{"n", 1}});
}

TEST(ServiceStandIns, ATestInstallsItsOwnAnalytics) {
    Engine engine;
    engine.service<Analytics>().custom_event("before", {});
    RecordingAnalytics recording;
    engine.provide<Analytics>(recording);
    engine.service<Analytics>().custom_event("RL_Level_Start", {{"level_number", 3}});
    EXPECT_EQ(recording.events, std::vector<std::string>{"RL_Level_Start level_number=3"});
}

}  // namespace
}  // namespace rl
