/*
 * Turns each event into a JSON line, writes it to the file at once and, when an endpoint is set,
 * queues it for posting. input() starts a post when none is in flight, the network is reachable
 * and the retry time has come. send_batch() moves the oldest lines into sending_, and sent()
 * either clears them or puts them back. Until configure() has run, events go nowhere.
 */
#include "platform/services/desktop_analytics.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/web/web_requests.h"

namespace rl {

DesktopAnalytics::DesktopAnalytics(Engine& engine) : engine_(engine) {}

DesktopAnalytics::~DesktopAnalytics() {
    // Installed by reference: nobody may reach it once it is gone.
    if (engine_.services().find<Analytics>() == this) engine_.services().remove<Analytics>();
}

void DesktopAnalytics::configure(AnalyticsSettings settings) {
    settings_ = std::move(settings);
    // A batch size of 0 would post empty bodies and never drain the queue.
    settings_.batch_events = std::max<std::size_t>(settings_.batch_events, 1);
    retry_seconds_ = settings_.first_retry_seconds;
    file_.close();
    if (settings_.file.empty()) return;
    file_.open(settings_.file, std::ios::app | std::ios::binary);
    if (!file_) {
        log::warning("analytics: cannot append to " + settings_.file.string() +
                     "; events are not kept on disk. Check that the data folder is writable.");
    }
}

void DesktopAnalytics::custom_event(std::string_view name, const Parameters& parameters) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : parameters) values[key] = value;
    // The -1 keeps the event on one line, and the replace handler swaps invalid UTF-8 for a
    // replacement character instead of throwing.
    const std::string line = nlohmann::json{{"name", name}, {"parameters", values}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (file_) file_ << line << '\n' << std::flush;
    if (settings_.endpoint.empty()) return;
    queue_.push_back(line);
    trim_queue();
}

void DesktopAnalytics::trim_queue() {
    // queued() includes the batch in flight, but only waiting events are dropped: with a bound of
    // 1000 and 50 in flight, 950 may wait.
    while (!queue_.empty() && queued() > settings_.queue_events) {
        queue_.pop_front();
        ++dropped_;
    }
}

void DesktopAnalytics::input() {
    if (in_flight_ || queue_.empty() || settings_.endpoint.empty()) return;
    if (!engine_.application().internet_reachable()) return;
    if (engine_.time().realtime_since_startup() < next_attempt_) return;
    send_batch();
}

void DesktopAnalytics::send_batch() {
    WebRequests* web = engine_.services().find<WebRequests>();
    if (web == nullptr) return;
    std::string body;
    while (!queue_.empty() && sending_.size() < settings_.batch_events) {
        body += queue_.front();
        body += '\n';
        sending_.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
    // Set before the post, so an answer that came at once would still clear it.
    in_flight_ = true;
    web->post(settings_.endpoint, std::move(body), "application/x-ndjson",
              [this](const WebResponse& response) { sent(response.ok()); });
}

void DesktopAnalytics::sent(bool ok) {
    in_flight_ = false;
    if (ok) {
        sending_.clear();
        retry_seconds_ = settings_.first_retry_seconds;
        return;
    }
    // Back at the front, in their order; the bound then drops the oldest.
    queue_.insert(queue_.begin(), std::make_move_iterator(sending_.begin()), std::make_move_iterator(sending_.end()));
    sending_.clear();
    trim_queue();
    // The current delay is used first and doubled afterwards. With the default settings the waits
    // run 2, 4, 8 and so on to 256, then stay at 300 seconds.
    next_attempt_ = engine_.time().realtime_since_startup() + retry_seconds_;
    retry_seconds_ = std::min(retry_seconds_ * 2.0, settings_.last_retry_seconds);
}

}  // namespace rl
