// The built-in test mode of the video-ad network: delayed fills, test ads that run for their
// length in the engine's real time, and settable fill, latency and failures.
#include "platform/services/test_mode_ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/services/test_ad_card.h"

namespace rl {
namespace {

// Writes each callback as one line, so tests can check both the order and the absence of extra
// calls by comparing the whole list. Error codes are kept, but the longer messages are left out
// because no test relies on them.
class RecordingListener : public AdNetworkListener {
public:
    std::vector<std::string> heard;
    void on_initialization_complete() override { heard.push_back("init"); }
    void on_initialization_failed(std::string_view error, std::string_view) override { heard.push_back("init failed " + std::string(error)); }
    void on_ad_loaded(std::string_view p) override { heard.push_back("loaded " + std::string(p)); }
    void on_ad_failed_to_load(std::string_view p, std::string_view error, std::string_view) override {
        heard.push_back("load failed " + std::string(p) + " " + std::string(error));
    }
    void on_show_start(std::string_view p) override { heard.push_back("start " + std::string(p)); }
    void on_show_complete(std::string_view p, AdShowCompletion c) override {
        heard.push_back("complete " + std::string(p) + (c == AdShowCompletion::completed ? " completed" : " skipped"));
    }
    void on_show_failure(std::string_view p, std::string_view error, std::string_view) override {
        heard.push_back("show failed " + std::string(p) + " " + std::string(error));
    }
};

// The engine is declared before the network reference because the constructor takes the network
// from it. With these settings a request is answered after half a second, always with a fill, and
// an ad lasts five seconds.
class TestModeNetwork : public ::testing::Test {
protected:
    TestModeNetwork() : network(engine.system<TestModeAdNetwork>()) {
        AudioSystem::set_default_output(AudioOutput::silent);  // the card's audio system, made later
        engine.provide<AdNetwork>(network);
        network.configure({.fill_seconds = 0.5, .fill_chance = 1.0, .ad_seconds = 5.0});
    }
    /// Real seconds of frames, a tenth of a second each.
    void run_seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a product that lands just under a whole
        // number does not lose a frame: 4.5 seconds gives 45.5, cut to 45 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) engine.frame(0.1f);
    }
    // Leaves the network initialized and the record empty. The 0.6 seconds run past the fixture's
    // half-second delay, so "init" has arrived before it is cleared.
    void start() {
        network.initialize("5108623", true, listener);
        run_seconds(0.6);
        listener.heard.clear();
    }

    Engine engine;
    TestModeAdNetwork& network;
    RecordingListener listener;
};

TEST_F(TestModeNetwork, AnswersInALaterFrameAfterTheFillDelay) {
    network.set_metadata("gdpr", "consent", "true");
    network.initialize("5108623", true, listener);
    EXPECT_TRUE(listener.heard.empty()) << "never inside the request";
    // The delay is 0.5 seconds: silence is expected at once and after 0.3, and the answer by 0.6.
    run_seconds(0.3);
    EXPECT_TRUE(listener.heard.empty());
    run_seconds(0.3);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"init"});
    EXPECT_EQ(network.metadata("gdpr", "consent"), "true");
    EXPECT_TRUE(network.test_mode());

    // Two requests may wait side by side; both are answered after the same delay, in the order
    // they were made.
    network.load("video", listener);
    network.load("rewardedVideo", listener);
    run_seconds(0.3);
    EXPECT_EQ(listener.heard.size(), 1u);
    run_seconds(0.3);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"init", "loaded video", "loaded rewardedVideo"}));
}

TEST_F(TestModeNetwork, AShownAdRunsForItsLengthInRealTimeAndUsesUpItsFill) {
    start();
    network.load("rewardedVideo", listener);
    run_seconds(0.6);
    network.show("rewardedVideo", listener);
    EXPECT_EQ(network.showing(), "rewardedVideo");
    // The fill is spent as soon as show is called, before any frame runs, whereas the listener
    // hears of the start only in the next frame.
    EXPECT_FALSE(network.is_loaded("rewardedVideo"));
    engine.frame(0.1f);
    EXPECT_EQ(listener.heard.back(), "start rewardedVideo");

    engine.time().set_time_scale(0.0f);  // a paused game does not hold the ad
    run_seconds(4.5);
    EXPECT_EQ(listener.heard.back(), "start rewardedVideo");
    // The ad has run for 0.1 + 4.5 = 4.6 of its 5 seconds, so 0.4 are left. The next 0.5 seconds
    // take it past the end.
    EXPECT_NEAR(network.seconds_left(), 0.4, 1e-3);
    run_seconds(0.5);
    EXPECT_EQ(listener.heard.back(), "complete rewardedVideo completed");
    EXPECT_EQ(network.showing(), "");

    // Nothing was loaded again, so the second show fails, and that answer too waits for a frame.
    network.show("rewardedVideo", listener);
    engine.frame(0.1f);
    EXPECT_EQ(listener.heard.back(), "show failed rewardedVideo NOT_READY");
}

