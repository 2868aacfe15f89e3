// The desktop's analytics and link opener: what they keep, send and refuse.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/clipboard_share_sheet.h"
#include "platform/services/share_notice.h"
#include "platform/services/desktop_analytics.h"
#include "platform/services/desktop_link_opener.h"
#include "platform/services/web_remote_config.h"
#include "platform/web/curl_web_requests.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/local_web_server.h"

namespace rl {
namespace {

// The handler may run on a server thread while the test reads, so the flags and the count are
// atomic and the bodies lie behind the mutex. Readers of bodies must take the lock as well.
struct Collector {
    LocalWebServer server;
    std::mutex mutex;
    std::vector<std::string> bodies;  // the posts answered 200
    std::atomic<int> posts = 0;
    std::atomic<bool> failing = true;

    Collector() {
        // One request per connection: each post arrives on a fresh connection and none is left
        // open between posts.
        server.routes().set_keep_alive_max_count(1);
        server.routes().Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            if (failing) {
                res.status = 500;
            } else {
                const std::lock_guard lock(mutex);
                bodies.push_back(req.body);
            }
            // Counted for refused and accepted posts alike, and only after the body is stored, so
            // whoever sees the new count can also find the body.
            ++posts;
        });
    }
};

// Members are built in the order they are declared: the collector has to exist before its address
// goes into the settings, and the engine before the analytics reference is taken from it.
struct AnalyticsFixture : ::testing::Test {
    Collector collector;
    TempFolder folder;
    Engine engine;
    DesktopAnalytics& analytics = engine.system<DesktopAnalytics>();

    AnalyticsFixture() {
        engine.provide<WebRequests>(engine.system<CurlWebRequests>());
        AnalyticsSettings settings;
        settings.file = folder / "analytics.jsonl";
        settings.endpoint = collector.server.address("/collect");
        // Small limits make the edges easy to reach: a fourth waiting event already overflows the
        // queue, and three waiting events need at least two posts.
        settings.batch_events = 2;
        settings.queue_events = 3;
        settings.first_retry_seconds = 1.0;
        analytics.configure(settings);
    }
    double now() { return engine.time().realtime_since_startup(); }
    // Names run from ev1 upwards in the order sent, so a test can tell the oldest events from the
    // newest.
    void send(int count) {
        for (int i = 1; i <= count; ++i) analytics.custom_event("ev" + std::to_string(i), {{"n", i}});
    }
};

// The file is read with no frame run in between, so each line must be written during custom_event
// itself. The quote in the second name has to be escaped, and an empty parameter list still gives
// an object.
TEST_F(AnalyticsFixture, EveryEventIsOneJsonLine) {
    analytics.custom_event("abc_Level_Start", {{"level_number", 3}});
    analytics.custom_event("quote\"name", {});
    EXPECT_EQ(read_bytes(folder / "analytics.jsonl"),
              "{\"name\":\"abc_Level_Start\",\"parameters\":{\"level_number\":3}}\n"
              "{\"name\":\"quote\\\"name\",\"parameters\":{}}\n");
}

// Five events into a queue of three push out ev1 and ev2, which leaves ev3 to ev5. The two failed
// posts that follow must not lose any more of them.
TEST_F(AnalyticsFixture, ADeadEndpointBacksOffAndLosesOnlyTheOldest) {
    send(5);
    EXPECT_EQ(analytics.dropped(), 2u);
    EXPECT_EQ(analytics.queued(), 3u);

    // The server counts a post before the client has taken in the reply. Waiting for posting() to
    // end as well makes sure next_attempt_at() already reflects the failure.
    ASSERT_TRUE(run_frames_until(engine, [&] { return collector.posts == 1 && !analytics.posting(); }));
    const double first_retry = analytics.next_attempt_at();
    EXPECT_NEAR(first_retry - now(), 1.0, 0.1);
    ASSERT_TRUE(run_frames_until(engine, [&] { return collector.posts == 2 && !analytics.posting(); }));
    // The second post must not have gone out before the announced time. Its failure then doubles
    // the wait from 1 to 2 seconds.
    EXPECT_GE(now(), first_retry);
    EXPECT_NEAR(analytics.next_attempt_at() - now(), 2.0, 0.1);  // doubled

    collector.failing = false;
    ASSERT_TRUE(run_frames_until(engine, [&] { return analytics.queued() == 0 && !analytics.posting(); }));
    const std::lock_guard lock(collector.mutex);
    std::string all;
    for (const std::string& body : collector.bodies) {
        // Each event takes one line, so counting line feeds counts the events in a post, and
        // batch_events allows two.
        EXPECT_LE(std::count(body.begin(), body.end(), '\n'), 2);
        all += body;
    }
    EXPECT_EQ(all.find("\"ev1\""), std::string::npos);
    EXPECT_EQ(all.find("\"ev2\""), std::string::npos);
    // The bodies were joined in order of arrival, so these positions show that the order of events
    // holds across separate posts.
    EXPECT_LT(all.find("\"ev3\""), all.find("\"ev4\""));
    EXPECT_LT(all.find("\"ev4\""), all.find("\"ev5\""));
    // The file keeps every event, whatever became of the posts.
    EXPECT_NE(read_bytes(folder / "analytics.jsonl").find("\"ev1\""), std::string::npos);
}

