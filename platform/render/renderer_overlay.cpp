// Renderer: the 2D overlay pass (rectangles and text in pixels) the canvas draws through.
#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/render/renderer.h"
#include "platform/render/renderer_state.h"

namespace rl {
namespace {

// Collects rectangles, triangles and text during an overlay pass and draws them together at its
// end. Calls between begin_overlay and end_overlay append to two parallel records: segments say
// where vertices come from, batches say which texture and clip a range of them uses. end_overlay
// copies the segments one after another into a single buffer, so a batch's first vertex is an
// index into that joined order. Vertex totals, segment counts and batch counts must therefore grow
// together. Outside a pass the draw calls do nothing.
bool same_clip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    // Two missing clips match; two present ones must agree exactly, and a tiny difference just
    // costs another batch.
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

/// The clip rectangle in whole pixels, inside the viewport.
Viewport scissor_box(const std::optional<PixelRect>& clip, const Viewport& v) {
    if (!clip) return v;
    // Rounds outward so partly covered pixels stay: x 10.3 with width 5.2 spans 10.3 to 15.5 and
    // becomes 10 to 16, six pixels wide.
    const int x0 = std::max(static_cast<int>(std::floor(clip->x)), v.x);
    const int y0 = std::max(static_cast<int>(std::floor(clip->y)), v.y);
    const int x1 = std::min(static_cast<int>(std::ceil(clip->x + clip->width)), v.x + v.width);
    const int y1 = std::min(static_cast<int>(std::ceil(clip->y + clip->height)), v.y + v.height);
    // A clip wholly outside the viewport would give a negative size, which glScissor rejects; it
    // becomes 0 and end_overlay skips the batch.
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Splits the rectangle along the diagonal from a to c into two triangles, six vertices in all,
// which is the count draw_2d_quads passes to add_owned.
void add_quad(std::vector<OverlayVertex>& out, const PixelRect& r, Vec2 uv0, Vec2 uv1, Vec4 color) {
    const OverlayVertex a{{r.x, r.y}, uv0, color};
    const OverlayVertex b{{r.x + r.width, r.y}, {uv1.x, uv0.y}, color};
    const OverlayVertex c{{r.x + r.width, r.y + r.height}, uv1, color};
    const OverlayVertex d{{r.x, r.y + r.height}, {uv0.x, uv1.y}, color};
    out.insert(out.end(), {a, b, c, a, c, d});
}

/// Makes the next vertices start a batch unless they continue the last one's texture and clip.
void continue_batch(Renderer::State& s, std::uint32_t texture, const std::optional<PixelRect>& clip) {
    // Only the last batch is compared, because joining an earlier one would change the drawing
    // order and so what covers what.
    if (s.overlay_batches.empty() || s.overlay_batches.back().texture != texture ||
        !same_clip(s.overlay_batches.back().clip, clip)) {
        // Starts at the current total with a count of 0; the caller must add its vertices right
        // after.
        s.overlay_batches.push_back({texture, clip, static_cast<GLint>(s.overlay_vertex_total), 0});
    }
}

/// Counts `count` vertices just added to overlay_vertices.
void add_owned(Renderer::State& s, std::size_t count) {
    // The vertices are already in the vector, so its size less the count is where they begin.
    const std::size_t first = s.overlay_vertices.size() - count;
    // Owned vertices extend the last segment unless a kept one came between. Two quads, 9 kept
    // vertices and one more quad give segments of 12, 9 and 6, the last starting at 12 in
    // overlay_vertices but at 27 - 6 = 21 in the buffer.
    if (s.overlay_segments.empty() || s.overlay_segments.back().external ||
        s.overlay_segments.back().first + s.overlay_segments.back().count != first) {
        s.overlay_segments.push_back({nullptr, first, 0});
    }
    s.overlay_segments.back().count += count;
    s.overlay_vertex_total += count;
    s.overlay_batches.back().count += static_cast<GLsizei>(count);
}

}  // namespace

void Renderer::create_overlay_buffers() {
    State& s = *state_;
    glGenVertexArrays(1, &s.overlay_vertex_array);
    glBindVertexArray(s.overlay_vertex_array);
    glGenBuffers(1, &s.overlay_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, s.overlay_buffer);
    // Records the layout in the bound vertex array, reading from the buffer bound at that moment,
    // so both must be bound before the calls below.
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(OverlayVertex, position));
    attribute(1, 2, offsetof(OverlayVertex, uv));
    attribute(2, 4, offsetof(OverlayVertex, color));
    glBindVertexArray(0);
}

void Renderer::begin_overlay(const Viewport& viewport) {
    State& s = *state_;
    s.in_overlay = true;
    s.overlay_viewport_rect = viewport;
    // Clearing a vector keeps its capacity, so later passes can reuse the memory.
    s.overlay_vertices.clear();
    s.overlay_batches.clear();
    s.overlay_segments.clear();
    s.overlay_vertex_total = 0;
}

void Renderer::draw_2d_quads(std::span<const Quad2D> quads, const std::optional<PixelRect>& clip) {
    State& s = *state_;
    if (!s.in_overlay) return;
    for (const Quad2D& q : quads) {
        // An unknown texture falls back to the white one, which lets plain colored rectangles go
        // through the same path.
        const std::uint32_t texture = s.textures.find(q.texture.id) ? q.texture.id : s.white.id;
        continue_batch(s, texture, clip);
        add_quad(s.overlay_vertices, q.rect, q.uv_min, q.uv_max, q.color);
        add_owned(s, 6);
    }
}

void Renderer::draw_2d_triangles(std::span<const Vertex2D> vertices, TextureHandle texture,
                                 const std::optional<PixelRect>& clip) {
    State& s = *state_;
    // Drops a trailing partial triangle: 8 vertices become 6. A stray vertex would shift the
    // corners of whatever follows in the batch.
    const std::size_t whole = vertices.size() / 3 * 3;
    if (!s.in_overlay || whole == 0) return;
    continue_batch(s, s.textures.find(texture.id) ? texture.id : s.white.id, clip);
    s.overlay_vertices.insert(s.overlay_vertices.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(whole));
    add_owned(s, whole);
}

void Renderer::draw_2d_triangles_kept(std::span<const Vertex2D> vertices, TextureHandle texture,
                                      const std::optional<PixelRect>& clip) {
    State& s = *state_;
    const std::size_t whole = vertices.size() / 3 * 3;
    if (!s.in_overlay || whole == 0) return;
    continue_batch(s, s.textures.find(texture.id) ? texture.id : s.white.id, clip);
    // Stores the caller's pointer rather than a copy, so the vertices must stay alive and in place
    // until end_overlay has read them.
    s.overlay_segments.push_back({vertices.data(), 0, whole});
    s.overlay_vertex_total += whole;
    s.overlay_batches.back().count += static_cast<GLsizei>(whole);
}

// Turns the laid out glyphs into quads on the font's atlas, so a run of text with one clip
// normally shares a batch.
void Renderer::draw_text(FontHandle font, std::string_view utf8, Vec2 origin, int pixel_size, Vec4 color,
                         const std::optional<PixelRect>& clip) {
    FontEntry* entry = state_->fonts.find(font.id);
    if (!entry || !state_->in_overlay) return;
    const std::vector<GlyphQuad> glyphs = entry->font->layout(utf8, origin, pixel_size);
    std::vector<Quad2D> quads;
    quads.reserve(glyphs.size());
    for (const GlyphQuad& g : glyphs) quads.push_back({g.rect, color, entry->texture, g.uv_min, g.uv_max});
    draw_2d_quads(quads, clip);
}

Vec2 Renderer::measure_text(FontHandle font, std::string_view utf8, int pixel_size) {
    FontEntry* entry = state_->fonts.find(font.id);
    return entry ? entry->font->measure(utf8, pixel_size) : Vec2(0.0f);
}

// Compares versions so that an atlas unchanged since its last upload costs nothing.
void Renderer::State::upload_dirty_fonts(Renderer& renderer) {
    fonts.for_each([&](FontEntry& entry) {
        if (entry.uploaded_version == entry.font->atlas_version()) return;
        renderer.update_texture(entry.texture, entry.font->atlas());
        entry.uploaded_version = entry.font->atlas_version();
    });
}

void Renderer::end_overlay() {
    State& s = *state_;
    if (!s.in_overlay) return;
    s.in_overlay = false;
    if (s.overlay_batches.empty()) return;
    // Text was laid out during the pass, so the atlases are brought up to date here, before a
    // batch samples them.
    s.upload_dirty_fonts(*this);
    const Viewport& v = s.overlay_viewport_rect;
    s.bind_target();
    s.set_viewport_and_scissor(v);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is added up as coverage instead of being multiplied by itself: 0.5 over 0.5 leaves
    // 0.75, which matters when the target is later used as a texture.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.overlay_program->id());
    glUniform4f(s.overlay_viewport, static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.width),
                static_cast<float>(v.height));
    glUniform1i(s.overlay_texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.overlay_vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, s.overlay_buffer);
    // Fresh storage for the whole pass, without data, so the driver need not wait for draws still
    // reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.overlay_vertex_total * sizeof(OverlayVertex)), nullptr,
                 GL_STREAM_DRAW);
    // Counts vertices, not bytes, and follows the order in which the batches counted them.
    std::size_t offset = 0;
    for (const OverlaySegment& segment : s.overlay_segments) {
        const OverlayVertex* data = segment.external ? segment.external : s.overlay_vertices.data() + segment.first;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset * sizeof(OverlayVertex)),
                        static_cast<GLsizeiptr>(segment.count * sizeof(OverlayVertex)), data);
        offset += segment.count;
    }
    for (const OverlayBatch& batch : s.overlay_batches) {
        const Viewport box = scissor_box(batch.clip, v);
        if (box.width == 0 || box.height == 0) continue;
        glScissor(box.x, box.y, box.width, box.height);
        // A batch holds the renderer's texture id, not the GL name, which is looked up here at
        // draw time.
        glBindTexture(GL_TEXTURE_2D, s.texture_or_white(batch.texture));
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++s.stats.draw_calls;
        s.stats.triangles += batch.count / 3;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Depth testing and face culling are left off, so a pass that needs them afterwards has to
    // enable them itself.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace rl
