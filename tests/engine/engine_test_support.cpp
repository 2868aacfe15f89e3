/*
 * Routes entries from the static note() to the journal now alive, through one pointer that the
 * constructor sets and the destructor clears; with no journal alive, an entry is dropped.
 */
#include "tests/engine/engine_test_support.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace rl::test {
namespace {
HookJournal* open_journal = nullptr;
}

HookJournal::HookJournal() { open_journal = this; }
HookJournal::~HookJournal() { open_journal = nullptr; }

void HookJournal::note(std::string entry) {
    if (open_journal != nullptr) open_journal->entries_.push_back(std::move(entry));
}

std::vector<std::string> HookJournal::take() { return std::exchange(entries_, {}); }

}  // namespace rl::test
