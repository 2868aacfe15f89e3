#pragma once
// Parsing JSON text (comments allowed) for the engine's readers; no nlohmann exception leaves.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace rl {

/// The parsed document; nothing when the text is not valid JSON or holds a number too large
/// for a double, with `error` naming `name`, the line and the problem.
std::optional<nlohmann::ordered_json> parse_json_text(const std::string& text, const std::string& name,
                                                      std::string& error);

}  // namespace rl
