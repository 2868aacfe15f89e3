// Web requests against a real server on 127.0.0.1: answers arrive in a later frame, limits and
// hostile answers end in an error flag, never in a stuck or oversized request.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"
#include "platform/render/png_file.h"
#include "platform/web/curl_web_requests.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/local_web_server.h"

namespace rl {
namespace {

// Sends requests through the engine's curl client to a local HTTP server and checks what comes
// back. WebFixture gives the server one route per behaviour, such as a redirect, an endless answer
// or a broken picture. Its fetch starts a request and runs engine frames until the callback has
// delivered the response, which the tests then inspect. A table of refusals goes through the same
// path, and a last test awaits a request from a routine instead of passing a callback.
const std::string kHalvesJpeg = std::string(RIDGELINE_SOURCE_ROOT) + "/tests/fixtures/web/halves.jpg";

// Makes a plain green PNG by saving it and reading the file back. The file name is fixed, so each
// call replaces the picture before it.
std::string png_bytes(int width, int height, const TempFolder& folder) {
    std::string error;
    const auto file = folder / "picture.png";
    EXPECT_TRUE(save_png(Image(width, height, {0, 200, 0, 255}), file, error)) << error;
    return read_bytes(file);
}

// Members are destroyed in reverse order, so the engine and its requests go while the server still
// stands. The web reference comes last because it is taken from the engine.
struct WebFixture : ::testing::Test {
    LocalWebServer server;
    TempFolder folder;
    Engine engine;
    CurlWebRequests& web = engine.system<CurlWebRequests>();

    WebFixture() {
        WebLimits limits;
        limits.total_milliseconds = 1000;  // the trickle below must give up soon
        web.set_limits(limits);
        httplib::Server& r = server.routes();
        // One request per connection, so no test depends on a connection left open by an earlier
        // fetch.
        r.set_keep_alive_max_count(1);
        r.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        r.Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        r.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // 262145 bytes, a single byte past 256 KiB, so the refusal is checked right at the
            // edge.
            res.set_content(std::string(256 * 1024 + 1, 'x'), "text/plain");
        });
        // Redirects to itself for ever, so the client has to be the one that gives up.
        r.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        r.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        r.Get("/to_file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        // Sends one byte and then holds the connection until the server stops. Data has begun to
        // arrive, so it takes the limit on the total time to end the request.
        r.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                sink.write("a", 1);
                server.hold_until_stopped();
                return false;
            });
        });
        r.Get("/cut_off", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("partial", 7);
                return false;  // the connection closes with 993 bytes still owed
            });
        });
        r.Get("/halves.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(read_bytes(kHalvesJpeg), "image/jpeg");
        });
        r.Get("/cut.jpg", [](const httplib::Request&, httplib::Response& res) {
            const std::string whole = read_bytes(kHalvesJpeg);
            // The first half still opens with a valid JPEG signature, so the damage shows only on
            // decoding.
            res.set_content(whole.substr(0, whole.size() / 2), "image/jpeg");
        });
        r.Get("/garbage.jpg", [](const httplib::Request&, httplib::Response& res) {
            // The space after the last \xFF matters: a hex digit there would be read as part of
            // the escape.
            res.set_content("\xFF\xD8\xFF garbage that only starts like a JPEG", "image/jpeg");
        });
        r.Get("/green.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(png_bytes(3, 2, folder), "image/png");
        });
        r.Get("/wide.png", [this](const httplib::Request&, httplib::Response& res) {
            // Tiny in bytes and in area but 4097 pixels wide, so it is the side length that gets
            // it refused.
            res.set_content(png_bytes(4097, 1, folder), "image/png");
        });
    }

    WebResponse fetch(const std::string& address, bool image = false) {
        std::optional<WebResponse> answer;
        auto done = [&answer](const WebResponse& r) { answer = r; };
        image ? web.get_image(address, done) : web.get(address, done);
        // Callers may rely on the callback never running inside get or get_image, so the answer
        // must still be absent here.
        EXPECT_FALSE(answer) << "answered inside the request";
        EXPECT_TRUE(run_frames_until(engine, [&] { return answer.has_value(); })) << address << " never answered";
        // If no answer came, an empty response is returned, so the caller's checks fail in the
        // normal way instead of throwing.
        return answer.value_or(WebResponse{});
    }
};

TEST_F(WebFixture, TextArrivesInALaterFrameAndFollowsARedirect) {
    for (const char* path : {"/text", "/hop"}) {
        const WebResponse r = fetch(server.address(path));
        EXPECT_TRUE(r.ok()) << path << ": " << r.error;
        // For /hop this is the status of the final page; the redirect itself never shows.
        EXPECT_EQ(r.status, 200) << path;
        EXPECT_EQ(r.body, "hello") << path;
    }
    EXPECT_EQ(web.in_flight(), 0u);
}

