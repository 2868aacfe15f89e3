/*
 * Builds the OpenGL programs and shared objects, queues meshes between begin_frame() and
 * end_frame(), and draws them when the frame ends. begin_frame() stores the camera and empties the
 * queues, draw() files each mesh under shadow casters, opaque or blended items, and end_frame()
 * issues the passes in a fixed order: shadow map, clear, opaque, sky, blended, resolve. Queued
 * items hold handle ids rather than OpenGL names, so a mesh or texture released before end_frame()
 * is noticed when it is looked up. Neighbouring items with equal state become one instanced draw,
 * which works because the instance buffer is filled in the same order as the item list.
 */
#include "platform/render/renderer.h"

#include <SDL2/SDL_video.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <tuple>

#include "platform/engine/log.h"
#include "platform/render/renderer_state.h"
#include "platform/render/shaders.h"

namespace rl {

// Decides which items may share one instanced draw. The compared fields are set once per run;
// model matrix and colour are left out because they travel per copy in the instance buffer, so
// differently tinted copies still share a draw.
bool same_state(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.texture == b.texture && a.normal_map == b.normal_map && a.lit == b.lit &&
           a.texture_scale == b.texture_scale;
}

namespace {

// The values are matched to the members of MeshUniforms by position, so a uniform added or moved
// here needs the same change in that struct; a mismatch of two locations would still compile.
MeshUniforms mesh_uniforms(const GlProgram& p) {
    return {p.uniform("u_view_projection"), p.uniform("u_texture"),         p.uniform("u_texture_scale"),
            p.uniform("u_lit"),
            p.uniform("u_to_sun"),          p.uniform("u_sun_color"),       p.uniform("u_ambient"),
            p.uniform("u_camera_position"), p.uniform("u_fog"),             p.uniform("u_fog_color"),
            p.uniform("u_fog_range"),       p.uniform("u_shadow_map"),      p.uniform("u_shadows"),
            p.uniform("u_shadow_matrix"),   p.uniform("u_shadow_texel"),    p.uniform("u_shadow_offset"),
            p.uniform("u_normal_map"),      p.uniform("u_normal_mapped")};
}

/// Copies of one mesh with one texture, normal map and lighting side by side, so each run is one draw; the
/// runs nearest first and each run front to back, which lets the depth test skip hidden pixels
/// before they are shaded.
void group_front_to_back(std::vector<DrawItem>& items) {
    // Distance comes last in the key: the fields of same_state() bring equal states together
    // first, then each group is ordered nearest first. A field added to same_state() belongs here
    // too, or its groups would be split.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::tie(a.texture, a.normal_map, a.texture_scale, a.lit, a.mesh, a.distance) <
               std::tie(b.texture, b.normal_map, b.texture_scale, b.lit, b.mesh, b.distance);
    });
    struct Run {
        std::size_t first, end;
    };
    std::vector<Run> runs;
    // Each pass starts where the last run ended. States A A B give the runs {0, 2} and {2, 3},
    // with `end` one past the last item.
    for (std::size_t first = 0, end = 0; first < items.size(); first = end) {
        end = first + 1;
        while (end < items.size() && same_state(items[first], items[end])) ++end;
        runs.push_back({first, end});
    }
    // A run's first item is its nearest, so that one distance ranks the whole run. A run at 4 and
    // 100 therefore goes before one at 9 and 10: the order across runs is approximate, which costs
    // some extra shading but not correctness, since the depth test decides.
    std::stable_sort(runs.begin(), runs.end(),
                     [&items](const Run& a, const Run& b) { return items[a.first].distance < items[b.first].distance; });
    std::vector<DrawItem> ordered;
    ordered.reserve(items.size());
    for (const Run& run : runs) ordered.insert(ordered.end(), items.begin() + static_cast<std::ptrdiff_t>(run.first),
                                               items.begin() + static_cast<std::ptrdiff_t>(run.end));
    items.swap(ordered);
}

void set_vec3(GLint location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }

/// Multisampling where graphics hardware resolves it; a software rasterizer (Mesa's llvmpipe and
/// softpipe) shades every sample and slows to a crawl, so there FXAA does the job in one pass.
Antialiasing antialiasing_for_driver() {
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    // glGetString may return null, and building a std::string from null is undefined, hence the
    // check on the next line.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    const bool software = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
                          renderer.find("Software") != std::string::npos;
    // Both conditions must hold for multisampling: enough samples for AntialiasBuffer and a
    // hardware driver. Otherwise the choice is FXAA; this function does not return `none`.
    return samples >= AntialiasBuffer::kSamples && !software ? Antialiasing::multisample : Antialiasing::fxaa;
}

