// Renderer: the sun's shadow map, drawn before each frame from above what the camera sees.
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/log.h"
#include "platform/render/renderer_state.h"

namespace rl {
namespace {

constexpr float kShadowReach = 70.0f;  // metres of shadow in front of a 60 degree lens

}  // namespace

bool Renderer::State::ensure_shadow_map() {
    if (shadow.framebuffer != 0) return true;
    glGenTextures(1, &shadow.depth);
    glBindTexture(GL_TEXTURE_2D, shadow.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowMap::kSize, ShadowMap::kSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Filtered depth comparison: each look-up blends four texels into a soft edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow.depth, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    bind_target();
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    log::error("Renderer: the driver cannot draw the sun's shadow map (framebuffer status " + std::to_string(status) +
               "); the game goes on without shadows");
    glDeleteFramebuffers(1, &shadow.framebuffer);
    glDeleteTextures(1, &shadow.depth);
    shadow.framebuffer = shadow.depth = 0;
    quality.shadows = false;
    return false;
}

void Renderer::State::fit_shadow(const CameraView& view, const Lighting& light, const Viewport& port) {
    shadow.casters.clear();
    shadow.view.reset();
    if (!quality.shadows || !ensure_shadow_map()) return;
    shadow.view = fit_shadow_view(view, port.aspect(), light.sun_direction, shadow_reach(view, kShadowReach),
                                  ShadowMap::kSize);
}

bool Renderer::State::casts_into_view(const DrawItem& item, Vec3 center, float radius) const {
    if (!shadow.view || !item.lit || !item.casts_shadows || item.color.w < 0.999f) return false;
    const Vec4 clip = shadow.view->view_projection * Vec4(center, 1.0f);
    const float across = 1.0f + radius / shadow.view->radius;
    return std::abs(clip.x) <= across && std::abs(clip.y) <= across && clip.z <= across;
}

void Renderer::State::draw_shadow_map() {
    std::vector<DrawItem>& casters = shadow.casters;
    // Texture and lighting mean nothing to depth: let every copy of a mesh share one draw.
    for (DrawItem& item : casters) {
        if (item.shadow_mesh != 0) item.mesh = item.shadow_mesh;
        item.texture = 0;
        item.normal_map = 0;
        item.texture_scale = 0.0f;
        item.lit = true;
    }
    std::sort(casters.begin(), casters.end(), [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });
    glBindFramebuffer(GL_FRAMEBUFFER, shadow.framebuffer);
    glViewport(0, 0, ShadowMap::kSize, ShadowMap::kSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // planes and open shapes throw shadows from either side
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);  // keeps lit faces from shadowing themselves
    glUseProgram(depth_program->id());
    glUniformMatrix4fv(depth_view_projection, 1, GL_FALSE, &shadow.view->view_projection[0][0]);
    if (!casters.empty()) upload_instances(casters, false);
    for_each_run(casters, [&](std::size_t first, std::size_t end) {
        const GpuMesh* m = meshes.find(casters[first].mesh);
        if (!m) return;
        glBindVertexArray(m->vertex_array);
        point_instances_at(first);
        glDrawElementsInstanced(GL_TRIANGLES, m->index_count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - first));
        ++stats.shadow_draw_calls;
        stats.shadow_triangles += m->index_count / 3 * static_cast<int>(end - first);
    });
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::State::set_shadow_uniforms() const {
    glUniform1i(mesh.shadows, shadow.view ? 1 : 0);
    glUniform1i(mesh.shadow_map, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow.depth);
    glActiveTexture(GL_TEXTURE0);
    if (!shadow.view) return;
    // Clip space -1..1 to texture space 0..1, depth included.
    const Mat4 to_texture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    const Mat4 matrix = to_texture * shadow.view->view_projection;
    glUniformMatrix4fv(mesh.shadow_matrix, 1, GL_FALSE, &matrix[0][0]);
    glUniform1f(mesh.shadow_texel, 1.0f / static_cast<float>(ShadowMap::kSize));
    glUniform1f(mesh.shadow_offset, shadow.view->texel_metres * 1.5f);
}

}  // namespace rl
