#pragma once
// An HTTP server on 127.0.0.1 at a free port, serving the routes a test sets, on its own thread.
// Also: stepping an engine's frames until a condition holds, bounded by frames and by a minute.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

namespace rl {

class Engine;

class LocalWebServer {
public:
    LocalWebServer();
    ~LocalWebServer();

    /// Set the routes before the first request.
    httplib::Server& routes() { return server_; }
    /// "http://127.0.0.1:PORT" followed by `path`.
    std::string address(const std::string& path) const;
    /// Blocks the calling server thread until the server stops (for answers that never finish).
    void hold_until_stopped();

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

/// Runs frames until `condition` is true; false when it still is not after the bounds.
bool run_frames_until(Engine& engine, const std::function<bool()>& condition, long long max_frames = 20'000'000);

}  // namespace rl
