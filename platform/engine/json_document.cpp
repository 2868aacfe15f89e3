/*
 * Turns JSON text or a file into a document that owns the parsed tree. load() reads the file and
 * hands its text to parse(), and either step fails with nullptr and a filled error.
 */
#include "platform/engine/json_document.h"

#include "platform/engine/json_text.h"
#include "platform/engine/text_file.h"

namespace rl {

struct JsonDocument::Impl {
    nlohmann::ordered_json json;
};

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;

// The node points into this document, which must therefore outlive it.
SceneNode JsonDocument::root() const { return SceneNode(&impl_->json); }

std::unique_ptr<JsonDocument> JsonDocument::parse(const std::string& text, const std::string& name, std::string& error) {
    auto json = parse_json_text(text, name, error);
    if (!json) return nullptr;
    std::unique_ptr<JsonDocument> doc(new JsonDocument());
    doc->impl_->json = std::move(*json);
    return doc;
}

std::unique_ptr<JsonDocument> JsonDocument::load(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> text = read_text_file(file, error);
    return text ? parse(*text, file.string(), error) : nullptr;
}

}  // namespace rl
