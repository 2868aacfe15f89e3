/*
 * Turns UTF-8 text into textured quads, using FreeType to rasterise glyphs on demand. A single
 * walk over the text serves both layout and measuring: it decodes a code point, fetches its glyph
 * from the cache, applies kerning, emits a quad if asked and moves the pen. A glyph not yet cached
 * is rendered, given a spot in the shared atlas and copied there, which raises the atlas version.
 * The FreeType face holds one current pixel size, so it has to be set before any metric, glyph or
 * kerning value is read.
 */
#include "platform/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/log.h"

namespace rl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Decodes the code point at `i` and moves past it; a malformed byte gives U+FFFD and is skipped alone.
char32_t next_code_point(std::string_view text, std::size_t& i) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and break
    // the shifts and comparisons.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The lead byte's high bits tell how many continuation bytes follow: 110 means one, 1110 two,
    // 11110 three. Anything else, such as a stray continuation byte, gives -1.
    const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= text.size()) {
        ++i;
        return kReplacement;
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. For C3 A9 that leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t code = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return code;
}

int clamped_size(int pixel_size) { return std::clamp(pixel_size, 4, 256); }

}  // namespace

// Owns the FreeType handles. The face must go before the library it came from, and either may
// still be null when loading stopped halfway.
struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int size = 0;  // the pixel size the face is set to

    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    void set_size(int pixel_size) {
        // Skips the FreeType call when the size is unchanged, so callers can set the size freely
        // before each use.
        if (size == pixel_size) return;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
        size = pixel_size;
    }
};

struct Font::Glyph {
    FT_UInt index = 0;
    // Stays false for blank, missing or unplaced glyphs; a blank such as a space still has its
    // advance.
    bool in_atlas = false;
    int atlas_x = 0, atlas_y = 0;  // top-left in the atlas, rows from the top
    int width = 0, height = 0;
    int left = 0, top = 0;  // bearing from the pen to the bitmap's left and top edges
    float advance = 0.0f;
};

struct Font::Cache {
    std::unordered_map<std::uint64_t, Glyph> glyphs;  // key: pixel size << 32 | code point
};

Font::Font() : face_(std::make_unique<Face>()), cache_(std::make_unique<Cache>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, std::string& error) {
    // The early returns below need no cleanup of their own: dropping the font runs the Face
    // destructor on whatever was opened.
    std::unique_ptr<Font> font(new Font());
    font->name_ = file.filename().string();
    if (FT_Init_FreeType(&font->face_->library) != 0) {
        error = "Cannot load font '" + file.string() + "': FreeType does not start";
        return nullptr;
    }
    if (FT_New_Face(font->face_->library, file.c_str(), 0, &font->face_->face) != 0) {
        error = "Cannot load font '" + file.string() +
                "': the file is missing or not a font FreeType can read (fonts-dejavu-core provides the default)";
        return nullptr;
    }
    // White everywhere with zero alpha, so filtering at glyph edges blends only coverage and
    // brings in no dark fringe.
    font->atlas_ = Image(kAtlasSize, kAtlasSize, {255, 255, 255, 0});
    return font;
}

// Packs glyphs left to right on shelves, starting a new shelf below the tallest glyph when the row
// is full. In an empty atlas a 10 x 12 glyph lands at (1, 1) and the next one starts at x = 12.
// Space is never given back; on false, x and y are left as they were.
bool Font::place(int width, int height, int& x, int& y) {
    constexpr int kPadding = 1;  // keeps bilinear filtering from bleeding neighbours in
    if (shelf_x_ + width + kPadding > kAtlasSize) {
        shelf_x_ = kPadding;
        shelf_y_ += shelf_height_ + kPadding;
        shelf_height_ = 0;
    }
    if (shelf_y_ + height + kPadding > kAtlasSize || width + 2 * kPadding > kAtlasSize) return false;
    x = shelf_x_;
    y = shelf_y_;
    shelf_x_ += width + kPadding;
    shelf_height_ = std::max(shelf_height_, height);
    return true;
}

