/*
 * Parses the translation table from CSV and answers lookups by language and term. parse reads the
 * header into languages_, then stores each row's texts under its key, and gives up at the first
 * fault, so a caller gets a whole table or none. Position i in a term's texts belongs to
 * languages_[i], and every stored term has one text per language.
 */
#include "platform/localization/term_table.h"

#include <algorithm>

#include "platform/localization/csv_reader.h"

namespace rl {
namespace {

bool same_text_ignoring_case(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters from b as a has. The
    // cast matters since tolower is undefined for negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

/// "German [de]" -> {de, German}; "German" -> {German, German}.
Language language_from_header(std::string_view header) {
    const std::string cell = trimmed(header);
    const auto open = cell.rfind('[');
    if (open == std::string::npos || cell.back() != ']') return {cell, cell};
    // For "German [de]", open is 7 and the size 11, so the code is 2 characters from index 8, and
    // the name is the first 7 characters without the trailing blank.
    return {trimmed(std::string_view(cell).substr(open + 1, cell.size() - open - 2)), trimmed(std::string_view(cell).substr(0, open))};
}

std::string at_line(const std::string& file, int line, std::string_view reason) {
    return file + ":" + std::to_string(line) + ": " + std::string(reason);
}

}  // namespace

std::optional<TermTable> TermTable::parse(std::string_view text, const std::string& file, std::string& error) {
    CsvError csv_error;
    const auto rows = read_csv(text, csv_error);
    if (!rows) {
        error = at_line(file, csv_error.line, csv_error.reason);
        return std::nullopt;
    }
    if (rows->empty() || !same_text_ignoring_case(trimmed(rows->front().cells.front()), "Key")) {
        error = at_line(file, rows->empty() ? 1 : rows->front().line, "the first row must be the header: Key, then one column per language such as \"German [de]\"");
        return std::nullopt;
    }
    TermTable table;
    const CsvRow& header = rows->front();
    for (std::size_t c = 1; c < header.cells.size(); ++c) {
        Language language = language_from_header(header.cells[c]);
        // language_index matches names as well as codes, so a code equal to an earlier column's
        // name is refused too.
        if (language.code.empty() || table.language_index(language.code) >= 0) {
            // c counts from 0 with the key column included, so c = 1 is reported as column 2.
            error = at_line(file, header.line, "language column " + std::to_string(c + 1) + " is empty or named twice");
            return std::nullopt;
        }
        table.languages_.push_back(std::move(language));
    }
    if (table.languages_.empty()) {
        error = at_line(file, header.line, "the header names no language column");
        return std::nullopt;
    }
    std::unordered_map<std::string, int> first_line;
    for (auto row = rows->begin() + 1; row != rows->end(); ++row) {
        std::vector<std::string> cells = row->cells;
        // Usually the sign of an unquoted comma inside a text, which would shift the later texts
        // into the wrong languages.
        if (cells.size() > header.cells.size()) {
            error = at_line(file, row->line, "more cells than the header has columns; put a text with commas in quotes");
            return std::nullopt;
        }
        const std::string key = trimmed(cells.front());
        if (key.empty()) {
            error = at_line(file, row->line, "a row without a key in its first cell");
            return std::nullopt;
        }
        // emplace leaves an existing entry alone, so it->second is the line where the key first
        // stood.
        if (const auto [it, fresh] = first_line.emplace(key, row->line); !fresh) {
            error = at_line(file, row->line, "the key \"" + key + "\" is already on line " + std::to_string(it->second));
            return std::nullopt;
        }
        // Without the key, the cell indexes line up with languages_.
        cells.erase(cells.begin());
        cells.resize(table.languages_.size());  // exports often drop trailing empty cells
        table.terms_.emplace(key, std::move(cells));
    }
    return table;
}

int TermTable::language_index(std::string_view code_or_name) const {
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        if (same_text_ignoring_case(languages_[i].code, code_or_name) || same_text_ignoring_case(languages_[i].name, code_or_name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::optional<std::string_view> TermTable::text(std::string_view term, int language) const {
    // The transparent hash and comparison let a string_view be looked up without building a
    // string.
    const auto it = terms_.find(term);
    if (it == terms_.end()) return std::nullopt;
    const auto& texts = it->second;
    if (language >= 0 && language < static_cast<int>(texts.size()) && !texts[language].empty()) return texts[language];
    // An empty cell or an index out of range falls back to the first language, whose own text may
    // be empty. The view points into the table and ends with it.
    return texts.front();
}

}  // namespace rl
