/*
 * Fetches a JSON object over the web layer and keeps its booleans for lookup by key. Each document
 * read successfully replaces the whole set, while a failed or malformed one leaves the earlier
 * values in place. The completion callback runs either way, so callers cannot tell success from
 * failure by it.
 */
#include "platform/services/web_remote_config.h"

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/web/web_requests.h"

namespace rl {

WebRemoteConfig::WebRemoteConfig(WebRequests& web, std::string address) : web_(web), address_(std::move(address)) {}

void WebRemoteConfig::fetch(FetchCompleted done) {
    // With no address there is nothing to request, and `done` runs before fetch() returns.
    if (address_.empty()) {
        if (done) done();
        return;
    }
    web_.get(address_, [this, done = std::move(done)](const WebResponse& response) {
        if (!response.ok()) {
            log::info("remote configuration not fetched: " + response.error);
        } else if (!read_document(response.body)) {
            log::warning("remote configuration from " + address_ + " is not a JSON object; the values are kept");
        }
        if (done) done();
    });
}

bool WebRemoteConfig::read_document(const std::string& text) {
    // The arguments mean no callback, no exceptions, and comments allowed. Broken text gives a
    // discarded value, which fails the object test below.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false, true);
    if (!document.is_object()) return false;
    std::map<std::string, bool, std::less<>> values;
    for (const auto& [key, value] : document.items()) {
        // Other types are skipped: {"a": true, "b": 1} stores only "a", and "b" yields the
        // caller's fallback.
        if (value.is_boolean()) values[key] = value.get<bool>();
    }
    // Swapped in whole, so a key missing from the new document returns to its fallback.
    values_ = std::move(values);
    return true;
}

bool WebRemoteConfig::get_bool(std::string_view key, bool fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

}  // namespace rl
