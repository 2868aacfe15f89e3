// The house ads' content download against a real server on 127.0.0.1 serving the shipped
// promotion site, and the same server turned hostile: the game goes on and the tables hold
// only whole entries.
#include "game/promo/get_data_from_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <string>
#include <vector>

#include "game/promo/promo_registration.h"
#include "game/promo/server_calling.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/web/curl_web_requests.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/local_web_server.h"

namespace rl {
namespace {

// Points the download component at a local web server, runs engine frames until no request is in
// flight and then reads the tables it filled. PromoSite answers according to a mode that can
// change during a test, so a hostile start can be followed by a recovery. PromoFixture joins site
// and engine and resets the static promo state before and after each test, as that state would
// otherwise carry over; settle() has to come before results are read. ListFixture leaves the
// network out and feeds lists and pictures in directly, and the last suite covers the cleaning of
// a single entry.
const std::string kAssets = std::string(RIDGELINE_SOURCE_ROOT) + "/assets";
const std::string kStore = "https://play.google.com/store/apps/details?id=";
// Ordered by image number: image n belongs to index n - 1. The top-new-games table holds the same
// packages in reverse.
const std::vector<std::string> kInstPackages = {"com.ridgeline.tankcommander", "com.ridgeline.skyace",
                                                "com.ridgeline.frontmedic", "com.ridgeline.nightdrop",
                                                "com.ridgeline.winterline"};

enum class Mode { whole, server_error, trickle, oversized_list, corrupt_pictures, cut_off, redirect_loop, garbage_list };

/// The shipped promotion site under /site/, or one hostile behaviour on every path.
struct PromoSite {
    LocalWebServer server;
    // Atomic because the test changes it while the server's own threads read it.
    std::atomic<Mode> mode = Mode::whole;
    std::atomic<int> requests = 0;

    PromoSite() {
        // One request for each connection: the server closes it after the answer, so no idle
        // connection keeps a server thread busy.
        server.routes().set_keep_alive_max_count(1);
        server.routes().Get(R"(/site/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests;
            answer(req.matches[1].str(), res);
        });
    }

    void answer(const std::string& path, httplib::Response& res) {
        // Read before the mode is looked at, since several modes send a damaged form of the real
        // file. An empty result counts as an unknown path and becomes a 404 in the whole mode.
        const std::string whole = read_bytes(kAssets + "/promo/" + path);
        switch (mode.load()) {
            // The cast to void gives both branches of the conditional the same type, because
            // set_content returns nothing.
            case Mode::whole: whole.empty() ? void(res.status = 404) : res.set_content(whole, "application/octet-stream"); break;
            case Mode::server_error: res.status = 500; break;
            case Mode::trickle:
                // One byte goes out and then the connection is held open, so the transfer can end
                // only through the client's time limit or the server's stop.
                res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                    sink.write("c", 1);
                    server.hold_until_stopped();
                    return false;
                });
                break;
            // 307,200 bytes of separators, without one usable entry among them.
            case Mode::oversized_list: res.set_content(std::string(300 * 1024, ','), "text/plain"); break;
            case Mode::corrupt_pictures:
                // Only pictures are cut, to a third of their length. The list still goes out
                // whole, which is why this case alone expects the links to arrive.
                res.set_content(path.ends_with(".jpg") ? whole.substr(0, whole.size() / 3) : whole, "image/jpeg");
                break;
            case Mode::cut_off:
                // Announces 100 bytes more than the file has, sends half of the file and breaks
                // off, so the client can tell that the body is incomplete. The text is captured by
                // value because the provider runs after answer() has returned.
                res.set_content_provider(whole.size() + 100, "text/plain", [whole](std::size_t, std::size_t, httplib::DataSink& sink) {
                    sink.write(whole.data(), whole.size() / 2);
                    return false;
                });
                break;
            // Redirects to the very path that was asked for, so it ends only when the client gives
            // up following.
            case Mode::redirect_loop: res.set_redirect("/site/" + path); break;
            // Five commas make six entries, far from the 37 of a full list, and control bytes and
            // markup are mixed in.
            case Mode::garbage_list: res.set_content("\x01\xff,<html>;;,\n,  ,\x7f,%%%", "text/plain"); break;
        }
    }
};

