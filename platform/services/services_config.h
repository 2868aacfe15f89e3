#pragma once
// The outside services' addresses supplied with the build (assets/config/services.json).
#include <filesystem>
#include <string>
#include <vector>

namespace rl {

class Engine;

struct ServicesConfig {
    std::string store_page_prefix = "https://play.google.com/store/apps/details?id=";
    std::vector<std::string> deep_link_prefixes;
    std::string analytics_endpoint;
    std::string remote_config_address;  ///< "asset:" addresses name shipped files under the asset root
    std::string ad_privacy_page = "https://ads.example.com/privacy";  ///< the video-ad network's privacy page
    std::string app_store_deep_link = "itms-apps://itunes.apple.com/app/id";  ///< followed by a numeric app id
    std::string share_plugin_class = "com.ridgeline.share.SharePlugin";  ///< the share plugin's Java class

    /// The file's values over the defaults; a missing or broken file keeps the defaults and
    /// `error` names the file and the problem.
    static ServicesConfig load(const std::filesystem::path& file, std::string& error);
    /// assets/config/services.json under this asset root.
    static std::filesystem::path file_in(const std::filesystem::path& asset_root);
    /// "asset:PATH" as a file:// address of PATH under the asset root; other addresses as they are.
    static std::string resolve(const std::string& address, const std::filesystem::path& asset_root);
    /// The engine's configuration, read from its asset root the first time it is asked for and
    /// kept by the engine, so the components that need an address do not each read the file.
    static const ServicesConfig& of(Engine& engine);
};

}  // namespace rl
