#include "platform/engine/json_document.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace rl {

struct JsonDocument::Impl {
    nlohmann::ordered_json json;
};

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;

SceneNode JsonDocument::root() const { return SceneNode(&impl_->json); }

std::unique_ptr<JsonDocument> JsonDocument::parse(const std::string& text, const std::string& name, std::string& error) {
    std::unique_ptr<JsonDocument> doc(new JsonDocument());
    try {
        doc->impl_->json = nlohmann::ordered_json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        error = name + ": not valid JSON: " + e.what();
        return nullptr;
    }
    return doc;
}

std::unique_ptr<JsonDocument> JsonDocument::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened (does the file exist?)";
        return nullptr;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str(), file.string(), error);
}

}  // namespace rl
