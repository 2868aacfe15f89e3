// Renderer: the sky behind everything, with the sun's disc and drifting cloud cover.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/renderer_state.h"

namespace rl {
namespace {

// Texels a side. The finest lattice below has 64 cells, which leaves four texels to blend across
// each cell.
constexpr int kCloudSize = 256;

/// Smooth noise on a lattice of `cells` a side that wraps at the picture's edge.
std::vector<float> wrapping_noise(int cells, std::mt19937& random) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<float> lattice(static_cast<std::size_t>(cells * cells));
    for (float& v : lattice) v = unit(random);
    // The modulo makes the picture tile: with 4 cells, texel 255 falls in cell 3 and its
    // right-hand neighbour, 4, reads column 0 again.
    const auto at = [&](int x, int y) { return lattice[static_cast<std::size_t>((y % cells) * cells + x % cells)]; };
    std::vector<float> out(kCloudSize * kCloudSize);
    for (int y = 0; y < kCloudSize; ++y) {
        const float fy = static_cast<float>(y * cells) / kCloudSize;
        const int y0 = static_cast<int>(fy);
        // Eases the blend so its slope is zero at lattice points, which hides the grid's creases:
        // a quarter of the way across weighs 0.156.
        const float ty = (fy - y0) * (fy - y0) * (3 - 2 * (fy - y0));
        for (int x = 0; x < kCloudSize; ++x) {
            const float fx = static_cast<float>(x * cells) / kCloudSize;
            const int x0 = static_cast<int>(fx);
            const float tx = (fx - x0) * (fx - x0) * (3 - 2 * (fx - x0));
            const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
            const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
            out[static_cast<std::size_t>(y * kCloudSize + x)] = top + (bottom - top) * ty;
        }
    }
    return out;
}

void set_vec3(GLint location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }

}  // namespace

GLuint make_cloud_texture() {
    std::mt19937 random(1944);  // the same sky every run
    std::vector<float> sum(kCloudSize * kCloudSize, 0.0f);
    float weight = 1.0f, total = 0.0f;
    // Five octaves from 4 to 64 cells, each twice as fine and half as strong. The weights add up
    // to 1.9375, and dividing by that total brings the sum back to 0..1.
    for (int cells = 4; cells <= 64; cells *= 2, weight *= 0.5f) {
        const std::vector<float> layer = wrapping_noise(cells, random);
        for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += layer[i] * weight;
        total += weight;
    }
    std::vector<std::uint8_t> pixels(sum.size());
    for (std::size_t i = 0; i < sum.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>(std::clamp(sum[i] / total, 0.0f, 1.0f) * 255.0f);
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are packed bytes, so this holds for a kCloudSize that is not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kCloudSize, kCloudSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The sky shader's coordinates run past 1 near the horizon, so both axes must repeat.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

void Renderer::State::draw_sky() const {
    const Quat r = glm::normalize(camera.rotation);
    const float tan_half = std::tan(glm::radians(std::clamp(camera.fov_degrees, 1.0f, 179.0f)) * 0.5f);
    // Columns scale a screen corner in -1..1 into a view ray. At 90 degrees and aspect 2, the
    // right edge is 2 right for 1 forward.
    const glm::mat3 basis(r * kRight * tan_half * viewport.aspect(), r * kUp * tan_half, r * kForward);
    glUseProgram(sky_program->id());
    glUniformMatrix3fv(sky_ray_basis, 1, GL_FALSE, &basis[0][0]);
    set_vec3(sky_top, lighting.sky_top);
    set_vec3(sky_horizon, lighting.sky_horizon);
    // The light's direction of travel, turned round to point at the sun.
    set_vec3(sky_to_sun, -normalized(lighting.sun_direction));
    set_vec3(sky_sun_color, lighting.sun_color);
    glUniform1i(sky_clouds, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cloud_texture);
    // The sky leaves no depth behind. Writes are still off on return, whereas culling is switched
    // back on.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The core profile needs a vertex array bound even though the shader builds its corners from
    // gl_VertexID alone.
    glBindVertexArray(empty_vertex_array);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
}

}  // namespace rl
