/*
 * Imitates a video-ad network with a queue of timed answers. Requests decide their outcome at once
 * but only queue the callback, and input() later delivers what is due, ordered by time and then by
 * request. A placement goes from initialised network to loaded to showing, and one ad can show at
 * a time. Listeners are held as plain pointers, so a listener must call forget() before it is
 * destroyed.
 */
#include "platform/services/test_mode_ad_network.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace rl {

// The seed is read from settings_, which is declared before draws_ and therefore initialised
// first.
TestModeAdNetwork::TestModeAdNetwork(Engine& engine) : engine_(engine), draws_(settings_.seed) {}

void TestModeAdNetwork::configure(const TestAdSettings& settings) {
    settings_ = settings;
    draws_.seed(settings.seed);
}

double TestModeAdNetwork::now() const { return engine_.time().realtime_since_startup(); }

void TestModeAdNetwork::answer_after(double seconds, AdNetworkListener& listener, Answer answer, std::string show_of) {
    // The growing order number separates answers due at the same moment, so they go out in the
    // order they were queued.
    due_.push_back({now() + seconds, next_order_++, &listener, std::move(answer), std::move(show_of)});
}

bool TestModeAdNetwork::fills() {
    // The two extremes return without a draw, so only chances strictly between 0 and 1 advance the
    // random sequence.
    if (settings_.fill_chance >= 1.0) return true;
    if (settings_.fill_chance <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(draws_) < settings_.fill_chance;
}

void TestModeAdNetwork::set_metadata(std::string_view category, std::string_view key, std::string_view value) {
    metadata_[std::string(category) + "." + std::string(key)] = std::string(value);
}

std::string TestModeAdNetwork::metadata(std::string_view category, std::string_view key) const {
    const auto it = metadata_.find(std::string(category) + "." + std::string(key));
    return it == metadata_.end() ? std::string() : it->second;
}

void TestModeAdNetwork::initialize(std::string_view game_id, bool test_mode, AdNetworkListener& listener) {
    game_id_ = std::string(game_id);
    test_mode_ = test_mode;
    const bool offline = !engine_.application().internet_reachable();
    if (settings_.fail_initialization || game_id_.empty() || offline) {
        // When several causes apply, an unreachable network is reported first, then an empty game
        // identifier, then the configured failure.
        const std::string message = offline              ? "the network cannot be reached"
                                    : game_id_.empty() ? "no game identifier was given"
                                                       : "the test network refused to start";
        answer_after(settings_.fill_seconds, listener, [message](AdNetworkListener& l) {
            l.on_initialization_failed("INVALID_ARGUMENT", message);
        });
        return;
    }
    answer_after(settings_.fill_seconds, listener, [this](AdNetworkListener& l) {
        // Set on delivery, not on request: a load made during the delay is still answered with
        // NOT_INITIALIZED.
        initialized_ = true;
        l.on_initialization_complete();
    });
}

void TestModeAdNetwork::load(std::string_view placement, AdNetworkListener& listener) {
    const std::string name(placement);
    if (!initialized_) {
        answer_after(0.0, listener, [name](AdNetworkListener& l) {
            l.on_ad_failed_to_load(name, "NOT_INITIALIZED", "the network is not initialised");
        });
        return;
    }
    // The result is fixed now, and a later configure() does not alter it. fills() stands first, so
    // a load made offline uses up a draw just as one made online does.
    const bool filled = fills() && engine_.application().internet_reachable();
    answer_after(settings_.fill_seconds, listener, [this, name, filled](AdNetworkListener& l) {
        if (filled) {
            loaded_.insert(name);
            l.on_ad_loaded(name);
        } else {
            l.on_ad_failed_to_load(name, "NO_FILL", "no test ad for placement " + name);
        }
    });
}

void TestModeAdNetwork::show(std::string_view placement, AdNetworkListener& listener) {
    const std::string name(placement);
    if (!showing_.empty() || !loaded_.contains(name)) {
        const std::string why = showing_.empty() ? "placement " + name + " is not loaded" : "another ad is on screen";
        answer_after(0.0, listener, [name, why](AdNetworkListener& l) { l.on_show_failure(name, "NOT_READY", why); });
        return;
    }
    // A loaded ad serves one show; the placement must be loaded again before the next.
    loaded_.erase(name);
    // Taken at once, so a second show() in the same frame is refused even though on_show_start has
    // not been delivered yet.
    showing_ = name;
    showing_ends_ = now() + settings_.ad_seconds;
    showing_listener_ = &listener;
    answer_after(0.0, listener, [name](AdNetworkListener& l) { l.on_show_start(name); });
    answer_after(settings_.ad_seconds, listener, [this, name](AdNetworkListener& l) {
        // Cleared before the listener is told, so on_show_complete may itself show another loaded
        // placement. The name passed at the end marks this answer as one that close_showing() can
        // drop.
        showing_.clear();
        showing_listener_ = nullptr;
        l.on_show_complete(name, AdShowCompletion::completed);
    }, name);
}

double TestModeAdNetwork::seconds_left() const { return showing_.empty() ? 0.0 : std::max(0.0, showing_ends_ - now()); }

bool TestModeAdNetwork::showing_skippable() const {
    const auto& fixed = settings_.unskippable_placements;
    return !showing_.empty() && std::find(fixed.begin(), fixed.end(), showing_) == fixed.end();
}

void TestModeAdNetwork::close_showing() {
    if (!showing_skippable()) return;
    // Drops the pending completion, or the listener would hear of the same show twice. The start
    // answer carries no show_of and survives, so a show closed immediately still reports its start
    // before its end.
    std::erase_if(due_, [this](const Due& d) { return d.show_of == showing_; });
    const std::string name = showing_;
    showing_.clear();
    if (showing_listener_ != nullptr) {
        answer_after(0.0, *showing_listener_, [name](AdNetworkListener& l) { l.on_show_complete(name, AdShowCompletion::skipped); });
    }
    showing_listener_ = nullptr;
}

void TestModeAdNetwork::forget(AdNetworkListener& listener) {
    std::erase_if(due_, [&listener](const Due& d) { return d.listener == &listener; });
    // The completion was erased with the other answers, so nothing else would end this ad; left
    // showing, it would block every later show.
    if (showing_listener_ == &listener) {
        showing_.clear();
        showing_listener_ = nullptr;
    }
}

// Answers may ask for more; those wait for a later frame.
void TestModeAdNetwork::input() {
    const double t = now();
    std::vector<Due> ready;
    // Answers still waiting stay in front and due ones go to the back. They move to a separate
    // vector before any runs, because an answer may append to due_ and invalidate its iterators.
    auto split = std::stable_partition(due_.begin(), due_.end(), [t](const Due& d) { return d.at > t; });
    std::move(split, due_.end(), std::back_inserter(ready));
    due_.erase(split, due_.end());
    std::sort(ready.begin(), ready.end(), [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
    for (Due& d : ready) d.answer(*d.listener);
}

}  // namespace rl
