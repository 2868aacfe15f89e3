#pragma once
// Reads comma-separated tables as spreadsheets and translators' tools write them: quoted
// fields may hold commas, quotes (doubled) and line breaks; lines end in LF or CRLF.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

struct CsvRow {
    int line = 0;  ///< 1-based line where the row starts
    std::vector<std::string> cells;
};

struct CsvError {
    int line = 0;
    std::string reason;
};

/// The rows of `text` (a leading UTF-8 byte-order mark is skipped, blank lines are left out),
/// or nullopt with the first fault in `error`.
std::optional<std::vector<CsvRow>> read_csv(std::string_view text, CsvError& error);

}  // namespace rl
