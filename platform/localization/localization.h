#pragma once
// Translated interface texts: the term table, the language shown and the lookup of a term.
// The game's table is assets/localization/terms.csv (format in term_table.h), read when the
// system is first used. The language chosen last is remembered in the data folder's file
// "language" and shown again at the next start; without one the table's first language shows.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/localization/term_table.h"

namespace rl {

class Engine;

class Localization : public EngineSystem {
public:
    static constexpr const char* game_table = "localization/terms.csv";  ///< under the assets folder

    explicit Localization(Engine& engine);

    /// Reads a term table (a relative path is under the assets folder) and keeps the current
    /// language when the table has it. A missing or broken file logs an error naming the file
    /// and line, and every term is then shown as it is; returns false then.
    bool load(const std::filesystem::path& path);

    /// The codes of the table's languages, in its column order ("en", "de", ...).
    std::vector<std::string> languages() const;
    /// The language's name in the table ("German" for "de"), or the text itself when unknown.
    std::string language_name(std::string_view code_or_name) const;
    /// Switches to a language given by code or name; an unknown one logs a warning and changes
    /// nothing. Returns true when the language is now shown.
    bool set_language(std::string_view code_or_name);
    /// The code of the language shown; empty while no table is loaded.
    const std::string& language() const { return language_; }

    /// The term's text in the language shown; a term the table lacks is shown as it is (and
    /// logged the first time).
    std::string translate(std::string_view term);
    /// The table has the term (quietly: nothing is logged for one it lacks).
    bool has_term(std::string_view term) const;
    /// Goes up on every change of language or table, so labels know to look again.
    int version() const { return version_; }

private:
    std::optional<std::string> remembered_language() const;
    void remember_language() const;

    Engine& engine_;
    std::optional<TermTable> table_;
    std::string table_file_;
    std::string language_;
    int language_index_ = -1;
    int version_ = 1;
    std::unordered_set<std::string> reported_;
};

}  // namespace rl
