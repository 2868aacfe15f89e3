#pragma once
// Byte-exact file helpers (and the shared temporary folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace rl {

/// The whole content of a file ("" when missing).
std::string read_bytes(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, const std::string& bytes);
/// Whether the file holds exactly these bytes; on failure says where it differs (not the bytes).
::testing::AssertionResult holds_bytes(const std::filesystem::path& file, const std::string& expected);

}  // namespace rl
