// Renderer: meshes, textures, render targets and fonts on the GPU.
#include <algorithm>
#include <cstddef>

#include "platform/engine/log.h"
#include "platform/render/renderer.h"
#include "platform/render/renderer_state.h"

namespace rl {
namespace {

// Creates, updates and frees the GPU side of meshes, textures, render targets and fonts, and hands
// out handles to entries in the renderer's tables. Mesh data is interleaved into one vertex
// buffer, and images are turned upside down before upload. A target owns its color texture, which
// sits in the texture table for drawing but can be changed or freed only through the target.
// Releasing takes the entry out of its table, so a second release of the same handle finds nothing
// to delete. Uploads that fail log an error and return an empty handle or false.
struct GpuVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    float uv[2];
};

// Adds a half before truncating, to round to nearest: 0.5 gives 127.5 + 0.5 = 128. Clamping first
// keeps out of range colors from overflowing the byte.
std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Reads all four attribute arrays at the same index, so each must hold vertex_count() entries;
// upload_mesh validates the mesh before coming here.
std::vector<GpuVertex> interleave(const MeshData& mesh) {
    std::vector<GpuVertex> vertices(mesh.vertex_count());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 p = mesh.positions[i], n = mesh.normals[i];
        const Vec4 c = mesh.colors[i];
        const Vec2 uv = mesh.uvs[i];
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {to_byte(c.x), to_byte(c.y), to_byte(c.z), to_byte(c.w)},
                       {uv.x, uv.y}};
    }
    return vertices;
}

// Works on the bound vertex array and the bound array buffer; the offset is counted in bytes from
// the start of a GpuVertex.
void attribute(GLuint index, GLint size, GLenum type, bool normalize, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalize ? GL_TRUE : GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offset));
}

/// Rows from the bottom up, as OpenGL wants them, so uv (0, 0) is the picture's bottom-left.
std::vector<std::uint8_t> bottom_up(const Image& image) {
    std::vector<std::uint8_t> rows(image.pixels.size());
    // Four bytes per pixel, with no padding between rows.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // In an image 3 rows high, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
        std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * stride), stride,
                    rows.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * stride));
    }
    return rows;
}

// Sets parameters on whichever 2D texture is bound, so the caller binds its own first.
void apply_sampling(const TextureSettings& settings, float anisotropy) {
    const GLint wrap = settings.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Mipmaps need smooth sampling too; update_texture uses the same condition to build them, and
    // a mipmap filter without levels would leave the texture incomplete.
    const bool mipmaps = settings.smooth && settings.mipmaps;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : settings.smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, settings.smooth ? GL_LINEAR : GL_NEAREST);
    if (mipmaps && anisotropy > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
}

}  // namespace

MeshHandle Renderer::upload_mesh(const MeshData& mesh) {
    if (const std::string problem = mesh.validate(); !problem.empty()) {
        log::error("Renderer: cannot upload " + problem);
        return {};
    }
    GpuMesh gpu;
    const Bounds bounds = mesh.bounds();
    gpu.center = bounds.center();
    // The farthest vertex from the center of the bounds gives a sphere around the whole mesh,
    // tighter than one through the box's corners when no vertex lies there.
    for (const Vec3& p : mesh.positions) gpu.radius = std::max(gpu.radius, distance(p, gpu.center));
    gpu.index_count = static_cast<GLsizei>(mesh.indices.size());
    const std::vector<GpuVertex> vertices = interleave(mesh);
    glGenVertexArrays(1, &gpu.vertex_array);
    glBindVertexArray(gpu.vertex_array);
    glGenBuffers(1, &gpu.vertex_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.index_buffer);
    // The index buffer binding is part of the vertex array, so it must happen while that array is
    // bound and must not be undone before it is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.index_buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    attribute(0, 3, GL_FLOAT, false, offsetof(GpuVertex, position));
    attribute(1, 3, GL_FLOAT, false, offsetof(GpuVertex, normal));
    // Normalized, so the bytes 0 to 255 reach the shader as 0 to 1.
    attribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(GpuVertex, color));
    attribute(3, 2, GL_FLOAT, false, offsetof(GpuVertex, uv));
    // The per-copy attributes read the renderer's instance buffer, pointed at for each draw.
    for (GLuint i = kFirstInstanceAttribute; i < kFirstInstanceAttribute + 8; ++i) {
        glEnableVertexAttribArray(i);
        // A divisor of 1 moves these attributes on once per copy instead of once per vertex.
        glVertexAttribDivisor(i, 1);
    }
    // Unbound first, so that later index buffer bindings do not change this mesh.
    glBindVertexArray(0);
    return {state_->meshes.add(gpu)};
}

void Renderer::release_mesh(MeshHandle mesh) {
    if (std::optional<GpuMesh> m = state_->meshes.take(mesh.id)) {
        glDeleteVertexArrays(1, &m->vertex_array);
        glDeleteBuffers(1, &m->vertex_buffer);
        glDeleteBuffers(1, &m->index_buffer);
    }
}