struct PromoFixture : ::testing::Test {
    // Declared before the engine and therefore destroyed after it, so the server is still there
    // while the engine shuts down.
    PromoSite site;
    Engine engine;
    // Bound to a system of the engine, so it has to be declared after it.
    CurlWebRequests& web = engine.system<CurlWebRequests>();

    PromoFixture() : engine(settings()) {
        reset_promo_statics();
        register_promo_types();
        WebLimits limits;
        // Caps a whole transfer at one second, which lets the slow and broken answers fail quickly
        // enough for a test.
        limits.total_milliseconds = 1000;
        web.set_limits(limits);
        engine.provide<WebRequests>(web);
    }
    ~PromoFixture() override { reset_promo_statics(); }

    static EngineSettings settings() {
        EngineSettings s;
        s.asset_root = kAssets;
        return s;
    }

    /// The ads object as the start-up scene has it, pointed at the test site.
    Get_Data_From_Server& start_downloads() {
        Object& ads = engine.scenes().active_scene().create_object("AdsObject");
        // Kept inactive while the component is added, so its start-up does not run before the site
        // and account are set. Activating the object at the end starts the downloads.
        ads.set_active(false);
        auto& data = ads.add_component<Get_Data_From_Server>();
        data.account_is = static_cast<Get_Data_From_Server::account>(-1);  // keeps the scene's site
        data.MyWebLink = site.server.address("/site/");
        data.account_name_is = "tst";
        ads.set_active(true);
        return data;
    }

    void settle() {
        // The frame count is part of the condition because nothing is in flight before the first
        // request goes out; without it the wait could end at once.
        EXPECT_TRUE(run_frames_until(engine, [&] { return web.in_flight() == 0 && engine.time().frame_count() > 3; }));
        engine.run_frames(3);  // routines started by an answer have sent their requests
        // Waits a second time for the requests that follow from the first answers.
        EXPECT_TRUE(run_frames_until(engine, [&] { return web.in_flight() == 0; }));
    }
};

// Recovers from the log which image was drawn, since the tests cannot know it beforehand. Here m
// is the order of arrival and the result the image number from 1 to 5; 0 means that no such line
// was logged.
int image_number_logged(const LogCapture& log, int m) {
    const std::regex line(" -------------  " + std::to_string(m) + "        ([1-5])");
    for (const LogLine& l : log.lines()) {
        std::smatch found;
        if (std::regex_match(l.text, found, line)) return std::stoi(found[1]);
    }
    return 0;
}

TEST_F(PromoFixture, TheShippedSiteFillsEveryTable) {
    LogCapture log;
    Get_Data_From_Server& data = start_downloads();
    EXPECT_EQ(data.object().tag(), "ads_obj");
    settle();

    ASSERT_TRUE(data.LinksGot);
    EXPECT_EQ(data.native_names[1], "Tank Commander");
    EXPECT_EQ(data.native_links[1], kStore + "com.ridgeline.tankcommander");
    EXPECT_EQ(data.native_names[16], "Last Outpost");
    // Slot 0 stays empty: the tables count from 1.
    EXPECT_EQ(data.native_links[0], "");
    // The order is reversed: slot 1 takes kInstPackages[4] and slot 5 takes kInstPackages[0].
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(data.top_new_games_links[i], kStore + kInstPackages[5 - i]) << i;

    ASSERT_TRUE(data.NativeIconGot);
    // Sampled slightly inside the tile. The comparisons allow a difference of 12 per channel,
    // since JPEG does not keep colours exactly.
    const Rgba8 first = data.native_images[1]->at(2, 2);   // top-left tile of the sheet
    const Rgba8 last = data.native_images[16]->at(2, 2);   // bottom-right tile
    EXPECT_NEAR(first.r, 0x4b, 12);
    EXPECT_NEAR(first.g, 0x5d, 12);
    EXPECT_NEAR(last.r, 0x6b, 12);
    EXPECT_NEAR(last.b, 0x4a, 12);
    EXPECT_EQ(data.native_images[16]->width, 128);

    ASSERT_EQ(Get_Data_From_Server::inst_counter, 1);
    const int n = image_number_logged(log, 1);
    ASSERT_NE(n, 0) << "the arrival line is logged";
    // Both tables are indexed by order of arrival here, not by image number, and hold the same
    // picture.
    EXPECT_EQ(data.Selected_Inst_images[1], data.Inst_images[1]);
    EXPECT_EQ(data.Selected_Inst_images[1]->width, 800);
    EXPECT_EQ(data.Selected_inst_links[1], kStore + kInstPackages[n - 1]) << "the link of the picture's own game";

    // A later scene's ServerCalling asks for a second picture, never the same one.
    Object& caller = engine.scenes().active_scene().create_object("Caller");
    caller.add_component<ServerCalling>();
    settle();
    ASSERT_EQ(Get_Data_From_Server::inst_counter, 2);
    const int second = image_number_logged(log, 2);
    EXPECT_NE(second, n);
    EXPECT_EQ(data.Selected_inst_links[2], kStore + kInstPackages[second - 1]);

    // With everything in, another ServerCalling asks for nothing.
    const int asked = site.requests;
    engine.scenes().active_scene().create_object("Caller2").add_component<ServerCalling>();
    engine.run_frames(3);
    EXPECT_EQ(web.in_flight(), 0u);
    EXPECT_EQ(site.requests, asked);
}

