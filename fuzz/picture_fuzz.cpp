// Downloaded bytes from the fuzzer, decoded as a house-ad picture (JPEG or PNG) with its limits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/web/picture_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto image = rl::decode_picture(bytes, error)) {
        if (!image->consistent() || image->width > rl::kMaxWebPictureSide) __builtin_trap();
    }
    return 0;
}
