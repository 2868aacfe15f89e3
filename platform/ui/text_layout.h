#pragma once
// Breaking a label into lines, fitting its size and placing its glyphs, in pixels of the screen
// so glyphs are rasterised at the size they are seen.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_rect.h"

namespace rl {

class Font;

/// The text as the capitals-only title face must be given it: that face draws every small letter
/// as its capital, so a Turkish "i" becomes "İ" first, or it would lose its dot.
std::string for_capitals_face(std::string_view text, std::string_view language);
/// Horizontal (0 left .. 1 right) and vertical (0 lower .. 1 upper) placement of a named alignment.
Vec2 alignment_named(std::string_view name);
/// The lines of a text: its own '\n' breaks and, with `wrap`, breaks between words so that no
/// line is wider than `max_width` pixels (a single word wider than that stays whole).
std::vector<std::string> break_lines(Font& font, std::string_view text, int pixel_size, float max_width, bool wrap);
/// Width of the widest line and height of all lines, in pixels.
Vec2 lines_extent(Font& font, const std::vector<std::string>& lines, int pixel_size);
/// The largest size in canvas units, from min_size to max_size, at which the text fits `box`.
int best_fit_size(Font& font, std::string_view text, Vec2 box_units, float scale, int min_size, int max_size,
                  bool wrap);
/// Screen pixels of a size in canvas units.
int pixel_size_of(int size_units, float scale);
/// Adds the glyph quads of the lines placed in `rect` (own units; `scale` pixels per unit).
void add_text(UiMesh& mesh, Font& font, const std::vector<std::string>& lines, const UiBox& rect, float scale,
              int pixel_size, Vec2 alignment, Vec4 color);

}  // namespace rl