TextureHandle Renderer::upload_texture(const Image& image, const TextureSettings& settings, std::string_view label) {
    GpuTexture texture;
    texture.settings = settings;
    glGenTextures(1, &texture.id);
    // Entered in the table before it has pixels, because update_texture finds its texture by
    // handle.
    const TextureHandle handle{state_->textures.add(texture)};
    if (!update_texture(handle, image)) {
        log::error("Renderer: cannot upload texture '" + std::string(label) + "'");
        release_texture(handle);
        return {};
    }
    return handle;
}

bool Renderer::update_texture(TextureHandle handle, const Image& image) {
    GpuTexture* texture = state_->textures.find(handle.id);
    // A target's color texture is refused, since new pixels of another size would no longer match
    // the target's depth buffer.
    if (!texture || texture->owned_by_target) return false;
    if (image.empty() || !image.consistent()) {
        log::error("Renderer: a texture image is empty or its pixels do not match its size " +
                   std::to_string(image.width) + "x" + std::to_string(image.height));
        return false;
    }
    if (image.width > state_->max_texture_size || image.height > state_->max_texture_size) {
        log::error("Renderer: a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                   " texture is larger than the driver's limit of " + std::to_string(state_->max_texture_size));
        return false;
    }
    // Checked above: the row copies rely on the pixel data matching the width and height.
    const std::vector<std::uint8_t> rows = bottom_up(image);
    glBindTexture(GL_TEXTURE_2D, texture->id);
    // Rows are tightly packed, whatever alignment an earlier upload asked for.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The same size reuses the existing storage; a new texture or a changed size gets fresh
    // storage.
    if (texture->width == image.width && texture->height == image.height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    }
    apply_sampling(texture->settings, state_->anisotropy);
    // Runs after the upload, as the smaller levels are made from level 0 and would otherwise still
    // show the old picture.
    if (texture->settings.smooth && texture->settings.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    texture->width = image.width;
    texture->height = image.height;
    return true;
}

void Renderer::release_texture(TextureHandle handle) {
    const GpuTexture* texture = state_->textures.find(handle.id);
    // The white texture stays, because drawing falls back to it when a texture is not found.
    if (!texture || texture->owned_by_target || handle == state_->white) return;
    glDeleteTextures(1, &state_->textures.take(handle.id)->id);
}

TargetHandle Renderer::create_target(int width, int height) {
    constexpr int kMaxSide = 8192;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        log::error("Renderer: a render target of " + std::to_string(width) + "x" + std::to_string(height) +
                   " is outside 1.." + std::to_string(kMaxSide));
        return {};
    }
    GpuTexture color;
    color.width = width;
    color.height = height;
    color.settings = {true, false, false};
    // Makes update_texture and release_texture leave this texture alone.
    color.owned_by_target = true;
    glGenTextures(1, &color.id);
    glBindTexture(GL_TEXTURE_2D, color.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Takes the place of the default filter, which expects mipmaps that a target does not have.
    apply_sampling(color.settings, 1.0f);

    GpuTarget target;
    target.width = width;
    target.height = height;
    target.color = {state_->textures.add(color)};
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.id, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Entered in the table even when incomplete, so that release_target can free all its parts in
    // the failure case below.
    const TargetHandle handle{state_->targets.add(target)};
    // Building the target changed the framebuffer binding; this returns to the one in use.
    state_->bind_target();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log::error("Renderer: the driver cannot render into a " + std::to_string(width) + "x" +
                   std::to_string(height) + " target (framebuffer status " + std::to_string(status) + ")");
        release_target(handle);
        return {};
    }
    return handle;
}

void Renderer::release_target(TargetHandle handle) {
    State& s = *state_;
    std::optional<GpuTarget> target = s.targets.take(handle.id);
    if (!target) return;
    if (s.antialias.contains(handle.id)) {
        // Its stand-in goes with it; the others are rebuilt at their next frame.
        s.release_antialias_buffers();
    }
    // Done before bind_target below, which would otherwise be working with a target already taken
    // from the table.
    if (s.target == handle) s.target = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &target->framebuffer);
    glDeleteRenderbuffers(1, &target->depth);
    // Taken from the table directly, because release_texture refuses textures owned by a target.
    if (std::optional<GpuTexture> color = s.textures.take(target->color.id)) glDeleteTextures(1, &color->id);
    s.bind_target();
}

TextureHandle Renderer::target_texture(TargetHandle handle) const {
    const GpuTarget* target = state_->targets.find(handle.id);
    return target ? target->color : TextureHandle{};
}

void Renderer::use_target(TargetHandle handle) {
    // An unknown or released handle selects the empty handle instead of keeping the previous
    // target.
    state_->target = state_->targets.find(handle.id) ? handle : TargetHandle{};
    state_->bind_target();
}

// Returns an empty handle when the font does not load, with the error string passed to Font::load
// for the reason.
FontHandle Renderer::load_font(const std::filesystem::path& file, std::string& error) {
    FontEntry entry;
    entry.font = Font::load(file, error);
    if (!entry.font) return {};
    entry.texture = upload_texture(entry.font->atlas(), {true, false, false}, file.filename().string());
    // Notes the version just uploaded, so upload_dirty_fonts sends the atlas again only after it
    // has changed.
    entry.uploaded_version = entry.font->atlas_version();
    return {state_->fonts.add(std::move(entry))};
}

}  // namespace rl
