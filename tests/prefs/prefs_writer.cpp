// A stand-in for the game writing its settings: writes "ack_<n>" = n for n = 1, 2, ... into the
// file given, and after each write has returned prints n on its own line, so whoever reads the
// output knows which writes were acknowledged.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/prefs/prefs.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: prefs_writer FILE COUNT\n");
        return 2;
    }
    const auto prefs = rl::Prefs::open(argv[1]);
    if (!prefs->is_persistent()) return 1;
    const int count = std::atoi(argv[2]);
    for (int n = 1; n <= count; ++n) {
        prefs->set_int("ack_" + std::to_string(n), n);
        prefs->set_int("last", n);
        const std::string line = std::to_string(n) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
    return 0;
}