TEST_F(TestModeNetwork, ClosingTheAdEarlyCompletesItAsSkipped) {
    start();
    network.load("video", listener);
    run_seconds(0.6);
    network.show("video", listener);
    run_seconds(1.0);
    network.close_showing();
    // Runs well past the ad's full length, so a second completion at its natural end would show up
    // in the list.
    run_seconds(6.0);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"loaded video", "start video", "complete video skipped"}));
}

// The ends field is both the last word the listener should hear and the switch for whether closing
// is expected to work.
struct CloseCase {
    const char* name;
    const char* placement;
    const char* ends;
};

// TestModeNetwork already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ClosingOnTheCard : public TestModeNetwork, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingOnTheCard, SkipsAnInterstitialButNotARewardedVideo) {
    const CloseCase& c = GetParam();
    // Asking for the system creates the card. Tests that leave this out run the network with no
    // card on top.
    engine.system<TestAdCard>();
    start();
    network.load(c.placement, listener);
    run_seconds(0.6);
    network.show(c.placement, listener);
    run_seconds(1.0);
    // The button's place is worked out from the current viewport, so the click at its centre holds
    // for any window size.
    const PixelRect close = TestAdCard::close_button(engine.system<RenderSystem>().viewport());
    InputSystem& input = engine.system<InputSystem>();
    input.inject_mouse_position({close.x + close.width / 2, close.y + close.height / 2});
    input.inject_key("mouse left", true);
    run_seconds(0.1);
    input.inject_key("mouse left", false);
    const bool skippable = std::string(c.ends) == "skipped";
    EXPECT_EQ(network.showing().empty(), skippable) << "the click closed it at once";
    network.close_showing();  // nor does the network itself let a rewarded video go
    EXPECT_EQ(network.showing().empty(), skippable);
    // A rewarded video that refused to close now runs to its end and reports "completed"; a
    // skipped one must add nothing after its "skipped".
    run_seconds(6.0);
    EXPECT_EQ(listener.heard.back(), std::string("complete ") + c.placement + " " + c.ends);
}