// The event stays queued instead of being dropped, and 120 frames give the analytics ample chance
// to post if they ignored the reachability flag.
TEST_F(AnalyticsFixture, NothingIsPostedWithoutReachability) {
    engine.application().set_internet_reachable(false);
    send(1);
    engine.run_frames(120);
    EXPECT_EQ(collector.posts, 0);
    EXPECT_EQ(analytics.queued(), 1u);
}

TEST(ClipboardShareSheetTest, AHeadlessRunLogsTheSharedText) {
    ClipboardShareSheet sheet;
    LogCapture log;
    sheet.share("Ridgeline", "Level 3 won", "I won level 3! https://example.com/game");
    EXPECT_TRUE(log.contains("I won level 3! https://example.com/game"));
    // Only the text is kept; the title and the subject do not appear in the record.
    EXPECT_EQ(sheet.shared(), std::vector<std::string>{"I won level 3! https://example.com/game"});
}

TEST(ShareNoticeTest, TellsThePlayerForAFewSecondsOfRealTime) {
    Engine engine;
    ShareNotice& notice = engine.system<ShareNotice>();
    EXPECT_EQ(notice.showing(), "");
    notice.show("Copied to the clipboard, ready to paste");
    engine.time().set_time_scale(0.0f);  // a paused mission does not hold it up
    // The argument is real seconds: the notice still shows after 2 and must be gone after 3,
    // although scaled time stands still.
    engine.frame(2.0f);
    EXPECT_EQ(notice.showing(), "Copied to the clipboard, ready to paste");
    engine.frame(1.0f);
    EXPECT_EQ(notice.showing(), "");
}

// Round 0 serves a good document, round 1 a server error and round 2 broken JSON. IsHoliday must
// stay true in the last two rounds, which works only because one config object lives through all
// three.
TEST(WebRemoteConfigTest, FetchedBooleansStayUntilAGoodDocumentReplacesThem) {
    LocalWebServer server;
    std::atomic<int> answer = 0;
    server.routes().set_keep_alive_max_count(1);
    server.routes().Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        switch (answer.load()) {
            case 0: res.set_content(R"({"IsHoliday": true, "Count": 3})", "application/json"); break;
            case 1: res.status = 500; break;
            default: res.set_content("{not json", "application/json"); break;
        }
    });
    Engine engine;
    WebRemoteConfig config(engine.system<CurlWebRequests>(), server.address("/config"));
    for (int round = 0; round < 3; ++round) {
        answer = round;
        bool done = false;
        config.fetch([&done] { done = true; });
        EXPECT_FALSE(done) << "completes in a later frame";
        // The callback has to run after a failed fetch too, or rounds 1 and 2 would time out here.
        ASSERT_TRUE(run_frames_until(engine, [&] { return done; })) << round;
        EXPECT_TRUE(config.get_bool("IsHoliday")) << "round " << round;
        EXPECT_TRUE(config.get_bool("Count", true)) << "a number is no boolean: the fallback";
        EXPECT_FALSE(config.get_bool("Missing"));
    }
}

// The allowed flag sets all three expectations: the result of open, whether one address is
// recorded, and whether a refusal is logged.
struct LinkCase {
    std::string name;
    std::string address;
    bool allowed;
};

class LinkOpening : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkOpening, OnlySafeAddressesAreOpened) {
    const LinkCase& c = GetParam();
    // The rl:: is needed, because inside this test the plain name means the fixture class. The
    // list holds an extra prefix to accept besides https addresses.
    DesktopLinkOpener opener(rl::LinkOpening::record_only, {"market://details?id="});
    LogCapture log;
    EXPECT_EQ(opener.open(c.address), c.allowed);
    EXPECT_EQ(opener.accepted().size(), c.allowed ? 1u : 0u);
    EXPECT_EQ(log.contains("link refused"), !c.allowed);
}

// An accepted start is not enough: shell characters, spaces and line feeds refuse an https
// address, and a scheme or prefix needs something after it. CaseName turns "store page" into
// StorePage for the test's name.
INSTANTIATE_TEST_SUITE_P(Addresses, LinkOpening,
    ::testing::Values(
        LinkCase{"store page", "https://play.example.com/store/apps/details?id=com.x.y&hl=en", true},
        LinkCase{"store deep link", "market://details?id=com.x.y", true},
        LinkCase{"script", "javascript:alert(1)", false},
        LinkCase{"local file", "file:///etc/passwd", false},
        LinkCase{"plain http", "http://example.com/", false},
        LinkCase{"command substitution", "https://example.com/$(reboot)", false},
        LinkCase{"command separator", "https://example.com/a;reboot", false},
        LinkCase{"backticks", "https://example.com/`id`", false},
        LinkCase{"space and option", "https://example.com/ --help", false},
        LinkCase{"line feed", "https://example.com/\nreboot", false},
        LinkCase{"scheme alone", "https://", false},
        LinkCase{"prefix alone", "market://details?id=", false},
        LinkCase{"prefix look-alike", "market://detailz?id=com.x.y", false}),
    CaseName());

}  // namespace
}  // namespace rl
