/*
 * Reads, writes and compares whole files in binary mode, so line endings and zero bytes pass
 * through unchanged. The comparison takes its content from the reader, so a file that cannot be
 * opened compares as empty.
 */
#include "tests/support/file_bytes.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace rl {

std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

::testing::AssertionResult holds_bytes(const std::filesystem::path& file, const std::string& expected) {
    const std::string actual = read_bytes(file);
    if (actual == expected) return ::testing::AssertionSuccess();
    // When one content is the start of the other, the loop stops at the shorter length: "abc"
    // against "abcd" reports byte 3.
    std::size_t first = 0;
    while (first < actual.size() && first < expected.size() && actual[first] == expected[first]) ++first;
    return ::testing::AssertionFailure() << file << " holds " << actual.size() << " bytes, expected " << expected.size()
                                         << "; first difference at byte " << first;
}

}  // namespace rl