// Ground and walls seen at a glancing angle stay sharp instead of smearing into their mipmaps.
constexpr float kAnisotropy = 8.0f;

/// The filtering mipmapped textures get: kAnisotropy or the driver's most; 1 without the
/// extension (core from OpenGL 4.6).
float anisotropy_for_driver() {
    // epoxy_gl_version() gives ten times the major version plus the minor, so 46 is 4.6. Asking
    // for the limit without core support or an extension would raise an OpenGL error.
    if (epoxy_gl_version() < 46 && !epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") &&
        !epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
        return 1.0f;
    }
    GLfloat most = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    // A driver limit of 16 gives 8, and a limit of 4 stays 4.
    return std::clamp(most, 1.0f, kAnisotropy);
}

/// Largest stretch a model matrix gives any direction, to grow bounding spheres with it.
float max_scale(const Mat4& m) {
    // For a rotation combined with a scale per axis, the column lengths are the scale factors: a
    // scale of (1, 2, 3) gives 3. Comparing squared lengths leaves a single square root to take.
    return std::sqrt(std::max({glm::length2(Vec3(m[0])), glm::length2(Vec3(m[1])), glm::length2(Vec3(m[2]))}));
}

}  // namespace

Renderer::Renderer() : state_(std::make_unique<State>()) {}

std::unique_ptr<Renderer> Renderer::create(std::string& error) {
    // Without a context libepoxy aborts the process on the first call, so ask SDL first.
    if (!SDL_GL_GetCurrentContext()) {
        error = "The renderer needs an OpenGL context; open the window before creating the renderer";
        return nullptr;
    }
    // Versions compare as ten times major plus minor, so 33 is 3.3, and a 3.1 context is reported
    // through 31 / 10 and 31 % 10.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        error = "The renderer needs OpenGL 3.3 core; the current context has version " +
                std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach, so the object is created
    // with new and owned at once; the early return below then destroys it.
    std::unique_ptr<Renderer> renderer(new Renderer());
    State& s = *renderer->state_;
    // Each program is built only if the one before it succeeded. `error` therefore keeps the
    // message of the first failure, and checking the last program, fxaa, covers the whole chain.
    s.mesh_program = GlProgram::build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error);
    if (s.mesh_program) s.sky_program = GlProgram::build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (s.sky_program) {
        s.overlay_program = GlProgram::build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment, error);
    }
    if (s.overlay_program) s.depth_program = GlProgram::build("depth", shaders::kDepthVertex, shaders::kDepthFragment, error);
    if (s.depth_program) {
        s.depth_copy_program = GlProgram::build("depth copy", shaders::kDepthCopyVertex, shaders::kDepthCopyFragment, error);
    }
    if (s.depth_copy_program) s.fxaa_program = GlProgram::build("fxaa", shaders::kFxaaVertex, shaders::kFxaaFragment, error);
    if (!s.fxaa_program) return nullptr;
    s.fxaa_frame = s.fxaa_program->uniform("u_frame");
    s.fxaa_texel = s.fxaa_program->uniform("u_texel");
    s.fxaa_rect = s.fxaa_program->uniform("u_rect");
    s.depth_view_projection = s.depth_program->uniform("u_view_projection");
    s.depth_copy_source = s.depth_copy_program->uniform("u_depth");
    s.mesh = mesh_uniforms(*s.mesh_program);
    s.sky_ray_basis = s.sky_program->uniform("u_ray_basis");
    s.sky_top = s.sky_program->uniform("u_sky_top");
    s.sky_horizon = s.sky_program->uniform("u_sky_horizon");
    s.sky_to_sun = s.sky_program->uniform("u_to_sun");
    s.sky_sun_color = s.sky_program->uniform("u_sun_color");
    s.sky_clouds = s.sky_program->uniform("u_clouds");
    s.cloud_texture = make_cloud_texture();
    s.antialiasing = antialiasing_for_driver();
    s.overlay_viewport = s.overlay_program->uniform("u_viewport");
    s.overlay_texture = s.overlay_program->uniform("u_texture");
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &s.max_texture_size);
    s.anisotropy = anisotropy_for_driver();
    s.normal_map_sampler = make_normal_map_sampler();
    glGenVertexArrays(1, &s.empty_vertex_array);
    glGenBuffers(1, &s.instance_buffer);
    renderer->create_overlay_buffers();
    // One opaque white pixel, sampled by nearest pixel and without mipmaps. texture_or_white()
    // hands it out for items that have no texture or whose texture is gone.
    s.white = renderer->upload_texture(Image(1, 1, {255, 255, 255, 255}), {false, true, false}, "white");
    return renderer;
}

