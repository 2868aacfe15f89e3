#include "tests/engine/engine_test_support.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace rl::test {
namespace {
HookJournal* open_journal = nullptr;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rl-engine-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::write(const std::string& name, std::string_view text) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
}

HookJournal::HookJournal() { open_journal = this; }
HookJournal::~HookJournal() { open_journal = nullptr; }

void HookJournal::note(std::string entry) {
    if (open_journal != nullptr) open_journal->entries_.push_back(std::move(entry));
}

std::vector<std::string> HookJournal::take() { return std::exchange(entries_, {}); }

}  // namespace rl::test
