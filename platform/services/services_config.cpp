/*
 * Lays the addresses from a JSON file under the asset root over the defaults held in the struct.
 * The engine-wide configuration is built on the first request and handed to the engine, where
 * later requests find it without reading the file again. A failed read still yields a usable
 * configuration, and the problem travels back as text for the caller to log.
 */
#include "platform/services/services_config.h"

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/json_document.h"
#include "platform/engine/log.h"

namespace rl {
namespace {

// A key holding another type counts as absent: "store_page_prefix": 5 keeps the default without an
// error, while an empty string does replace it.
std::string text_or(const SceneNode& root, std::string_view key, const std::string& fallback) {
    return root.has(key) && root[key].kind() == SceneNode::Kind::string ? root[key].as_string() : fallback;
}

}  // namespace

const ServicesConfig& ServicesConfig::of(Engine& engine) {
    if (const ServicesConfig* kept = engine.services().find<ServicesConfig>()) return *kept;
    std::string error;
    // The configuration is provided even after a failed load, so the file is not tried again and
    // the warning appears once.
    auto config = std::make_unique<ServicesConfig>(load(file_in(engine.settings().asset_root), error));
    if (!error.empty()) log::warning("services: " + error + "; the built-in addresses are used");
    return engine.provide(std::move(config));
}

std::filesystem::path ServicesConfig::file_in(const std::filesystem::path& asset_root) {
    return asset_root / "config" / "services.json";
}

std::string ServicesConfig::resolve(const std::string& address, const std::filesystem::path& asset_root) {
    constexpr std::string_view kShipped = "asset:";
    if (address.rfind(kShipped, 0) != 0) return address;
    return "file://" + (std::filesystem::absolute(asset_root) / address.substr(kShipped.size())).string();
}

ServicesConfig ServicesConfig::load(const std::filesystem::path& file, std::string& error) {
    ServicesConfig config;
    const auto document = JsonDocument::load(file, error);
    if (!document) return config;
    const SceneNode root = document->root();
    if (root.kind() != SceneNode::Kind::object) {
        error = file.string() + ": expected an object of service addresses";
        return config;
    }
    config.store_page_prefix = text_or(root, "store_page_prefix", config.store_page_prefix);
    config.analytics_endpoint = text_or(root, "analytics_endpoint", config.analytics_endpoint);
    config.remote_config_address = text_or(root, "remote_config_address", config.remote_config_address);
    config.ad_privacy_page = text_or(root, "ad_privacy_page", config.ad_privacy_page);
    config.app_store_deep_link = text_or(root, "app_store_deep_link", config.app_store_deep_link);
    config.share_plugin_class = text_or(root, "share_plugin_class", config.share_plugin_class);
    if (root.has("deep_link_prefixes") && root["deep_link_prefixes"].kind() == SceneNode::Kind::array) {
        const SceneNode list = root["deep_link_prefixes"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Entries that are not strings are passed over, so ["a:", 3] yields one prefix.
            if (list[i].kind() == SceneNode::Kind::string) config.deep_link_prefixes.push_back(list[i].as_string());
        }
    }
    return config;
}

}  // namespace rl