// Expects an already clamped size. Failed and missing glyphs are cached too, so they are not tried
// again. The returned pointer survives later insertions, since unordered_map does not move its
// elements when it grows.
const Font::Glyph* Font::glyph(char32_t code, int pixel_size) {
    const std::uint64_t key = (static_cast<std::uint64_t>(pixel_size) << 32) | code;
    if (const auto found = cache_->glyphs.find(key); found != cache_->glyphs.end()) return &found->second;
    Glyph g;
    FT_Face face = face_->face;
    face_->set_size(pixel_size);
    g.index = FT_Get_Char_Index(face, code);
    if (g.index != 0 && FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        g.width = static_cast<int>(bitmap.width);
        g.height = static_cast<int>(bitmap.rows);
        g.left = face->glyph->bitmap_left;
        g.top = face->glyph->bitmap_top;
        // FreeType gives advances in 1/64 pixel: 640 means 10 pixels.
        g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
        if (g.width > 0 && g.height > 0 && place(g.width, g.height, g.atlas_x, g.atlas_y)) {
            for (int row = 0; row < g.height; ++row) {
                for (int col = 0; col < g.width; ++col) {
                    // Rows are pitch bytes apart, which need not equal the width.
                    const std::uint8_t coverage = bitmap.buffer[row * bitmap.pitch + col];
                    atlas_.set(g.atlas_x + col, g.atlas_y + row, {255, 255, 255, coverage});
                }
            }
            g.in_atlas = true;
            ++atlas_version_;
        } else if (g.width > 0 && g.height > 0 && !full_warned_) {
            log::warning("Font '" + name_ + "': the glyph atlas is full; some text will be missing");
            full_warned_ = true;
        }
    }
    return &cache_->glyphs.emplace(key, g).first->second;
}

// Measuring passes null for quads but still fetches each glyph, so it also fills the cache and the
// atlas. The pen keeps fractional positions throughout.
Vec2 Font::run(std::string_view utf8, Vec2 origin, int pixel_size, std::vector<GlyphQuad>* quads) {
    const int size = clamped_size(pixel_size);
    const float advance_line = line_height(size);
    const bool kerning = FT_HAS_KERNING(face_->face);
    Vec2 pen = origin;
    float widest = 0.0f;
    int lines = 1;
    FT_UInt previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t code = next_code_point(utf8, i);
        if (code == U'\n') {
            widest = std::max(widest, pen.x - origin.x);
            pen = {origin.x, pen.y - advance_line};
            // No kerning across a line break: index 0 marks that there is no previous glyph.
            previous = 0;
            ++lines;
            continue;
        }
        const Glyph* g = glyph(code, size);
        if (kerning && previous && g->index) {
            FT_Vector delta{};
            face_->set_size(size);
            FT_Get_Kerning(face_->face, previous, g->index, FT_KERNING_DEFAULT, &delta);
            pen.x += static_cast<float>(delta.x) / 64.0f;
        }
        if (quads && g->in_atlas) {
            constexpr float kInv = 1.0f / kAtlasSize;
            // Only the drawn position is rounded, so bitmaps sit on whole pixels while rounding
            // errors do not build up in the pen. With top 9 and height 12, the quad reaches 3
            // pixels below the baseline.
            const PixelRect rect{std::round(pen.x) + g->left, std::round(pen.y) + g->top - g->height,
                                 static_cast<float>(g->width), static_cast<float>(g->height)};
            // Atlas rows count from the top but v counts from the bottom, hence the flip: a glyph
            // at row 1 with height 12 spans v from 1 - 13/1024 to 1 - 1/1024.
            quads->push_back({rect, {g->atlas_x * kInv, 1.0f - (g->atlas_y + g->height) * kInv},
                              {(g->atlas_x + g->width) * kInv, 1.0f - g->atlas_y * kInv}});
        }
        pen.x += g->advance;
        previous = g->index;
    }
    // The last line has no newline to record its width, so it is compared here. Empty text
    // measures zero wide and one line high.
    return {std::max(widest, pen.x - origin.x), static_cast<float>(lines) * advance_line};
}

std::vector<GlyphQuad> Font::layout(std::string_view utf8, Vec2 origin, int pixel_size) {
    std::vector<GlyphQuad> quads;
    run(utf8, origin, pixel_size, &quads);
    return quads;
}

Vec2 Font::measure(std::string_view utf8, int pixel_size) { return run(utf8, Vec2(0.0f), pixel_size, nullptr); }

float Font::line_height(int pixel_size) {
    face_->set_size(clamped_size(pixel_size));
    return static_cast<float>(face_->face->size->metrics.height) / 64.0f;
}

float Font::ascender(int pixel_size) {
    face_->set_size(clamped_size(pixel_size));
    return static_cast<float>(face_->face->size->metrics.ascender) / 64.0f;
}

}  // namespace rl