Renderer::~Renderer() {
    State& s = *state_;
    s.meshes.for_each([](GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vertex_array);
        glDeleteBuffers(1, &m.vertex_buffer);
        glDeleteBuffers(1, &m.index_buffer);
    });
    s.targets.for_each([](GpuTarget& t) {
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteRenderbuffers(1, &t.depth);
    });
    s.textures.for_each([](GpuTexture& t) { glDeleteTextures(1, &t.id); });
    s.release_antialias_buffers();
    glDeleteTextures(1, &s.cloud_texture);
    glDeleteSamplers(1, &s.normal_map_sampler);
    s.release_shadow_maps();
    glDeleteVertexArrays(1, &s.empty_vertex_array);
    glDeleteBuffers(1, &s.instance_buffer);
    glDeleteVertexArrays(1, &s.overlay_vertex_array);
    glDeleteBuffers(1, &s.overlay_buffer);
}

// An id that is not found, whether never set or released since, falls back to the white texture. 0
// is returned only if that one is missing as well.
GLuint Renderer::State::texture_or_white(std::uint32_t id) const {
    const GpuTexture* t = textures.find(id);
    if (!t) t = textures.find(white.id);
    return t ? t->id : 0;
}

const GpuTexture* Renderer::State::normal_map_or_flat(std::uint32_t id) const {
    return id != 0 ? textures.find(id) : nullptr;
}

// Null means flat: the shader flag is cleared and the unit keeps whatever was bound to it before.
void Renderer::State::bind_normal_map(const GpuTexture* normal_map) const {
    glUniform1i(mesh.normal_mapped, normal_map ? 1 : 0);
    if (!normal_map) return;
    glActiveTexture(GL_TEXTURE0 + kNormalMapUnit);
    glBindTexture(GL_TEXTURE_2D, normal_map->id);
    const bool mipmapped = normal_map->settings.smooth && normal_map->settings.mipmaps;
    // A sampler object overrides the texture's own filtering and wrapping. It asks for mipmaps,
    // and a texture without them would count as incomplete, so such textures get sampler 0 and
    // keep their own settings.
    glBindSampler(kNormalMapUnit, mipmapped ? normal_map_sampler : 0);
    // draw_items() binds colour textures without choosing a unit, so unit 0 has to be active again
    // on return.
    glActiveTexture(GL_TEXTURE0);
}

GLuint make_normal_map_sampler() {
    // Anisotropic filtering of a second texture costs a software rasterizer half as much again
    // as the whole frame, and relief seen at a glancing angle does not show: trilinear serves.
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return sampler;
}

// A target id that is not found, including that of a released target, selects framebuffer 0, the
// window.
void Renderer::State::bind_target() const {
    const GpuTarget* t = targets.find(target.id);
    glBindFramebuffer(GL_FRAMEBUFFER, t ? t->framebuffer : 0);
}

void Renderer::State::set_viewport_and_scissor(const Viewport& v) const {
    glViewport(v.x, v.y, v.width, v.height);
    // glClear ignores the viewport but obeys the scissor rectangle. Without it, a camera drawing
    // into part of the target would clear the rest as well.
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.width, v.height);
}

// Prepares what draw() tests against, so it has to run before the first draw() of a frame. The
// camera and viewport must be known before the view projection, and that before the frustum.
void Renderer::begin_frame(const CameraView& camera, const Lighting& lighting, const Viewport& viewport) {
    State& s = *state_;
    if (s.in_frame) log::warning("Renderer: begin_frame before the last frame ended; its draws are dropped");
    s.in_frame = true;
    s.camera = camera;
    s.lighting = lighting;
    s.viewport = viewport;
    s.view_projection = gl_view_projection(camera, viewport);
    s.frustum.emplace(s.view_projection);
    s.opaque.clear();
    s.blended.clear();
    s.fit_shadow(camera, lighting, viewport);
}

void Renderer::set_quality(const GraphicsQuality& quality) { state_->quality = quality; }
float Renderer::anisotropy() const { return state_->anisotropy; }
const GraphicsQuality& Renderer::quality() const { return state_->quality; }

