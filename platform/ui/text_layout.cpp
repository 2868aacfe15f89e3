/*
 * Breaks text into lines, searches for the largest size that fits, and emits glyph quads.
 * Measuring is done in screen pixels: sizes pass through pixel_size_of(), and add_text() divides
 * by the scale to return to the rect's units. best_fit_size() breaks the text again for each size
 * it tries, since wrapping depends on the size.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/font.h"

namespace rl {

std::string for_capitals_face(std::string_view text, std::string_view language) {
    std::string out(text);
    if (language != "tr" && language != "az") return out;
    // The replacement takes two bytes in UTF-8, hence the step of 2. In "izin" the second i moves
    // from byte 2 to byte 3 and is still found.
    for (std::size_t at = out.find('i'); at != std::string::npos; at = out.find('i', at + 2)) out.replace(at, 1, "\u0130");
    return out;
}

Vec2 alignment_named(std::string_view name) {
    // Starts at upper left, so a name that matches none of the tests ends up there.
    Vec2 a{0.0f, 1.0f};
    if (name.starts_with("middle")) a.y = 0.5f;
    if (name.starts_with("lower")) a.y = 0.0f;
    if (name.ends_with("center")) a.x = 0.5f;
    if (name.ends_with("right")) a.x = 1.0f;
    return a;
}

namespace {

void wrap_paragraph(Font& font, std::string_view paragraph, int pixel_size, float max_width,
                    std::vector<std::string>& out) {
    std::string line;
    std::size_t i = 0;
    // The `<=` gives an empty paragraph one pass. Words are added greedily: if "one two" fits but
    // "one two three" does not, "three" starts the next line.
    while (i <= paragraph.size()) {
        const std::size_t space = std::min(paragraph.find(' ', i), paragraph.size());
        const std::string_view word = paragraph.substr(i, space - i);
        const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // A word on an empty line is taken without measuring, so one that is too wide stays whole
        // rather than leaving a blank line before it.
        if (!line.empty() && font.measure(candidate, pixel_size).x > max_width) {
            out.push_back(line);
            line = std::string(word);
        } else {
            line = candidate;
        }
        i = space + 1;
    }
    out.push_back(line);
}

}  // namespace

std::vector<std::string> break_lines(Font& font, std::string_view text, int pixel_size, float max_width, bool wrap) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        if (wrap) {
            wrap_paragraph(font, paragraph, pixel_size, max_width, lines);
        } else {
            lines.emplace_back(paragraph);
        }
        // Tested after adding, so empty text yields one empty line and "a\n" yields two.
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}

Vec2 lines_extent(Font& font, const std::vector<std::string>& lines, int pixel_size) {
    float widest = 0.0f;
    for (const std::string& line : lines) widest = std::max(widest, font.measure(line, pixel_size).x);
    return {widest, font.line_height(pixel_size) * static_cast<float>(lines.size())};
}

int pixel_size_of(int size_units, float scale) {
    // The limits apply to pixels, after scaling: 24 units at scale 1.5 give 36, while 1 unit at
    // scale 1 gives 4.
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(size_units) * scale)), 4, 256);
}

int best_fit_size(Font& font, std::string_view text, Vec2 box_units, float scale, int min_size, int max_size,
                  bool wrap) {
    const Vec2 box = box_units * scale;
    const auto fits = [&](int size) {
        const int px = pixel_size_of(size, scale);
        const Vec2 extent = lines_extent(font, break_lines(font, text, px, box.x, wrap), px);
        // Half a pixel of slack absorbs rounding.
        return extent.x <= box.x + 0.5f && extent.y <= box.y + 0.5f;
    };
    int low = std::max(1, min_size), high = std::max(low, max_size);
    // The smallest size is returned even when the text overflows at it.
    if (!fits(low)) return low;
    while (low < high) {  // the largest size that fits
        // Rounding up matters: with low = 10 and high = 11, rounding down would give 10 again and
        // never end.
        const int mid = (low + high + 1) / 2;
        if (fits(mid)) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

void add_text(UiMesh& mesh, Font& font, const std::vector<std::string>& lines, const UiBox& rect, float scale,
              int pixel_size, Vec2 alignment, Vec4 color) {
    const Vec2 box = rect.size * scale;
    const float line_height = font.line_height(pixel_size);
    const float block = line_height * static_cast<float>(lines.size());
    // Here y grows upwards from the box's bottom. A 40 pixel block centred in 100 starts at 100 -
    // 60 * 0.5 = 70; a block taller than the box spills out evenly on both sides.
    const float top = box.y - (box.y - block) * (1.0f - alignment.y);
    float baseline = std::round(top - font.ascender(pixel_size));
    const float inverse = 1.0f / scale;
    for (const std::string& line : lines) {
        const float width = font.measure(line, pixel_size).x;
        // Whole-pixel origins keep the glyphs sharp.
        const Vec2 origin{std::round((box.x - width) * alignment.x), baseline};
        for (const GlyphQuad& g : font.layout(line, origin, pixel_size)) {
            const Vec2 p0 = rect.min + Vec2(g.rect.x, g.rect.y) * inverse;
            const Vec2 p1 = p0 + Vec2(g.rect.width, g.rect.height) * inverse;
            mesh.add_quad(p0, p1, g.uv_min, g.uv_max, color);
        }
        baseline -= line_height;
    }
}

}  // namespace rl
