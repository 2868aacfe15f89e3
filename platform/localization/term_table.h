#pragma once
// The table of translated interface texts: one row per term, one column per language.
//
// The file is CSV in UTF-8, as spreadsheets and translators' tools export it. The first row is
// the header: "Key", then one column per language written "Name [code]" (for example
// "German [de]"; a column without brackets uses its name as the code). Each following row holds
// a term and its texts; an empty cell falls back to the first language's text.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rl {

struct Language {
    std::string code;  ///< "de"
    std::string name;  ///< "German"
};

class TermTable {
public:
    /// The table in `text`, or nullopt with a message naming `file` and the line at fault.
    static std::optional<TermTable> parse(std::string_view text, const std::string& file, std::string& error);

    const std::vector<Language>& languages() const { return languages_; }
    /// The column of a language given by code or name (either case), or -1.
    int language_index(std::string_view code_or_name) const;
    /// The term's text in that language (the first language's when the cell is empty), or
    /// nullopt when the table has no such term.
    std::optional<std::string_view> text(std::string_view term, int language) const;
    std::size_t term_count() const { return terms_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    std::vector<Language> languages_;
    std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>> terms_;
};

}  // namespace rl
