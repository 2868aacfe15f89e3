#pragma once
// The outside services' addresses supplied with the build (assets/config/services.json).
#include <filesystem>
#include <string>
#include <vector>

namespace rl {

struct ServicesConfig {
    std::string store_page_prefix = "https://play.google.com/store/apps/details?id=";
    std::vector<std::string> deep_link_prefixes;
    std::string analytics_endpoint;

    /// The file's values over the defaults; a missing or broken file keeps the defaults and
    /// `error` names the file and the problem.
    static ServicesConfig load(const std::filesystem::path& file, std::string& error);
    /// assets/config/services.json under this asset root.
    static std::filesystem::path file_in(const std::filesystem::path& asset_root);
};

}  // namespace rl
