#pragma once
// Where the automation's command lines come from: a stream read when a line is wanted (a file,
// or standard input of a headless run, whose frames then wait for each command), or standard
// input read on a thread of its own, so that a window keeps drawing while no command comes.
#include <iosfwd>
#include <memory>
#include <string>

namespace rl {

class CommandInput {
public:
    enum class Status { line, none_yet, ended };

    virtual ~CommandInput() = default;
    /// The next line, or none yet (only the background reader says so), or the end of input.
    virtual Status next(std::string& line) = 0;

    /// Reads `in`, which must outlive the reader; next() waits for a line.
    static std::unique_ptr<CommandInput> blocking(std::istream& in);
    /// Reads standard input on a thread; next() never waits.
    static std::unique_ptr<CommandInput> background_stdin();
};

}  // namespace rl
