/*
 * Finds breaches of the layer rules by reading source files as text, without running the
 * preprocessor, so an include inside an inactive #if counts too. Each rule lists the sources under
 * one folder in sorted order, picks out what it needs from their text and returns a list of
 * breaches, empty when the rule holds; describe() turns that list into the text of a test failure.
 * The rule on reached headers also follows our own headers recursively, while the one on case
 * tables counts macro arguments instead of reading includes.
 */
#include "tests/layers/include_scan.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace rl::test {
namespace fs = std::filesystem;

namespace {

// Names are listed as written between the brackets. C headers are listed in their <cstdint> form
// alone, so <stdint.h> counts as not standard. A new standard header has to be added here before
// game/ can use it.
const std::set<std::string>& standard_headers() {
    static const std::set<std::string> names = {
        "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype",
        "cerrno", "cfenv", "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale",
        "cmath", "codecvt", "compare", "complex", "concepts", "condition_variable", "coroutine",
        "csetjmp", "csignal", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring",
        "ctime", "cuchar", "cwchar", "cwctype", "deque", "exception", "execution", "expected",
        "filesystem", "format", "forward_list", "fstream", "functional", "future",
        "initializer_list", "iomanip", "ios", "iosfwd", "iostream", "istream", "iterator",
        "latch", "limits", "list", "locale", "map", "memory", "memory_resource", "mutex", "new",
        "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges", "ratio", "regex",
        "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location", "span",
        "sstream", "stack", "stdexcept", "stop_token", "streambuf", "string", "string_view",
        "syncstream", "system_error", "thread", "tuple", "type_traits", "typeindex", "typeinfo",
        "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector", "version",
    };
    return names;
}

bool is_source(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

std::vector<fs::path> sources_under(const fs::path& root, const std::string& folder) {
    std::vector<fs::path> files;
    // A tree without this folder gives an empty list; the directory iterator would throw on it.
    if (!fs::is_directory(root / folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
        if (entry.is_regular_file() && is_source(entry.path())) files.push_back(entry.path());
    // The iterator's order is unspecified, and the tests compare whole reports, so the paths are
    // sorted.
    std::sort(files.begin(), files.end());
    return files;
}

// Searching backwards from position 0 can match at the start only, so the rest of the text is not
// scanned.
bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Forward slashes on every platform, so the result can be compared with names as the #include
// lines write them.
std::string tree_name(const fs::path& root, const fs::path& file) { return file.lexically_relative(root).generic_string(); }

// Follows our own headers from `file`, noting every angled include that is not the standard
// library's. platform/engine/math.h is where GLM enters, so its own includes are allowed.
void walk(const fs::path& root, const std::string& name, const std::string& chain, std::set<std::string>& seen,
          std::vector<LayerBreach>& found, const std::string& origin) {
    // Each header is entered once per starting file. That ends include cycles, and a breach is
    // reported with the first chain that led to it.
    if (!seen.insert(name).second || name == "platform/engine/math.h") return;
    for (const Include& inc : includes_of(root / name)) {
        if (inc.angled) {
            if (!is_standard_header(inc.name)) found.push_back({origin, chain, "<" + inc.name + ">"});
        } else if (starts_with(inc.name, "game/") || starts_with(inc.name, "platform/")) {
            // Names are resolved from the root, not from the including file's folder. The chain
            // grows as "platform/a.h > platform/b.h" and leaves out the starting file, so it is
            // empty for a direct include.
            walk(root, inc.name, chain.empty() ? inc.name : chain + " > " + inc.name, seen, found, origin);
        }
    }
}

// The number of top-level arguments of the macro call whose '(' is at `open`; strings, raw
// strings, character literals and comments are skipped.
int argument_count(const std::string& text, std::size_t open) {
    int depth = 0;
    // One more than the commas at depth 1, the depth inside the macro's own bracket: "(A, B, f(1,
    // 2))" has two such commas and gives 3.
    int count = 1;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == 'R' && text.compare(i, 2, "R\"") == 0) {
            // The delimiter between the quote and the bracket decides what ends a raw string:
            // R"x(a, b)x" ends at )x", and quotes or commas before that mean nothing. The index is
            // left on the closing quote, and the loop steps past it.
            const std::size_t paren = text.find('(', i);
            const std::string close = ")" + text.substr(i + 2, paren - i - 2) + "\"";
            i = text.find(close, paren) + close.size() - 1;
        } else if (c == '"' || c == '\'') {
            // A backslash skips the next character, so an escaped quote does not end the literal.
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
        } else if (c == '/' && text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i) + 1;
        } else if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            if (--depth == 0) return count;
        } else if (c == ',' && depth == 1) {
            ++count;
        }
        // A line comment on the last line may have no newline after it. Without this stop, the
        // loop's ++i would wrap npos round to 0 and the scan would start again.
        if (i == std::string::npos) break;
    }
    return count;
}

}  // namespace

