#pragma once
// The desktop's web requests: libcurl's multi interface on one worker thread; answers are
// handed to the main loop at the start of a frame (the input phase), before any routine runs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/engine/engine_system.h"
#include "platform/web/web_requests.h"

namespace rl {

class Engine;
struct WebJob;

/// What one request may cost. The defaults suit the game; tests shorten the time-outs.
struct WebLimits {
    long connect_milliseconds = 10000;   ///< to reach the server
    long total_milliseconds = 30000;     ///< for the whole request, redirects included
    int max_redirects = 5;               ///< followed only to http:// and https://
    std::size_t text_bytes = 256 * 1024; ///< largest text body
    std::size_t image_bytes = 8 * 1024 * 1024;  ///< largest picture file
    bool network = true;                 ///< false (an offline run): only file:// addresses are read
};

class CurlWebRequests final : public WebRequests, public EngineSystem {
public:
    explicit CurlWebRequests(Engine& engine);
    ~CurlWebRequests() override;

    /// Applies to requests started from now on.
    void set_limits(const WebLimits& limits) { limits_ = limits; }

    void get(std::string_view address, Done done) override;
    void get_image(std::string_view address, Done done) override;
    void post(std::string_view address, std::string body, std::string_view content_type, Done done) override;

    /// Runs the `done` of every answer that has arrived.
    void input() override;
    /// Requests started and not yet handed back.
    std::size_t in_flight() const { return waiting_.size(); }

    struct Worker;

private:
    void start(WebJob job, Done done);

    Engine& engine_;

    WebLimits limits_;
    std::uint64_t next_id_ = 1;
    std::unordered_map<std::uint64_t, Done> waiting_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace rl
