// Renderer: the sun's shadow map, drawn before each frame from above what the camera sees.
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/log.h"
#include "platform/render/renderer_state.h"

namespace rl {
namespace {

// Draws the scene's depth as seen from the sun and hands the result to the mesh shader. fit_shadow
// comes first in a frame: it empties the caster list and fits the sun's view, after which
// casts_into_view can test items for that list. draw_shadow_map then renders the casters, using
// two maps: one keeps casters that can be reused between frames, the other receives a copy of it
// plus whatever moves. shadow.sampled records which of the two set_shadow_uniforms should bind.
constexpr float kShadowReach = 70.0f;  // metres of shadow in front of a 60 degree lens

}  // namespace

namespace {

/// A depth texture of the map's size and a framebuffer drawing into it; false when incomplete.
bool make_depth_map(GLuint& texture, GLuint& framebuffer) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowMap::kSize, ShadowMap::kSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Filtered depth comparison: each look-up blends four texels into a soft edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Look-ups return the result of comparing a depth with the stored one, not the depth itself;
    // copying the map needs a sampler that turns this off.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no color attachment, so color drawing and reading are switched off for this
    // framebuffer.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

bool Renderer::State::ensure_shadow_map() {
    // The framebuffer name doubles as the sign that both maps exist; release_shadow_maps sets it
    // back to 0.
    if (shadow.framebuffer != 0) return true;
    const bool complete = make_depth_map(shadow.depth, shadow.framebuffer) &&
                          make_depth_map(shadow.kept_depth, shadow.kept_framebuffer);
    bind_target();
    if (complete) {
        glGenSamplers(1, &shadow.copy_sampler);
        glSamplerParameteri(shadow.copy_sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(shadow.copy_sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(shadow.copy_sampler, GL_TEXTURE_COMPARE_MODE, GL_NONE);
        // The new kept map has no casters in it yet, so the cache must not claim any.
        shadow.cache.forget();
        return true;
    }
    log::error("Renderer: the driver cannot draw the sun's shadow map; the game goes on without shadows");
    release_shadow_maps();
    // Turns shadows off, so fit_shadow stops before trying the same allocation again next frame.
    quality.shadows = false;
    return false;
}

void Renderer::State::release_shadow_maps() {
    glDeleteFramebuffers(1, &shadow.framebuffer);
    glDeleteTextures(1, &shadow.depth);
    glDeleteFramebuffers(1, &shadow.kept_framebuffer);
    glDeleteTextures(1, &shadow.kept_depth);
    glDeleteSamplers(1, &shadow.copy_sampler);
    // Zeroed names make a repeated release harmless and let ensure_shadow_map build the maps anew.
    shadow.framebuffer = shadow.depth = shadow.kept_framebuffer = shadow.kept_depth = shadow.copy_sampler = 0;
    shadow.sampled = 0;
    shadow.cache.forget();
}

void Renderer::State::fit_shadow(const CameraView& view, const Lighting& light, const Viewport& port) {
    shadow.casters.clear();
    // An empty view means no shadows this frame; casts_into_view and set_shadow_uniforms both test
    // for it.
    shadow.view.reset();
    if (!quality.shadows || !ensure_shadow_map()) return;
    // The previous view is passed along when there is one, and the result replaces it for the next
    // frame.
    shadow.view = fit_shadow_view(view, port.aspect(), light.sun_direction, shadow_reach(view, kShadowReach),
                                  ShadowMap::kSize, shadow.last_view ? &*shadow.last_view : nullptr);
    shadow.last_view = shadow.view;
}

bool Renderer::State::casts_into_view(const DrawItem& item, Vec3 center, float radius) const {
    // Anything visibly transparent throws no shadow; the limit of 0.999 leaves room for rounding
    // in an alpha meant to be 1.
    if (!shadow.view || !item.lit || !item.casts_shadows || item.color.w < 0.999f) return false;
    const Vec4 clip = shadow.view->view_projection * Vec4(center, 1.0f);
    // Widens the -1 to 1 range by the item's size: radius 5 in a view of radius 50 gives 1.1, so
    // an item centered just outside still counts.
    const float across = 1.0f + radius / shadow.view->radius;
    // Depth has no lower limit, because something nearer the sun than the view can still shade it.
    // There is no division by w, which relies on the view's projection keeping w at 1.
    return std::abs(clip.x) <= across && std::abs(clip.y) <= across && clip.z <= across;
}

// Needs a fitted shadow.view, which it reads without testing, and rewrites the casters in place
// for depth drawing.
void Renderer::State::draw_shadow_map() {
    // Texture and lighting mean nothing to depth: let every copy of a mesh share one draw.
    std::vector<ShadowCaster> keys;
    keys.reserve(shadow.casters.size());
    for (DrawItem& item : shadow.casters) {
        if (item.shadow_mesh != 0) item.mesh = item.shadow_mesh;
        item.texture = 0;
        item.normal_map = 0;
        item.texture_scale = 0.0f;
        item.lit = true;
        // Keys are added in caster order, so the indexes in the plan also pick from
        // shadow.casters.
        keys.push_back({item.mesh, item.model});
    }
    // The plan lists casters by mesh, so each list's copies of a mesh lie side by side.
    const ShadowCasterCache::Plan plan = shadow.cache.plan(keys, shadow.view->view_projection);
    const auto pick = [this](const std::vector<std::size_t>& indexes) {
        std::vector<DrawItem> items;
        items.reserve(indexes.size());
        for (const std::size_t i : indexes) items.push_back(shadow.casters[i]);
        return items;
    };
    glViewport(0, 0, ShadowMap::kSize, ShadowMap::kSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // planes and open shapes throw shadows from either side
    glDisable(GL_BLEND);
    if (!plan.kept.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadow.kept_framebuffer);
        // Without a redraw, the listed casters are added to what the kept map already holds.
        if (plan.redraw_kept) glClear(GL_DEPTH_BUFFER_BIT);
        draw_casters(pick(plan.kept));
    }
    // With nothing moving, the kept map is complete as it stands, and both the copy and the second
    // pass are saved.
    if (plan.moving.empty() && shadow.cache.holds_casters()) {
        shadow.sampled = shadow.kept_depth;
        return;
    }
    // What moves goes over a copy of the kept map, which stays as it is for the next frame.
    glBindFramebuffer(GL_FRAMEBUFFER, shadow.framebuffer);
    // Either branch replaces the whole map, so no depth from an earlier frame remains under the
    // moving casters.
    if (shadow.cache.holds_casters()) {
        copy_kept_shadow_map();
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    draw_casters(pick(plan.moving));
    shadow.sampled = shadow.depth;
}

// Draws into the framebuffer bound by the caller; copies of a mesh must be side by side in the
// list to share a draw.
void Renderer::State::draw_casters(const std::vector<DrawItem>& casters) {
    if (casters.empty()) return;
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);  // keeps lit faces from shadowing themselves
    glUseProgram(depth_program->id());
    glUniformMatrix4fv(depth_view_projection, 1, GL_FALSE, &shadow.view->view_projection[0][0]);
    upload_instances(casters, false);
    for_each_run(casters, [&](std::size_t first, std::size_t end) {
        const GpuMesh* m = meshes.find(casters[first].mesh);
        if (!m) return;
        glBindVertexArray(m->vertex_array);
        // The instance data holds the full list, so a run starting at caster 5 has to read from
        // entry 5 on.
        point_instances_at(first);
        glDrawElementsInstanced(GL_TRIANGLES, m->index_count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - first));
        ++stats.shadow_draw_calls;
        // Triangles of one copy times copies: 36 indexes drawn 10 times add 120.
        stats.shadow_triangles += m->index_count / 3 * static_cast<int>(end - first);
    });
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::State::copy_kept_shadow_map() const {
    // Depth is written only while the depth test is on, so the test stays enabled and lets every
    // fragment pass, overwriting old values without a clear.
    glDepthFunc(GL_ALWAYS);
    glUseProgram(depth_copy_program->id());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow.kept_depth);
    // A bound sampler overrides the texture's own settings, here giving plain unfiltered depths
    // instead of comparison results.
    glBindSampler(1, shadow.copy_sampler);
    glUniform1i(depth_copy_source, 1);
    glBindVertexArray(empty_vertex_array);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Left bound, the sampler would also replace the comparison settings when the mesh shader
    // reads the shadow map from this same unit.
    glBindSampler(1, 0);
    glActiveTexture(GL_TEXTURE0);
    glDepthFunc(GL_LEQUAL);
}

void Renderer::State::set_shadow_uniforms() const {
    glUniform1i(mesh.shadows, shadow.view ? 1 : 0);
    glUniform1i(mesh.shadow_map, 1);
    glActiveTexture(GL_TEXTURE1);
    // The unit is bound even without a view, while the shadows uniform above tells the shader to
    // leave it out.
    glBindTexture(GL_TEXTURE_2D, shadow.view ? shadow.sampled : shadow.depth);
    glActiveTexture(GL_TEXTURE0);
    if (!shadow.view) return;
    // Clip space -1..1 to texture space 0..1, depth included.
    const Mat4 to_texture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    const Mat4 matrix = to_texture * shadow.view->view_projection;
    glUniformMatrix4fv(mesh.shadow_matrix, 1, GL_FALSE, &matrix[0][0]);
    glUniform1f(mesh.shadow_texel, 1.0f / static_cast<float>(ShadowMap::kSize));
    // An offset of one and a half shadow texels in metres: texels of 0.04 give 0.06, so it grows
    // as the map gets coarser.
    glUniform1f(mesh.shadow_offset, shadow.view->texel_metres * 1.5f);
}

}  // namespace rl
