#pragma once
// The desktop's analytics: every event is appended as one JSON line to a file in the data
// folder and, when an endpoint is set, posted to it in batches from the web worker. A dead
// endpoint costs the oldest queued events, never more memory than the queue's bound.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/engine_system.h"
#include "platform/services/analytics.h"

namespace rl {

class Engine;

struct AnalyticsSettings {
    std::filesystem::path file;       ///< the JSON-lines file; empty: none is written
    std::string endpoint;             ///< where batches are posted; empty: nothing is sent
    std::size_t batch_events = 50;    ///< most events in one post
    std::size_t queue_events = 1000;  ///< most events waiting to be sent; the oldest go first
    double first_retry_seconds = 2.0; ///< real time before the first retry; doubles after each failure
    double last_retry_seconds = 300.0;
};

class DesktopAnalytics final : public Analytics, public EngineSystem {
public:
    explicit DesktopAnalytics(Engine& engine);
    ~DesktopAnalytics() override;

    void configure(AnalyticsSettings settings);
    void custom_event(std::string_view name, const Parameters& parameters) override;

    /// Starts a post when one is due.
    void input() override;

    std::size_t queued() const { return queue_.size() + sending_.size(); }
    std::size_t dropped() const { return dropped_; }
    bool posting() const { return in_flight_; }
    /// Real time since start before which no post is tried again.
    double next_attempt_at() const { return next_attempt_; }

private:
    void send_batch();
    void sent(bool ok);
    void trim_queue();

    Engine& engine_;
    AnalyticsSettings settings_;
    std::ofstream file_;
    std::deque<std::string> queue_;    // oldest first
    std::deque<std::string> sending_;  // the batch in flight
    bool in_flight_ = false;
    double next_attempt_ = 0.0;        // real time since start
    double retry_seconds_ = 0.0;
    std::size_t dropped_ = 0;
};

}  // namespace rl
