#pragma once
// The game's log: standard error, a file in the data folder, and captures for tests.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

enum class LogLevel { info, warning, error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

/// Also writes every line to this file (appending). Returns false when it cannot be opened.
bool open_file(const std::filesystem::path& file);
void close_file();
/// Standard error is on by default; tests and benchmarks may turn it off.
void set_stderr(bool enabled);
}  // namespace log

/// Collects every line logged while it lives (nested captures all see them).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    /// True when some line contains this text.
    bool contains(std::string_view text) const;
    /// How many lines contain this text.
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

    void add(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }

private:
    std::vector<LogLine> lines_;
};

}  // namespace rl
