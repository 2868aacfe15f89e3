// Renderer: anti-aliased frames, drawn into a stand-in buffer and brought into their target at
// the end of each frame.
#include <string>

#include "platform/engine/log.h"
#include "platform/render/renderer_state.h"

namespace rl {
namespace {

// Draws a frame into a multisampled or texture-backed framebuffer of the target's size and then
// brings it into the real target. bind_frame_buffer picks or rebuilds the buffer and sets
// drawing_antialiased, and resolve_frame reads that flag to decide whether there is something to
// copy. Buffers live in a map keyed by target id, with 0 for the window. The current method
// decides whether a buffer's color name is a renderbuffer or a texture, so a change of method has
// to come after the old buffers are released.
void delete_buffer(AntialiasBuffer& b, Antialiasing method) {
    glDeleteFramebuffers(1, &b.framebuffer);
    if (method == Antialiasing::multisample) {
        glDeleteRenderbuffers(1, &b.color);
    } else {
        glDeleteTextures(1, &b.color);
    }
    glDeleteRenderbuffers(1, &b.depth);
    b = {};
}

bool allocate(AntialiasBuffer& b, Antialiasing method, int width, int height) {
    // Frees the old GL objects before their names are overwritten; names of 0 are ignored by
    // OpenGL, so a buffer without objects passes through too.
    delete_buffer(b, method);
    b.width = width;
    b.height = height;
    const bool multisample = method == Antialiasing::multisample;
    // Color and depth need the same sample count for the framebuffer to be complete; 0 samples
    // gives the depth buffer plain single-sampled storage.
    const GLsizei samples = multisample ? AntialiasBuffer::kSamples : 0;
    glGenFramebuffers(1, &b.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
    if (multisample) {
        glGenRenderbuffers(1, &b.color);
        glBindRenderbuffer(GL_RENDERBUFFER, b.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.color);
    } else {
        glGenTextures(1, &b.color);
        glBindTexture(GL_TEXTURE_2D, b.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.color, 0);
    }
    glGenRenderbuffers(1, &b.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, b.depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

Antialiasing Renderer::antialiasing_method() const { return state_->antialiasing; }

void Renderer::State::bind_frame_buffer() {
    drawing_antialiased = false;
    if (!quality.antialiasing || antialiasing == Antialiasing::none) {
        bind_target();
        return;
    }
    // The window's size is not ours to know; its viewport reaches its far corner.
    const GpuTarget* t = targets.find(target.id);
    const int width = t ? t->width : viewport.x + viewport.width;
    const int height = t ? t->height : viewport.y + viewport.height;
    // Indexing creates the entry on first use, and its size then fails the comparison below, which
    // leads to allocation.
    AntialiasBuffer& b = antialias[t ? target.id : 0];
    if ((b.width != width || b.height != height) && !allocate(b, antialiasing, width, height)) {
        log::error("Renderer: the driver cannot draw a " + std::to_string(width) + "x" + std::to_string(height) +
                   " anti-aliased frame; the game goes on without anti-aliasing");
        // Must run before the method becomes none, because delete_buffer uses the method to tell
        // renderbuffers from textures.
        release_antialias_buffers();
        antialiasing = Antialiasing::none;
        bind_target();
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
    drawing_antialiased = true;
}

void Renderer::State::resolve_frame() {
    if (!drawing_antialiased) return;
    const GpuTarget* t = targets.find(target.id);
    const auto it = antialias.find(t ? target.id : 0);
    if (it == antialias.end()) return;
    const AntialiasBuffer& b = it->second;
    const Viewport& v = viewport;
    // The scissor test clips blits as well as draws, so a box left from the frame would cut off
    // part of the copy.
    glDisable(GL_SCISSOR_TEST);
    if (antialiasing == Antialiasing::multisample) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, b.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t ? t->framebuffer : 0);
        // Resolving samples needs source and destination rectangles of equal size, so both are the
        // viewport.
        glBlitFramebuffer(v.x, v.y, v.x + v.width, v.y + v.height, v.x, v.y, v.x + v.width, v.y + v.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        bind_target();
        return;
    }
    bind_target();
    glViewport(v.x, v.y, v.width, v.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(fxaa_program->id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.color);
    glUniform1i(fxaa_frame, 0);
    // One texel's step in uv: a 500 pixel wide buffer gives 0.002.
    glUniform2f(fxaa_texel, 1.0f / static_cast<float>(b.width), 1.0f / static_cast<float>(b.height));
    // The viewport as a fraction of the buffer: x 100 and width 400 in a 500 wide buffer give 0.2
    // and 0.8.
    glUniform4f(fxaa_rect, static_cast<float>(v.x) / static_cast<float>(b.width),
                static_cast<float>(v.y) / static_cast<float>(b.height),
                static_cast<float>(v.width) / static_cast<float>(b.width),
                static_cast<float>(v.height) / static_cast<float>(b.height));
    glBindVertexArray(empty_vertex_array);
    // Three vertices without vertex data; a vertex array is bound because core OpenGL refuses to
    // draw without one.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

void Renderer::State::release_antialias_buffers() {
    for (auto& [id, buffer] : antialias) delete_buffer(buffer, antialiasing);
    antialias.clear();
}

}  // namespace rl