TEST_F(PromoFixture, TheGamesOwnAccountReadsTheShippedSiteOffline) {
    Object& ads = engine.scenes().active_scene().create_object("AdsObject");
    // The object is already active, so the component sets itself up while it is being added and
    // the account's name and link can be checked without running a frame.
    Get_Data_From_Server& data = ads.add_component<Get_Data_From_Server>();  // account 0, the game's own
    EXPECT_EQ(data.account_name_is, "rdg44");
    EXPECT_TRUE(data.MyWebLink.starts_with("file://")) << data.MyWebLink;
    settle();
    EXPECT_TRUE(data.LinksGot);
    EXPECT_TRUE(data.NativeIconGot);
    EXPECT_EQ(Get_Data_From_Server::inst_counter, 1);
    EXPECT_EQ(site.requests, 0);
}

struct HostileCase {
    std::string name;
    Mode mode;
    bool links_got = false;
};

class HostileSite : public PromoFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileSite, TheGameGoesOnWithOnlyWholeEntries) {
    // Chosen before the downloads start, so that no request slips through to a whole answer.
    site.mode = GetParam().mode;
    Get_Data_From_Server& data = start_downloads();
    settle();
    EXPECT_EQ(data.LinksGot, GetParam().links_got);
    EXPECT_FALSE(data.NativeIconGot);
    EXPECT_EQ(Get_Data_From_Server::inst_counter, 0);
    for (const auto& image : data.native_images) EXPECT_FALSE(image);
    for (const auto& image : data.Selected_Inst_images) EXPECT_FALSE(image);
    for (const auto& link : data.Selected_inst_links) EXPECT_EQ(link, "");
    // Where the list itself arrived whole its links are kept, so the empty table is expected only
    // in the other cases.
    if (!GetParam().links_got) {
        for (const auto& link : data.native_links) EXPECT_EQ(link, "");
    }
    // Back to a whole site, a later scene's ServerCalling fetches what is missing.
    site.mode = Mode::whole;
    engine.scenes().active_scene().create_object("Caller").add_component<ServerCalling>();
    settle();
    EXPECT_TRUE(data.LinksGot);
    EXPECT_TRUE(data.NativeIconGot);
    EXPECT_EQ(Get_Data_From_Server::inst_counter, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, HostileSite,
    ::testing::Values(HostileCase{"server error", Mode::server_error}, HostileCase{"slow trickle", Mode::trickle},
                      HostileCase{"list over the limit", Mode::oversized_list},
                      HostileCase{"corrupt pictures", Mode::corrupt_pictures, true},
                      HostileCase{"connection cut off", Mode::cut_off}, HostileCase{"redirect loop", Mode::redirect_loop},
                      HostileCase{"garbage list", Mode::garbage_list}),
    CaseName());

// Writes package and name in turns and then the tail, with a comma after each entry: one pair and
// the tail "x" give "com.pub.game1,Game 1,x,". Sixteen pairs and five tail entries make the full
// 37.
std::string campaign(int pairs, const std::vector<std::string>& tail) {
    std::string text;
    for (int k = 1; k <= pairs; ++k) text += "com.pub.game" + std::to_string(k) + ",Game " + std::to_string(k) + ",";
    for (const std::string& entry : tail) text += entry + ",";
    return text;
}

struct ListFixture : ::testing::Test {
    // Declared before the data reference, whose initialiser make() already needs the engine.
    Engine engine{PromoFixture::settings()};
    Get_Data_From_Server& data = make();