void Renderer::draw(MeshHandle mesh, const Material& material, const Mat4& model, MeshHandle shadow_mesh) {
    State& s = *state_;
    const GpuMesh* m = s.meshes.find(mesh.id);
    // Outside a frame, or with a mesh handle that is not found, the call is silently ignored.
    if (!s.in_frame || !m) return;
    const Vec3 center = Vec3(model * Vec4(m->center, 1.0f));
    const float radius = m->radius * max_scale(model);
    // The combined alpha picks the queue at the end of this method: below 0.999 the item is
    // blended. An alpha of 254/255, about 0.996, already counts as transparent.
    const Vec4 color = material.combined_color();
    // The id is dropped when relief is off or the material is unlit, so items differing only in an
    // unused normal map can still share a run.
    const std::uint32_t normal_map = s.quality.normal_maps && material.lit ? material.normal_map.id : 0;
    // The distance is kept squared, which sorts the same and needs no square root. The scale is
    // held at 0 or above, so it cannot equal the -1 that draw_items() starts from.
    DrawItem item{mesh.id, material.texture.id, normal_map, model, color, material.lit,
                  std::max(material.texture_scale, 0.0f), material.casts_shadows, shadow_mesh.id,
                  glm::length2(center - s.camera.position)};
    // Tested before the view culling below, because a mesh outside the view can still throw a
    // shadow into it. Such a mesh is counted as culled even though it is queued as a caster.
    if (s.casts_into_view(item, center, radius)) s.shadow.casters.push_back(item);
    if (!s.frustum->intersects_sphere(center, radius)) {
        ++s.stats.culled;
        return;
    }
    (color.w < 0.999f ? s.blended : s.opaque).push_back(item);
}

// Moves the instance attributes to the run starting at `first`, as OpenGL 3.3 draws have no base
// instance parameter. The mesh's vertex array and the instance buffer must both be bound, since
// each glVertexAttribPointer call records the current buffer in the current vertex array. Matrices
// take one slot per column: the model uses 0 to 3, the normal matrix 4 to 6 and the colour 7,
// counted from kFirstInstanceAttribute.
void Renderer::State::point_instances_at(std::size_t first) const {
    const std::size_t base = first * sizeof(InstanceData);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kFirstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + column * sizeof(Vec4)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(kFirstInstanceAttribute + 4 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, normal_matrix) + column * sizeof(Vec3)));
    }
    glVertexAttribPointer(kFirstInstanceAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
}

void Renderer::State::upload_instances(const std::vector<DrawItem>& items, bool with_normals) {
    instances.clear();
    for (const DrawItem& item : items) {
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling: a
        // scale of (2, 1, 1) multiplies a normal's x by 0.5. The model itself would tilt them the
        // wrong way. Passes that need no normals skip the inverse.
        const glm::mat3 normals = with_normals ? glm::transpose(glm::inverse(glm::mat3(item.model))) : glm::mat3(1.0f);
        instances.push_back({item.model, normals, item.color});
    }
    // The buffer stays bound after this method, which point_instances_at() relies on in
    // draw_items().
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), instances.data(),
                 GL_STREAM_DRAW);
}

void Renderer::State::draw_items(const std::vector<DrawItem>& items) {
    if (items.empty()) return;
    upload_instances(items, true);
    GLuint bound_texture = 0;
    // Empty until the first run, so that run sets the shader flag even when it is flat. Starting
    // at 0 would match a flat run and leave the flag from an earlier pass in place.
    std::optional<GLuint> bound_normal_map;  // 0: flat
    int bound_lit = -1;
    // Neither -1 here nor the -1 for lighting can match a queued item, so the first run drawn sets
    // both uniforms.
    float bound_scale = -1.0f;
    for_each_run(items, [&](std::size_t first, std::size_t end) {
        const DrawItem& item = items[first];
        const GpuMesh* m = meshes.find(item.mesh);
        if (!m) return;  // released since it was queued
        if (const GLuint texture = texture_or_white(item.texture); texture != bound_texture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            bound_texture = texture;
        }
        const GpuTexture* normal_map = normal_map_or_flat(item.normal_map);
        if (const GLuint name = normal_map ? normal_map->id : 0; name != bound_normal_map) {
            bind_normal_map(normal_map);
            bound_normal_map = name;
        }
        if (const int lit = item.lit ? 1 : 0; lit != bound_lit) {
            glUniform1i(mesh.lit, lit);
            bound_lit = lit;
        }
        if (item.texture_scale != bound_scale) {
            glUniform1f(mesh.texture_scale, item.texture_scale);
            bound_scale = item.texture_scale;
        }
        // The vertex array must be bound before the instance attributes are moved, as they are
        // stored in it.
        glBindVertexArray(m->vertex_array);
        point_instances_at(first);
        const auto copies = static_cast<GLsizei>(end - first);
        glDrawElementsInstanced(GL_TRIANGLES, m->index_count, GL_UNSIGNED_INT, nullptr, copies);
        ++stats.draw_calls;
        // With 36 indices and 5 copies this adds 36 / 3 * 5 = 60 triangles.
        stats.triangles += m->index_count / 3 * copies;
    });
}

