/*
 * Checks an outbound address and hands it to xdg-open in a process of its own. open() asks
 * allowed() first, notes an accepted link, and then either stops there or calls spawn(). spawn()
 * keeps the child's process id until reap_finished() has collected its exit.
 */
#include "platform/services/desktop_link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/engine/log.h"

extern char** environ;

namespace rl {
namespace {

constexpr std::size_t kLongestLink = 2048;

bool url_character(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Limits links to printable ASCII without the space; a letter such as é must arrive
    // percent-encoded.
    if (u <= 0x20 || u >= 0x7F) return false;
    return std::string_view("\"'`$;|<>\\(){}^!*").find(c) == std::string_view::npos;
}

}  // namespace

DesktopLinkOpener::DesktopLinkOpener(LinkOpening opening, std::vector<std::string> prefixes)
    : opening_(opening), prefixes_(std::move(prefixes)) {
    // An empty prefix would match every address.
    std::erase_if(prefixes_, [](const std::string& p) { return p.empty(); });
}

DesktopLinkOpener::~DesktopLinkOpener() { reap_finished(); }

bool DesktopLinkOpener::allowed(std::string_view address) const {
    if (address.size() > kLongestLink || !std::all_of(address.begin(), address.end(), url_character)) return false;
    const auto starts = [address](std::string_view prefix) { return address.substr(0, prefix.size()) == prefix; };
    if (starts("https://") && address.size() > 8) return true;
    return std::any_of(prefixes_.begin(), prefixes_.end(),
                       [&](const std::string& p) { return starts(p) && address.size() > p.size(); });
}

bool DesktopLinkOpener::open(std::string_view address) {
    const std::string link(address);
    if (!allowed(link)) {
        log::warning("link refused, only https:// and store addresses are opened: '" + link.substr(0, 200) + "'");
        return false;
    }
    // Noted before the spawn, so accepted() also holds links whose opener failed to start.
    accepted_.push_back(link);
    if (opening_ == LinkOpening::record_only) {
        log::info("link recorded, not opened (no desktop): " + link);
        return true;
    }
    return spawn(link);
}

bool DesktopLinkOpener::spawn(const std::string& address) {
    reap_finished();
    char program[] = "xdg-open";
    std::string argument = address;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself. Zero means that the child was created, not
    // that the page opened.
    const int failed = posix_spawnp(&child, program, nullptr, nullptr, argv, environ);
    if (failed != 0) {
        log::warning("cannot open " + address + ": xdg-open could not be started (" + std::strerror(failed) +
                     "); install xdg-utils or open the address by hand");
        return false;
    }
    children_.push_back(child);
    return true;
}

// The opener returns at once; its exit is collected later so no zombie is left behind.
void DesktopLinkOpener::reap_finished() {
    // waitpid gives 0 while the child still runs, so it stays listed. A process id (finished) or
    // -1 (nothing to wait for) removes it.
    std::erase_if(children_, [](int child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace rl
