/*
 * Turns the bytes of a JPEG or PNG file into RGBA pixels. decode_picture() picks the decoder by
 * the leading signature, and each decoder reads the header, checks the sides and only then makes
 * room for pixels. Libjpeg reports fatal errors through a callback that jumps back into
 * decode_jpeg_into(), while libpng's simplified interface returns failure and leaves a message.
 */
#include "platform/web/picture_decoding.h"

#include <png.h>
// jpeglib.h needs the size types declared first.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

namespace rl {
namespace {

// Input shorter than the signature yields a shorter piece and compares unequal, so empty input is
// fine.
bool starts_with(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

// Zero sides are refused as well. The largest picture let through takes 4096 x 4096 x 4 = 67108864
// bytes.
bool side_allowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxWebPictureSide && height <= kMaxWebPictureSide;
}

std::string too_large(long long width, long long height) {
    return "the picture is " + std::to_string(width) + "x" + std::to_string(height) + " pixels, more than " +
           std::to_string(kMaxWebPictureSide) + "x" + std::to_string(kMaxWebPictureSide);
}

struct JpegError {
    // Must stay the first member: jpeg_fail() gets a pointer to it and casts that to the whole
    // JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

void jpeg_fail(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    // Libjpeg requires that its error handler never returns, hence the jump.
    std::longjmp(error->jump, 1);
}

// A warning is how libjpeg reports a cut-short file (it pads it with grey): taken as damage.
void jpeg_count_warning(j_common_ptr info, int level) {
    // Negative levels are warnings; the others are trace messages and are ignored.
    if (level < 0) ++info->err->num_warnings;
}

// No C++ object with a destructor lives between setjmp and a longjmp back to it.
bool decode_jpeg_into(std::string_view bytes, Image& image, std::string& error) {
    jpeg_decompress_struct info{};
    JpegError failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpeg_fail;
    failure.manager.emit_message = jpeg_count_warning;
    // Gives 0 when first reached and 1 when jpeg_fail() jumps back. It has to precede the first
    // libjpeg call that can fail, or the jump would have no target.
    if (setjmp(failure.jump)) {
        error = std::string("the JPEG picture is damaged: ") + failure.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!side_allowed(info.image_width, info.image_height)) {
        error = too_large(info.image_width, info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Set after the header is read, which fills in defaults, and before decompression starts,
    // which fixes the format.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    while (info.output_scanline < info.output_height) {
        // The library advances output_scanline with each row read. In a picture 100 pixels wide,
        // row 3 starts at byte 3 x 100 x 4 = 1200.
        JSAMPROW row = image.pixels.data() + static_cast<std::size_t>(info.output_scanline) * image.width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    const bool whole = failure.manager.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    if (!whole) error = "the JPEG picture is damaged or cut short";
    return whole;
}

std::optional<Image> decode_png(std::string_view bytes, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = std::string("the PNG picture is damaged: ") + png.message;
        return std::nullopt;
    }
    if (!side_allowed(png.width, png.height)) {
        error = too_large(png.width, png.height);
        png_image_free(&png);
        return std::nullopt;
    }
    // Replaces the format found in the file, so libpng converts grey, palette and 16-bit pictures
    // to four bytes a pixel.
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    // A stride of 0 means rows packed without gaps, from the top.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        error = std::string("the PNG picture is damaged: ") + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace

std::optional<Image> decode_picture(std::string_view bytes, std::string& error) {
    if (starts_with(bytes, "\xFF\xD8\xFF")) {
        Image image;
        if (!decode_jpeg_into(bytes, image, error)) return std::nullopt;
        return image;
    }
    if (starts_with(bytes, "\x89PNG\r\n\x1A\n")) return decode_png(bytes, error);
    error = "the answer is not a JPEG or PNG picture";
    return std::nullopt;
}

}  // namespace rl
