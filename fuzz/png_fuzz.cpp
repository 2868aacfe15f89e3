// A PNG picture from the fuzzer, read as the game reads shipped textures.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/render/png_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Chosen once per process and overwritten by each input; the process id separates parallel
    // runs.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("rl-fuzz-" + std::to_string(::getpid()) + ".png");
    // The temporary stream is flushed and closed when the statement ends, so the loader below sees
    // the whole picture.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    std::string error;
    if (const auto image = rl::load_png(file, error)) (void)image->pixels.size();
    return 0;
}
