/*
 * Runs the command channel between the engine's frames. Before a frame, lines are read and
 * answered until one needs frames to pass; after the frame that command is moved on and answered
 * once it is done. One command runs at a time, and no further line is read while it does. Events
 * seen since the last answer travel with the next one.
 */
#include "app/automation.h"

#include <ostream>

#include "app/automation_recorders.h"
#include "app/scene_frames.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace rl {

// The engine and the output stream are held by reference and must outlive this object; the
// destructor still uses the engine.
Automation::Automation(Engine& engine, std::unique_ptr<CommandInput> input, std::ostream& out)
    : engine_(engine), input_(std::move(input)), out_(out) {
    record_services();
    engine_.system<SceneFrames>();  // counting from the first frame, for wait_shown
}

// A service installed before cannot be wrapped (its owner would drop it), so only the ones
// still missing are recorded; the game then gets their usual stand-ins behind the recorders.
void Automation::record_services() {
    Services& services = engine_.services();
    if (services.find<Analytics>() == nullptr) {
        // The address is kept just to recognise the recorder again in the destructor.
        recorded_analytics_ = &services.provide<Analytics>(
            std::make_unique<RecordingAnalytics>(Analytics::make_fallback(), events_.sink()));
    } else {
        log::info("automation: analytics events are not reported, another analytics service is installed");
    }
    if (services.find<LinkOpener>() == nullptr) {
        recorded_links_ = &services.provide<LinkOpener>(
            std::make_unique<RecordingLinkOpener>(LinkOpener::make_fallback(), events_.sink()));
    } else {
        log::info("automation: opened links are not reported, another link opener is installed");
    }
}

// The recorders write into this object, so they go with it.
Automation::~Automation() {
    Services& services = engine_.services();
    // A service that has replaced the recorder since then is left in place.
    if (recorded_analytics_ && services.find<Analytics>() == recorded_analytics_) services.remove<Analytics>();
    if (recorded_links_ && services.find<LinkOpener>() == recorded_links_) services.remove<LinkOpener>();
}

bool Automation::before_frame() {
    bool waiting = false;  // no line yet from a background reader: an idle frame
    while (!running_ && !ended_ && !quit_ && !waiting) {
        std::string line;
        switch (input_->next(line)) {
            case CommandInput::Status::line:
                // Blank lines count too, so the number in an error matches the line in the
                // commands file.
                ++line_number_;
                handle_line(line);
                break;
            case CommandInput::Status::none_yet: waiting = true; break;
            case CommandInput::Status::ended: ended_ = true; break;
        }
    }
    // A command started in the loop above gets its first before_frame in this same frame.
    if (running_) running_->before_frame(engine_);
    return running_ != nullptr || (waiting && !quit_);
}

void Automation::after_frame() {
    // Polled even when no command runs, so a scene that comes and goes between two answers is
    // still noted.
    events_.poll(engine_);
    if (!running_) return;
    nlohmann::json reply = running_->after_frame(engine_);
    if (reply.is_null()) return;
    running_.reset();
    if (!running_id_.is_null()) reply["id"] = running_id_;
    reply["cmd"] = running_name_;
    answer(std::move(reply));
}

void Automation::handle_line(const std::string& line) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) return;
    const std::string where = "line " + std::to_string(line_number_);
    // The last two arguments make bad text give a discarded value instead of an exception and let
    // comments in the line be skipped.
    nlohmann::json command = nlohmann::json::parse(line, nullptr, false, true);
    if (command.is_discarded() || !command.is_object()) {
        answer({{"ok", false}, {"error", where + ": not a JSON object: " + line}});
        return;
    }
    const nlohmann::json id = command.contains("id") ? command["id"] : nlohmann::json();
    const std::string name = command.value("cmd", std::string());
    nlohmann::json reply;
    try {
        if (name == "quit") {
            quit_ = true;
            reply = {{"ok", true}};
        } else {
            CommandStart start = start_command(engine_, command);
            if (start.running) {
                running_ = std::move(start.running);
                running_id_ = id;
                running_name_ = name;
                // No answer yet: after_frame sends it later with the id and name stored here.
                return;
            }
            reply = std::move(start.answer);
            reply["ok"] = true;
        }
    } catch (const CommandError& e) {
        reply = {{"ok", false}, {"error", where + ": " + e.what()}};
    } catch (const nlohmann::json::exception& e) {
        // This handler has to stand before the one for std::exception, its base class, or the hint
        // about the field's kind would be lost.
        reply = {{"ok", false}, {"error", where + ": a field has the wrong kind (" + std::string(e.what()) + ")"}};
    } catch (const std::exception& e) {
        reply = {{"ok", false}, {"error", where + ": " + e.what()}};
    }
    if (!id.is_null()) reply["id"] = id;
    if (!name.empty()) reply["cmd"] = name;
    answer(std::move(reply));
}

void Automation::answer(nlohmann::json reply) {
    // Polled once more so that events caused by this very command go into its own answer.
    events_.poll(engine_);
    nlohmann::json events = events_.take();
    if (!events.empty()) reply["events"] = std::move(events);
    // Text echoed from a bad line may hold invalid UTF-8, on which dump would throw by default;
    // here such bytes are replaced. endl flushes, so a program waiting on the other end gets the
    // answer at once.
    out_ << reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
}

}  // namespace rl
