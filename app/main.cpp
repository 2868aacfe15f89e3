/*
 * Parses the command line and runs the game, or prints the parser's text and returns its exit code
 * when no options result.
 */
#include <iostream>

#include "app/app_options.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const rl::ParsedOptions parsed = rl::parse_options(arguments);
    if (!parsed.options) {
        (parsed.exit_code == 0 ? std::cout : std::cerr) << parsed.output << '\n';
        return parsed.exit_code;
    }
    return rl::run_game(*parsed.options);
}