    Get_Data_From_Server& make() {
        reset_promo_statics();
        Object& ads = engine.scenes().active_scene().create_object("AdsObject");
        ads.set_active(false);
        auto& made = ads.add_component<Get_Data_From_Server>();
        made.MyWebLink = "";  // every download fails at once
        made.account_is = static_cast<Get_Data_From_Server::account>(-1);
        ads.set_active(true);
        return made;
    }
    ~ListFixture() override { reset_promo_statics(); }
};

TEST_F(ListFixture, ThirtySevenEntriesFillGamesAndPictureLinks) {
    ASSERT_TRUE(data.read_campaign_list(campaign(16, {"com.i.one", "com.i.two", "com.i.three", "com.i.four", "com.i.five"})));
    // Counting entries from 0, game k sits at 2k - 2 and 2k - 1, so game 16 has entries 30 and 31,
    // and the picture links take 32 to 36.
    EXPECT_EQ(data.native_links[16], kStore + "com.pub.game16");
    EXPECT_EQ(data.native_names[16], "Game 16");
    EXPECT_EQ(data.inst_links[5], kStore + "com.i.one") << "entry 32 belongs to image 1, kept in slot 6 - 1";
    EXPECT_EQ(data.inst_links[1], kStore + "com.i.five");

    // The second picture to arrive is image 3: its link comes from the entry third from the end.
    data.keep_inst_image(std::make_shared<const Image>(4, 4), 5);
    data.keep_inst_image(std::make_shared<const Image>(4, 4), 3);
    EXPECT_EQ(data.Selected_inst_links[2], kStore + "com.i.three");
    data.keep_inst_image(std::make_shared<const Image>(4, 4), 1);
    EXPECT_EQ(data.Selected_inst_links.size(), 3u) << "a third picture is not stored past the selected tables";
    // The third picture is still kept in Inst_images, which has room for it; only the selected
    // tables stop at two.
    EXPECT_TRUE(data.Inst_images[3]);
}

TEST_F(ListFixture, PackageEntriesAreCleanedAndNamesKeptAsTheyStand) {
    // The two entries written out here take the place of one pair, so with the fifteen pairs and
    // five tail entries the list again has 37.
    ASSERT_TRUE(data.read_campaign_list(" com.pub.a\n,\n Spaced  Name\n," + campaign(15, {"a", "b", "c", "d", " -- "})));
    EXPECT_EQ(data.native_links[1], kStore + "com.pub.a");
    EXPECT_EQ(data.native_names[1], "\n Spaced  Name\n");
    EXPECT_EQ(data.inst_links[1], "") << "an entry without a letter or digit makes no link";
    EXPECT_EQ(data.inst_links[2], kStore + "d");
}

TEST_F(ListFixture, AShortListChangesNothing) {
    // Fifteen pairs and one more entry make 31, six too few. The complete pairs at the front must
    // not be stored either.
    EXPECT_FALSE(data.read_campaign_list(campaign(15, {"x"})));
    EXPECT_FALSE(data.LinksGot);
    for (const auto& link : data.native_links) EXPECT_EQ(link, "");
}

struct CleanCase {
    std::string name;
    std::string entry;
    std::string id;
};

class Cleaning : public ::testing::TestWithParam<CleanCase> {};

// The result runs from the first to the last lower-case letter or digit, and white space inside is
// dropped: "ABcom.x9CD" gives "com.x9" and "com.x .y" gives "com.x.y". Without such a character
// the result is empty.
TEST_P(Cleaning, KeepsTheSpanOfLowerCaseLettersAndDigits) {
    EXPECT_EQ(clean_package_entry(GetParam().entry), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Entries, Cleaning,
    ::testing::Values(CleanCase{"bare", "com.x.y", "com.x.y"}, CleanCase{"space and line feed", " com.x.y\n", "com.x.y"},
                      CleanCase{"inner space", "com.x .y", "com.x.y"}, CleanCase{"quotes around", "\"com.x.y\"\r", "com.x.y"},
                      CleanCase{"upper case ends", "ABcom.x9CD", "com.x9"}, CleanCase{"nothing usable", " -.- ", ""},
                      CleanCase{"empty", "", ""}),
    CaseName());

}  // namespace
}  // namespace rl
