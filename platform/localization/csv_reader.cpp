/*
 * Turns comma-separated text into rows of cells, or stops at the first fault with its line and a
 * reason. read_csv drops the byte-order mark and hands the rest to a CsvParser, which walks the
 * text once with a shared position and line counter. Rows pull cells, and a cell leaves the
 * position on the separator that ended it, so read_row alone decides whether the row goes on.
 */
#include "platform/localization/csv_reader.h"

namespace rl {
namespace {

/// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool valid_utf8(std::string_view text) {
    // The lead byte gives the number of following bytes, each of which adds six bits. For E2 82
    // AC, extra is 2 and code goes 2, 130, 8364 (0x20AC).
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return false;  // cut short
        unsigned code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr unsigned smallest[] = {0, 0x80, 0x800, 0x10000};
        // The smallest value per length catches overlong forms: C0 80 decodes to 0, below 0x80,
        // and is refused.
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

class CsvParser {
public:
    CsvParser(std::string_view text, CsvError& error) : text_(text), error_(error) {}

    std::optional<std::vector<CsvRow>> rows() {
        std::vector<CsvRow> rows;
        while (pos_ < text_.size()) {
            // The line is taken before reading, because a quoted cell with line breaks moves line_
            // on.
            CsvRow row{line_, {}};
            if (!read_row(row.cells)) return std::nullopt;
            const bool blank = row.cells.size() == 1 && row.cells[0].empty();
            if (!blank) rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    bool read_row(std::vector<std::string>& cells) {
        for (;;) {
            std::string cell;
            if (!read_cell(cell)) return false;
            if (!valid_utf8(cell)) return fail(line_, "a cell is not valid UTF-8 text; save the table as UTF-8");
            cells.push_back(std::move(cell));
            // The end is tested after a cell is stored, so "a," at the end of the text still gives
            // two cells, the second empty.
            if (pos_ >= text_.size()) return true;
            const char c = text_[pos_++];
            if (c == ',') continue;
            end_line(c);
            return true;
        }
    }

    /// Consumes a line end whose first character `c` was just read.
    void end_line(char c) {
        // CRLF, a lone LF and a lone CR each count as one line.
        if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        ++line_;
    }

    bool read_cell(std::string& cell) {
        if (pos_ < text_.size() && text_[pos_] == '"') return read_quoted(cell);
        while (pos_ < text_.size() && !is_separator(text_[pos_])) {
            if (text_[pos_] == '"') return fail(line_, "a quote inside an unquoted cell; put the whole cell in quotes and double the quote");
            cell += text_[pos_++];
        }
        return true;
    }

    bool read_quoted(std::string& cell) {
        const int opened = line_;
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') {
                // Two quotes in a row stand for one and the cell goes on: "5"" pipe" in quotes
                // reads as 5" pipe.
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    cell += '"';
                    ++pos_;
                    continue;
                }
                if (pos_ < text_.size() && !is_separator(text_[pos_])) {
                    return fail(line_, "text after the closing quote of a cell; double a quote that belongs to the text");
                }
                return true;
            }
            // A CR followed by LF is not counted here, since the LF counts on the next pass.
            if (c == '\n' || (c == '\r' && (pos_ >= text_.size() || text_[pos_] != '\n'))) ++line_;
            if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') continue;  // CRLF inside a cell reads as LF
            cell += c;
        }
        // By now line_ is at the end of the text, so the line of the opening quote is reported.
        return fail(opened, "a quoted cell is never closed; add the closing quote");
    }

    static bool is_separator(char c) { return c == ',' || c == '\n' || c == '\r'; }

    bool fail(int line, std::string reason) {
        error_ = {line, std::move(reason)};
        return false;
    }

    std::string_view text_;
    CsvError& error_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

std::optional<std::vector<CsvRow>> read_csv(std::string_view text, CsvError& error) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return CsvParser(text, error).rows();
}

}  // namespace rl
