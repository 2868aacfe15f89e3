#include "tests/support/local_web_server.h"

#include <chrono>

#include "platform/engine/engine.h"

namespace rl {

LocalWebServer::LocalWebServer() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing until the listening loop runs, so a test that ends at once would
    // leave the thread listening for ever: wait until it is up (bounded, should it fail).
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!server_.is_running() && std::chrono::steady_clock::now() < give_up) std::this_thread::yield();
}

LocalWebServer::~LocalWebServer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_.stop();
    thread_.join();
}

std::string LocalWebServer::address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalWebServer::hold_until_stopped() {
    std::unique_lock lock(mutex_);
    stopped_.wait(lock, [this] { return stopping_; });
}

bool run_frames_until(Engine& engine, const std::function<bool()>& condition, long long max_frames) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (long long frame = 0; frame < max_frames; ++frame) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > give_up) return false;
        engine.frame();
        std::this_thread::yield();
    }
    return condition();
}

}  // namespace rl
