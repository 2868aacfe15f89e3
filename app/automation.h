#pragma once
// The automation interface: one JSON command per line from a file or standard input, one JSON
// answer per line on standard output. Commands that take frames (waits, taps, drags, shots)
// run across frames; the others are answered before the next frame. The log stays on stderr.
#include <iosfwd>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/automation_events.h"
#include "app/automation_input.h"

namespace rl {

class Engine;

/// A command that needs frames to pass before it can be answered.
class RunningCommand {
public:
    virtual ~RunningCommand() = default;
    /// Before each frame it runs across (inject input, request a screenshot...).
    virtual void before_frame(Engine&) {}
    /// After each frame: the answer when done, else null.
    virtual nlohmann::json after_frame(Engine& engine) = 0;
};

/// What a command gives back: an answer now, or a running command.
struct CommandStart {
    nlohmann::json answer;
    std::unique_ptr<RunningCommand> running;
};

/// Starts the command of this line's JSON object; throws CommandError for a bad one.
CommandStart start_command(Engine& engine, const nlohmann::json& command);

/// A command that cannot be carried out; its text is the answer's "error".
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Automation {
public:
    Automation(Engine& engine, std::unique_ptr<CommandInput> input, std::ostream& out);
    /// Reads `in` as each command is wanted.
    Automation(Engine& engine, std::istream& in, std::ostream& out)
        : Automation(engine, CommandInput::blocking(in), out) {}
    ~Automation();

    /// Answers commands until one needs frames (or, from a background reader, until none has
    /// come yet). False once the input has ended and nothing runs.
    bool before_frame();
    /// Moves the running command on and answers it when it is done.
    void after_frame();
    /// Set by the "quit" command.
    bool quit_asked() const { return quit_; }

private:
    void record_services();
    void handle_line(const std::string& line);
    void answer(nlohmann::json reply);

    Engine& engine_;
    const void* recorded_analytics_ = nullptr;
    const void* recorded_links_ = nullptr;
    std::unique_ptr<CommandInput> input_;
    std::ostream& out_;
    GameEvents events_;
    std::unique_ptr<RunningCommand> running_;
    nlohmann::json running_id_;
    std::string running_name_;
    int line_number_ = 0;
    bool ended_ = false;
    bool quit_ = false;
};

}  // namespace rl
