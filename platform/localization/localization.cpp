/*
 * Loads the term table, picks the language to show and looks terms up in it. The constructor loads
 * the game's table when it exists; a load or a real language change raises version_. language_ and
 * language_index_ describe the same column and change together, and without a table they are empty
 * and -1. The chosen code goes through a small file in the data folder, written by set_language
 * and read back by load.
 */
#include "platform/localization/localization.h"

#include <fstream>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/text_file.h"

namespace rl {
namespace {

constexpr const char* remembered_file = "language";

/// The file's text, under the size limit of every game file; nothing when it cannot be had.
std::optional<std::string> read_text(const std::filesystem::path& file) {
    std::string ignored;  // the callers say what the missing file means to them
    return read_text_file(file, ignored);
}

}  // namespace

Localization::Localization(Engine& engine) : engine_(engine) {
    if (std::filesystem::exists(engine_.settings().asset_root / game_table)) load(game_table);
}

bool Localization::load(const std::filesystem::path& path) {
    const auto file = path.is_relative() ? engine_.settings().asset_root / path : path;
    table_file_ = file.string();
    reported_.clear();
    // Raised before the outcome is known, because a failed load changes the shown texts too.
    ++version_;
    std::string error;
    const auto text = read_text(file);
    table_ = text ? TermTable::parse(*text, table_file_, error) : std::nullopt;
    if (!text) error = table_file_ + ": cannot be read";
    if (!table_) {
        log::error("the translations could not be loaded: " + error + "; interface texts show their terms until it is fixed");
        // With the code cleared, the next good load goes back to the remembered language.
        language_.clear();
        language_index_ = -1;
        return false;
    }
    const std::string wanted = language_.empty() ? remembered_language().value_or("") : language_;
    // An unknown language gives -1, which becomes column 0; a parsed table has at least one
    // language, so that column exists.
    language_index_ = std::max(0, table_->language_index(wanted));
    language_ = table_->languages()[language_index_].code;
    return true;
}

std::vector<std::string> Localization::languages() const {
    std::vector<std::string> codes;
    if (table_) {
        for (const Language& language : table_->languages()) codes.push_back(language.code);
    }
    return codes;
}

std::string Localization::language_name(std::string_view code_or_name) const {
    const int index = table_ ? table_->language_index(code_or_name) : -1;
    return index < 0 ? std::string(code_or_name) : table_->languages()[index].name;
}

bool Localization::set_language(std::string_view code_or_name) {
    const int index = table_ ? table_->language_index(code_or_name) : -1;
    if (index < 0) {
        log::warning("no translations for the language \"" + std::string(code_or_name) + "\" in " +
                     (table_file_.empty() ? std::string("the term table") : table_file_) + "; the language stays as it was");
        return false;
    }
    if (index != language_index_) {
        language_index_ = index;
        language_ = table_->languages()[index].code;
        ++version_;
    }
    // Saved even when the index did not change, so choosing the language already shown is
    // remembered too.
    remember_language();
    return true;
}

std::string Localization::translate(std::string_view term) {
    if (!table_) return std::string(term);
    if (const auto text = table_->text(term, language_index_)) return std::string(*text);
    // emplace reports true only for a new entry, so a term is logged once until the next load
    // clears the set.
    if (reported_.emplace(term).second) {
        log::warning("no translation of the term \"" + std::string(term) + "\" in " + table_file_ + "; it is shown as it is");
    }
    return std::string(term);
}

bool Localization::has_term(std::string_view term) const {
    return table_ && table_->text(term, language_index_ < 0 ? 0 : language_index_).has_value();
}

std::optional<std::string> Localization::remembered_language() const {
    if (engine_.settings().data_dir.empty()) return std::nullopt;
    auto text = read_text(engine_.settings().data_dir / remembered_file);
    // Cuts the line end that remember_language writes: "de\n" is erased from index 2. In a text of
    // blanks alone, npos + 1 wraps to 0 and everything goes.
    if (text) text->erase(text->find_last_not_of(" \r\n\t") + 1);
    return text;
}

void Localization::remember_language() const {
    const auto& folder = engine_.settings().data_dir;
    if (folder.empty()) return;
    // A folder that cannot be made shows up as a failed write below, which is logged.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::ofstream out(folder / remembered_file, std::ios::binary | std::ios::trunc);
    out << language_ << '\n';
    if (!out) log::warning((folder / remembered_file).string() + ": the chosen language could not be saved; it holds for this run");
}

}  // namespace rl