INSTANTIATE_TEST_SUITE_P(Placements, ClosingOnTheCard,
                         ::testing::Values(CloseCase{"interstitial", "video", "skipped"},
                                           CloseCase{"rewarded", "rewardedVideo", "completed"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TestModeNetwork, TheGameIsNotHeardUnderTheCard) {
    engine.system<TestAdCard>();
    AudioDevice& device = engine.system<AudioSystem>().device();
    // A level other than full volume shows that the old gain is put back, not merely reset to 1.
    device.set_listener_gain(0.7f);
    start();
    network.load("rewardedVideo", listener);
    run_seconds(0.6);
    network.show("rewardedVideo", listener);
    engine.frame(0.1f);
    EXPECT_FLOAT_EQ(device.listener_gain(), 0.0f) << "the game's music and sounds under the ad";
    // At 4.1 seconds the ad is still running and the game must stay silent; the next 1.5 seconds
    // carry it past the five-second end.
    run_seconds(4.0);
    EXPECT_FLOAT_EQ(device.listener_gain(), 0.0f);
    run_seconds(1.5);
    ASSERT_EQ(network.showing(), "");
    EXPECT_FLOAT_EQ(device.listener_gain(), 0.7f) << "back at its own level once the ad is over";
}

TEST_F(TestModeNetwork, TheGameUnderTheCardGetsNoInputAndEscapeSkipsAnInterstitial) {
    engine.system<TestAdCard>();
    start();
    network.load("video", listener);
    run_seconds(0.6);
    InputSystem& input = engine.system<InputSystem>();
    input.set_mouse_captured(true);  // the player was looking with a held mouse
    network.show("video", listener);
    // This point lies off the close button, so the click must neither reach the game nor close the
    // ad.
    input.inject_mouse_position({640, 360});
    input.inject_key("mouse left", true);
    input.inject_key("w", true);
    engine.frame(0.1f);
    EXPECT_FALSE(input.mouse_captured()) << "the card's close button needs the pointer";
    EXPECT_FALSE(input.key_down("mouse left")) << "a click on the card presses nothing under it";
    EXPECT_FALSE(input.key("w"));
    EXPECT_EQ(network.showing(), "video") << "only the close button closes it";

    // Escape closes the interstitial, yet the game must not see the key in that same frame.
    input.inject_key("escape", true);
    engine.frame(0.1f);
    EXPECT_FALSE(input.key_down("escape")) << "nor does the window quit on it";
    EXPECT_EQ(network.showing(), "");
    input.inject_key("escape", false);
    // The key is pressed again because the first press was swallowed while the ad was up.
    input.inject_key("w", true);
    engine.frame(0.1f);
    EXPECT_TRUE(input.key("w")) << "the game has the keys back once the card is gone";
    EXPECT_EQ(listener.heard.back(), "complete video skipped");
}

// 4.2 becomes 5, a whole 5.0 stays 5, and a time slightly below zero shows 0 instead of a negative
// number. The first argument chooses between the two wordings.
TEST(TestAdCardCountdown, ShowsWholeSecondsLeftRoundedUp) {
    EXPECT_EQ(TestAdCard::countdown_line(true, 4.2), "Ad ends in 5 s");
    EXPECT_EQ(TestAdCard::countdown_line(false, 5.0), "Reward in 5 s");
    EXPECT_EQ(TestAdCard::countdown_line(false, -0.1), "Reward in 0 s");
}

TEST_F(TestModeNetwork, FillLatencyAndFailuresAreSettable) {
    // Without initialization the load fails in the very next frame, without waiting out the
    // 0.5-second fill delay.
    network.load("video", listener);
    engine.frame(0.1f);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"load failed video NOT_INITIALIZED"});

    network.configure({.fail_initialization = true});
    listener.heard.clear();
    network.initialize("5108623", false, listener);
    run_seconds(1.0);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"init failed INVALID_ARGUMENT"});

    // configure replaces the settings as a whole: fields not named return to their defaults, so
    // this also clears fail_initialization.
    network.configure({});
    start();
    // Changed only after start, so the longer delay applies to the load alone. A chance of zero
    // still waits out the latency: nothing at 1.5 seconds, NO_FILL by 2.1.
    network.configure({.fill_seconds = 2.0, .fill_chance = 0.0});
    network.load("video", listener);
    run_seconds(1.5);
    EXPECT_TRUE(listener.heard.empty());
    run_seconds(0.6);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"load failed video NO_FILL"});
}

// The network was started while still connected, so what fails here is due to the lost connection.
// Both answers come after the usual delay and in the order of the requests.
TEST_F(TestModeNetwork, WithoutAConnectionNothingStartsOrFills) {
    start();
    engine.application().set_internet_reachable(false);
    network.load("video", listener);
    network.initialize("5108623", true, listener);
    run_seconds(0.6);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"load failed video NO_FILL", "init failed INVALID_ARGUMENT"}));
}

TEST_F(TestModeNetwork, SometimesFillingRepeatsWithItsSeed) {
    const auto fills_of_twenty = [&] {
        // Configuring again restarts the random sequence from the seed, which is what lets the
        // second run match the first. With no fill delay, a single frame delivers all twenty
        // answers.
        network.configure({.fill_seconds = 0.0, .fill_chance = 0.5, .seed = 7});
        listener.heard.clear();
        for (int i = 0; i < 20; ++i) network.load("video", listener);
        engine.frame(0.1f);
        return listener.heard;
    };
    start();
    const std::vector<std::string> first = fills_of_twenty();
    const auto filled = std::count(first.begin(), first.end(), "loaded video");
    // A run of only fills or only failures would repeat without proving anything, so the sequence
    // must hold both.
    EXPECT_GT(filled, 0);
    EXPECT_LT(filled, 20);
    EXPECT_EQ(fills_of_twenty(), first);
}

TEST_F(TestModeNetwork, AForgottenListenerHearsNothingMore) {
    start();
    network.load("video", listener);
    run_seconds(0.6);
    network.show("video", listener);
    network.load("rewardedVideo", listener);
    // Called before any frame has announced the start, so the listener must miss the start and the
    // end of the show as well as the answer to the pending load.
    network.forget(listener);
    run_seconds(6.0);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"loaded video"});
    EXPECT_EQ(network.showing(), "");
}

}  // namespace
}  // namespace rl
