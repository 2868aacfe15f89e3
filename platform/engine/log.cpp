/*
 * Sends each log line to standard error, an optional file and the live captures. The outputs sit
 * in one shared state that write() reads on every call, so switching one on or off takes effect
 * from the next line.
 */
#include "platform/engine/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace rl {
namespace {

struct LogSinks {
    bool to_stderr = true;
    std::unique_ptr<std::ofstream> file;
    std::vector<LogCapture*> captures;
};

// Built on first use, so logging also works during static initialization.
LogSinks& sinks() {
    static LogSinks instance;
    return instance;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::warning: return "warning: ";
        case LogLevel::error: return "error: ";
        default: return "";
    }
}

}  // namespace

namespace log {

void write(LogLevel level, std::string_view text) {
    LogSinks& s = sinks();
    if (s.to_stderr) {
        // A string_view need not end in a null character, so the length is passed along.
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        *s.file << prefix(level) << text << '\n';
        // Flushed per line so that the last lines survive a crash of the game.
        s.file->flush();
    }
    for (LogCapture* capture : s.captures) capture->add(level, text);
}

void info(std::string_view text) { write(LogLevel::info, text); }
void warning(std::string_view text) { write(LogLevel::warning, text); }
void error(std::string_view text) { write(LogLevel::error, text); }

bool open_file(const std::filesystem::path& file) {
    auto stream = std::make_unique<std::ofstream>(file, std::ios::app);
    // On failure, a file opened earlier stays in use.
    if (!*stream) return false;
    sinks().file = std::move(stream);
    return true;
}

void close_file() { sinks().file.reset(); }

void set_stderr(bool enabled) { sinks().to_stderr = enabled; }

}  // namespace log

LogCapture::LogCapture() { sinks().captures.push_back(this); }

LogCapture::~LogCapture() { std::erase(sinks().captures, this); }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

}  // namespace rl