void Renderer::end_frame() {
    State& s = *state_;
    if (!s.in_frame) return;
    s.in_frame = false;
    // The shadow map goes first because the opaque and blended passes read it. The frame's own
    // framebuffer, viewport and program are set only afterwards.
    if (s.shadow.view) s.draw_shadow_map();
    s.bind_frame_buffer();
    s.set_viewport_and_scissor(s.viewport);
    // glClear leaves the depth buffer untouched while depth writes are masked off, so the mask has
    // to be on before the clear.
    glDepthMask(GL_TRUE);
    const Vec4 clear = s.camera.clear == CameraClear::sky ? Vec4(s.lighting.sky_horizon, 1.0f) : s.camera.clear_color;
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    switch (s.camera.clear) {
        case CameraClear::sky:
        case CameraClear::solid_color: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
        // Keeps the colour already in the frame, so this camera's meshes appear over it whatever
        // depths were there before.
        case CameraClear::depth_only: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::nothing: break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our triangles wind clockwise seen from the front
    glDisable(GL_BLEND);

    glUseProgram(s.mesh_program->id());
    const MeshUniforms& u = s.mesh;
    glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, &s.view_projection[0][0]);
    glUniform1i(u.texture, 0);
    glUniform1i(u.normal_map, static_cast<GLint>(kNormalMapUnit));
    glActiveTexture(GL_TEXTURE0);
    // The lighting stores the way sunlight travels, while the shader takes the way towards the
    // sun: straight down (0, -1, 0) becomes (0, 1, 0).
    set_vec3(u.to_sun, -normalized(s.lighting.sun_direction));
    set_vec3(u.sun_color, s.lighting.sun_color);
    set_vec3(u.ambient, s.lighting.ambient);
    set_vec3(u.camera_position, s.camera.position);
    glUniform1i(u.fog, s.lighting.fog ? 1 : 0);
    set_vec3(u.fog_color, s.lighting.fog_color);
    glUniform2f(u.fog_range, s.lighting.fog_start, s.lighting.fog_end);
    s.set_shadow_uniforms();

    group_front_to_back(s.opaque);
    s.draw_items(s.opaque);
    // The sky has to be there before the blended meshes, which mix with the colour already behind
    // them.
    if (s.camera.clear == CameraClear::sky) s.draw_sky();

    // Blending depends on order, so these items are sorted by distance alone, farthest first,
    // instead of being grouped by state. The price is shorter runs and more draw calls.
    std::sort(s.blended.begin(), s.blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    // Selects the mesh program again after the sky pass. Uniform values belong to the program, so
    // those set above still hold.
    glUseProgram(s.mesh_program->id());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended meshes are still tested against the opaque depth but write none, so a transparent
    // surface does not hide another one behind or crossing it.
    glDepthMask(GL_FALSE);
    s.draw_items(s.blended);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    s.resolve_frame();
}

void Renderer::finish() { glFinish(); }

Image Renderer::read_pixels(const Viewport& viewport) {
    // An empty or negative size gives an empty image before any buffer size is computed from it.
    if (viewport.width <= 0 || viewport.height <= 0) return {};
    state_->bind_target();
    Image image(viewport.width, viewport.height);
    std::vector<std::uint8_t> rows(image.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport.x, viewport.y, viewport.width, viewport.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL hands rows back from the bottom up.
    const std::size_t stride = static_cast<std::size_t>(viewport.width) * 4;
    // Copies the rows in reverse. With a height of 3, image row 0 takes OpenGL row 2, row 1 stays
    // in the middle and row 2 takes row 0.
    for (int y = 0; y < viewport.height; ++y) {
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>((viewport.height - 1 - y) * stride), stride,
                    image.pixels.begin() + static_cast<std::ptrdiff_t>(y * stride));
    }
    return image;
}

const FrameStats& Renderer::stats() const { return state_->stats; }
void Renderer::reset_stats() { state_->stats = {}; }

}  // namespace rl