TEST_F(WebFixture, FileAddressesReadLikeTheWeb) {
    const auto file = folder.write("offline/list.txt", "a,b,c");
    const WebResponse found = fetch("file://" + file.string());
    EXPECT_TRUE(found.ok()) << found.error;
    // A file that was read reports 200 like a page, but a missing one counts as a network error
    // and not as a 404.
    EXPECT_EQ(found.status, 200);
    EXPECT_EQ(found.body, "a,b,c");
    const WebResponse missing = fetch("file://" + (folder / "offline/none.txt").string());
    EXPECT_TRUE(missing.network_error());
}

TEST_F(WebFixture, AnOfflineRunReadsOnlyFiles) {
    WebLimits offline;
    offline.network = false;
    web.set_limits(offline);
    // The server is up, so the error comes from the setting alone. Through fetch this also checks
    // that such a refusal still waits for a later frame.
    EXPECT_TRUE(fetch(server.address("/text")).network_error());
    const auto file = folder.write("offline.txt", "here");
    EXPECT_EQ(fetch("file://" + file.string()).body, "here");
}

struct Refusal {
    std::string name;
    std::string path;  ///< on the test server, or a whole address when it has a scheme
    // True when the server answered with an error status; false when the request has to end as a
    // network error.
    bool http_error = false;
};

class WebRefusals : public WebFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(WebRefusals, EndInAnErrorFlagAndNoBody) {
    const Refusal& c = GetParam();
    // A colon marks a whole address, so the server's own paths must not contain one.
    const std::string address = c.path.find(':') != std::string::npos ? c.path : server.address(c.path);
    const WebResponse r = fetch(address);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.http_error(), c.http_error) << r.error;
    // Exactly one of the two flags is set for a failed request.
    EXPECT_EQ(r.network_error(), !c.http_error) << r.error;
    if (!c.http_error) {
        EXPECT_NE(r.body, "hello");
    }
}

// Just the first two cases get an error status from the server; in the others the client gives up
// or refuses, so they keep the default of false.
INSTANTIATE_TEST_SUITE_P(Hostile, WebRefusals,
    ::testing::Values(Refusal{"server_error", "/fail", true}, Refusal{"not_found", "/missing", true},
                      Refusal{"body_over_the_text_limit", "/huge"}, Refusal{"redirect_loop", "/loop"},
                      Refusal{"redirect_to_a_file", "/to_file"}, Refusal{"slow_trickle", "/trickle"},
                      Refusal{"connection_cut_off", "/cut_off"}, Refusal{"script_address", "javascript:alert(1)"},
                      Refusal{"other_scheme", "ftp://127.0.0.1/x"}),
    CaseName());

TEST_F(WebFixture, PicturesDecodeIntoImages) {
    const WebResponse jpeg = fetch(server.address("/halves.jpg"), true);
    ASSERT_TRUE(jpeg.ok()) << jpeg.error;
    ASSERT_TRUE(jpeg.image);
    EXPECT_EQ(jpeg.image->width, 16);
    EXPECT_EQ(jpeg.image->height, 8);
    // JPEG is lossy, so the colours are tested by a threshold and away from the seam at x 8. The
    // PNG below is lossless and compared exactly.
    EXPECT_GT(jpeg.image->at(1, 4).r, 200);   // left half red
    EXPECT_GT(jpeg.image->at(14, 4).b, 200);  // right half blue
    const WebResponse png = fetch(server.address("/green.png"), true);
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.image->at(2, 1), (Rgba8{0, 200, 0, 255}));
}

TEST_F(WebFixture, DamagedOrOversizedPicturesAreRefused) {
    // The last path is a sound answer with status 200, but its body is no picture, so asking for
    // an image must fail all the same.
    for (const char* path : {"/cut.jpg", "/garbage.jpg", "/wide.png", "/text"}) {
        const WebResponse r = fetch(server.address(path), true);
        EXPECT_TRUE(r.network_error()) << path;
        EXPECT_FALSE(r.image) << path;
    }
}

// An empty component, needed because a routine is started on a component and runs as part of it.
class Fetcher : public Component {
public:
    static void reflect(Reflect<Fetcher>&) {}
};

// The address is taken by value because the routine outlives the call that made it, and a
// reference to the caller's temporary would dangle. The objects behind web and got must outlive
// the routine.
Routine fetch_in_routine(WebRequests* web, std::string address, std::string* got) {
    const WebResponse r = co_await web_get(*web, address);
    *got = r.ok() ? r.body : "error: " + r.error;
}

TEST_F(WebFixture, RoutinesAwaitARequest) {
    Fetcher& host = engine.scenes().active_scene().create_object("Host").add_component<Fetcher>();
    std::string got;
    host.start_routine("fetch", fetch_in_routine(&web, server.address("/text"), &got));
    // A failed request also ends the wait, since its text starts with "error: " and is never
    // empty.
    EXPECT_TRUE(run_frames_until(engine, [&] { return !got.empty(); }));
    EXPECT_EQ(got, "hello");
}

}  // namespace
}  // namespace rl
