#pragma once
// A parsed JSON file (comments allowed) read through SceneNode, for configuration files.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/scene_node.h"

namespace rl {

class JsonDocument {
public:
    /// Reads and parses a file; nullptr with `error` naming the file and the problem.
    static std::unique_ptr<JsonDocument> load(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<JsonDocument> parse(const std::string& text, const std::string& name, std::string& error);
    ~JsonDocument();
    SceneNode root() const;

private:
    JsonDocument();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rl
