#pragma once
// GET requests over the web (and file:// addresses), and the POST the analytics sends with. A
// frame never waits on them: the answer comes back in a later frame, on the main loop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/routine.h"
#include "platform/render/image.h"

namespace rl {

struct WebResponse {
    int status = 0;      ///< HTTP status (200 for a file read); 0 when no answer came
    std::string body;    ///< the bytes of the answer, as received
    std::shared_ptr<const Image> image;  ///< get_image only: the decoded picture, on success
    std::string error;   ///< empty on success; otherwise what went wrong, for the log

    bool ok() const { return error.empty(); }
    /// The server answered with an error status (4xx, 5xx).
    bool http_error() const { return status >= 400; }
    /// No usable answer: no connection, a time-out, a limit crossed, a picture that does not decode.
    bool network_error() const { return !ok() && !http_error(); }
};

/// Installed on the engine by the app; tests install their own. There is no stand-in when none
/// is installed: asking for it is then a programming error.
class WebRequests {
public:
    using Done = std::function<void(const WebResponse&)>;

    virtual ~WebRequests();
    /// Starts a GET of `address` for a text body; `done` runs once, in a later frame.
    virtual void get(std::string_view address, Done done) = 0;
    /// Starts a GET of a JPEG or PNG picture; on success the response holds it decoded.
    virtual void get_image(std::string_view address, Done done) = 0;
    /// Starts a POST of `body` (sent as `content_type`); `done` runs once, in a later frame.
    virtual void post(std::string_view address, std::string body, std::string_view content_type, Done done) = 0;
};

/// What a routine waits on for a request: `WebResponse r = co_await web_get(web, address);`.
/// The routine resumes in the frame the answer is handed over.
class WebAwaiter {
public:
    struct State {
        bool done = false;
        WebResponse response;
    };
    explicit WebAwaiter(std::shared_ptr<State> state);

    bool await_ready() const { return state_->done; }
    void await_suspend(Routine::Handle awaiting) { wait_.await_suspend(awaiting); }
    WebResponse await_resume() const { return state_->response; }

private:
    std::shared_ptr<State> state_;
    WaitAwaiter wait_;
};

WebAwaiter web_get(WebRequests& web, std::string_view address);
WebAwaiter web_get_image(WebRequests& web, std::string_view address);

}  // namespace rl
