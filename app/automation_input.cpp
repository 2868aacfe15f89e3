/*
 * Hands out command lines one at a time from either of two sources. The blocking reader goes to
 * its stream inside next(), so the caller waits there. The background reader's thread fills a
 * queue under a mutex, and next() takes the oldest line from it or reports that none has come.
 */
#include "app/automation_input.h"

#include <deque>
#include <iostream>
#include <mutex>
#include <thread>

namespace rl {
namespace {

class BlockingInput : public CommandInput {
public:
    explicit BlockingInput(std::istream& in) : in_(in) {}
    // An empty line still counts as a line; ended comes only when getline extracts nothing more or
    // the stream has failed.
    Status next(std::string& line) override { return std::getline(in_, line) ? Status::line : Status::ended; }

private:
    std::istream& in_;
};

class BackgroundInput : public CommandInput {
public:
    BackgroundInput() : shared_(std::make_shared<Shared>()) {
        // Detached: a read of standard input cannot be interrupted, and the lines it still
        // gets after the run has ended go nowhere. The shared state outlives whichever ends first.
        std::thread([shared = shared_] {
            for (std::string line; std::getline(std::cin, line);) {
                // Locked only after the read returns, so next() is not held up while the thread
                // waits for input.
                const std::lock_guard lock(shared->mutex);
                shared->lines.push_back(std::move(line));
            }
            const std::lock_guard lock(shared->mutex);
            shared->ended = true;
        }).detach();
    }

    Status next(std::string& line) override {
        const std::lock_guard lock(shared_->mutex);
        if (!shared_->lines.empty()) {
            line = std::move(shared_->lines.front());
            shared_->lines.pop_front();
            return Status::line;
        }
        // Reached only with an empty queue, so lines read before the end are delivered first: with
        // two queued and ended set, two calls give line and the third gives ended.
        return shared_->ended ? Status::ended : Status::none_yet;
    }

private:
    struct Shared {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool ended = false;
    };
    std::shared_ptr<Shared> shared_;
};

}  // namespace

std::unique_ptr<CommandInput> CommandInput::blocking(std::istream& in) { return std::make_unique<BlockingInput>(in); }

std::unique_ptr<CommandInput> CommandInput::background_stdin() { return std::make_unique<BackgroundInput>(); }

}  // namespace rl
