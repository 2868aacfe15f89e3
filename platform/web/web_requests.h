#pragma once
// GET requests over the web (and file:// addresses). A frame never waits on them: the answer
// comes back in a later frame, on the main loop.
#include <functional>
#include <string>
#include <string_view>

namespace rl {

struct WebResponse {
    int status = 0;      ///< HTTP status (200 for a file read); 0 when no answer came
    std::string body;    ///< the bytes of the answer, as received
    std::string error;   ///< empty on success; otherwise what went wrong, for the log

    bool ok() const { return error.empty(); }
};

/// Installed on the engine by the app; tests install their own. There is no stand-in when none
/// is installed: asking for it is then a programming error.
class WebRequests {
public:
    using Done = std::function<void(const WebResponse&)>;

    virtual ~WebRequests();
    /// Starts a GET of `address`; `done` runs once, in a later frame.
    virtual void get(std::string_view address, Done done) = 0;
};

}  // namespace rl
