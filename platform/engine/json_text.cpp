/*
 * Wraps the nlohmann parser so that its exceptions become an empty result and an error text.
 */
#include "platform/engine/json_text.h"

#include <algorithm>

namespace rl {
namespace {

/// nlohmann names the offending token in quotes but gives no position for a number overflow.
std::string where_token(const std::string& text, const std::string& message) {
    const auto open = message.find('\'');
    const auto close = message.rfind('\'');
    // Gives up when there are no quotes, or nothing between them.
    if (open == std::string::npos || close <= open + 1) return {};
    const std::string token = message.substr(open + 1, close - open - 1);
    const auto at = text.find(token);
    if (at == std::string::npos) return {};
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    return "line " + std::to_string(line) + ": the number " + token + " is out of range";
}

}  // namespace

std::optional<nlohmann::ordered_json> parse_json_text(const std::string& text, const std::string& name,
                                                      std::string& error) {
    try {
        // The flags turn on exceptions, which the handlers below rely on, and the skipping of
        // comments.
        return nlohmann::ordered_json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        error = name + ": not valid JSON: " + e.what();
    } catch (const nlohmann::json::out_of_range& e) {
        const std::string where = where_token(text, e.what());
        error = name + ": not valid JSON: " + (where.empty() ? std::string(e.what()) : where);
    } catch (const nlohmann::json::exception& e) {
        error = name + ": not valid JSON: " + e.what();
    }
    return std::nullopt;
}

}  // namespace rl
