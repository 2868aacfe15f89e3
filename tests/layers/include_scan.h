#pragma once
// Reads the #include lines of our source tree, to hold the layers apart: game/ sees only game/,
// platform/ and the standard library (GLM through platform/engine/math.h alone); platform/ never
// sees game/ or app/.
#include <filesystem>
#include <string>
#include <vector>

namespace rl::test {

struct Include {
    std::string name;   // as written between the quotes or the angle brackets
    bool angled = false;
};

/// One broken rule: the file, the chain of headers that led there, and what it included.
struct LayerBreach {
    std::string file;
    std::string through;
    std::string included;
};

std::vector<Include> includes_of(const std::filesystem::path& file);
bool is_standard_header(const std::string& name);

/// Files under root/game/ that include anything but game/, platform/ and standard headers.
std::vector<LayerBreach> game_direct_breaches(const std::filesystem::path& root);
/// Third-party headers that files under root/game/ reach through our headers (GLM through
/// platform/engine/math.h excepted).
std::vector<LayerBreach> game_reached_breaches(const std::filesystem::path& root);
/// Files under root/platform/ that include game/ or app/ headers.
std::vector<LayerBreach> platform_breaches(const std::filesystem::path& root);

/// Case tables (INSTANTIATE_TEST_SUITE_P) under root/tests/ that give their cases no name
/// generator, so ctest would show them by index.
std::vector<LayerBreach> unnamed_case_tables(const std::filesystem::path& root);

std::string describe(const std::vector<LayerBreach>& breaches);

}  // namespace rl::test