std::vector<Include> includes_of(const fs::path& file) {
    static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    // A file that cannot be opened yields no lines and so an empty list, not an error; walk()
    // relies on this for headers that do not exist.
    std::ifstream in(file);
    std::string text;
    std::smatch match;
    while (std::getline(in, text))
        if (std::regex_search(text, match, line)) found.push_back({match[2].str(), match[1].str() == "<"});
    return found;
}

bool is_standard_header(const std::string& name) { return standard_headers().count(name) > 0; }

std::vector<LayerBreach> game_direct_breaches(const fs::path& root) {
    std::vector<LayerBreach> found;
    for (const fs::path& file : sources_under(root, "game")) {
        for (const Include& inc : includes_of(file)) {
            // The form counts as well as the name: a standard header in quotes, or one of ours in
            // angle brackets, is reported.
            const bool ours = !inc.angled && (starts_with(inc.name, "game/") || starts_with(inc.name, "platform/"));
            const bool standard = inc.angled && is_standard_header(inc.name);
            if (!ours && !standard)
                found.push_back({tree_name(root, file), "", inc.angled ? "<" + inc.name + ">" : "\"" + inc.name + "\""});
        }
    }
    return found;
}

std::vector<LayerBreach> game_reached_breaches(const fs::path& root) {
    std::vector<LayerBreach> found;
    for (const fs::path& file : sources_under(root, "game")) {
        // A fresh set for each file, so a header shared by two game files is reported for both.
        std::set<std::string> seen;
        const std::string name = tree_name(root, file);
        walk(root, name, "", seen, found, name);
    }
    return found;
}

std::vector<LayerBreach> platform_breaches(const fs::path& root) {
    std::vector<LayerBreach> found;
    // Angled includes are passed over, since platform/ may use third-party libraries.
    for (const fs::path& file : sources_under(root, "platform"))
        for (const Include& inc : includes_of(file))
            if (!inc.angled && (starts_with(inc.name, "game/") || starts_with(inc.name, "app/")))
                found.push_back({tree_name(root, file), "", "\"" + inc.name + "\""});
    return found;
}

std::vector<LayerBreach> unnamed_case_tables(const fs::path& root) {
    static const std::string macro = "INSTANTIATE_TEST_SUITE_P(";
    std::vector<LayerBreach> found;
    for (const fs::path& file : sources_under(root, "tests")) {
        std::ifstream in(file);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::size_t at = text.find(macro); at != std::string::npos; at = text.find(macro, at + 1)) {
            const std::size_t line_start = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
            // Only blanks may stand before the macro on its line, which leaves out mentions of it
            // in strings and line comments.
            const bool starts_line = text.find_first_not_of(" \t", line_start) == at;
            // The macro text ends in its '(', so this offset points at the bracket. A complete
            // call has four arguments: prefix, suite, values and name generator.
            if (!starts_line || argument_count(text, at + macro.size() - 1) >= 4) continue;
            const std::size_t comma = text.find(',', at);
            const std::size_t end = text.find(',', comma + 1);
            std::string suite = text.substr(comma + 1, end - comma - 1);
            suite.erase(0, suite.find_first_not_of(" \n"));
            // The phrase goes in the field for the included header, so describe() prints "includes
            // the unnamed cases of Mission".
            found.push_back({tree_name(root, file), "", "the unnamed cases of " + suite});
        }
    }
    return found;
}

std::string describe(const std::vector<LayerBreach>& breaches) {
    std::string text;
    for (const LayerBreach& b : breaches) {
        // Each entry begins with a newline, so it starts its own line after the test's message,
        // and an empty list gives an empty text.
        text += "\n  " + b.file + " includes " + b.included;
        if (!b.through.empty()) text += " through " + b.through;
    }
    return text;
}

}  // namespace rl::test
