/*
 * Appends the triangles of an image to the caller's mesh: a nine-part stretched frame, or the
 * visible part of a bar or round timer. Positions become texture coordinates through a UvBox, so
 * the picture may be a part of a larger texture. add_filled hands a partly filled radial shape to
 * add_radial and makes at most one quad of anything else. fit_aspect adds nothing to a mesh; its
 * box has to be computed before the shape that is to use it.
 */
#include "platform/ui/image_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rl {
namespace {

constexpr float kPi = 3.14159265358979f;

Vertex2D vertex_at(const UiBox& box, const UvBox& uv, Vec2 p, Vec4 color) {
    // The floor on the size keeps a box of zero width or height from dividing by zero.
    const Vec2 t = (p - box.min) / glm::max(box.size, Vec2(1e-6f));
    return {p, uv.at(t), color};
}

/// Where a ray from the box's centre at `degrees` leaves the box.
Vec2 boundary_point(const UiBox& box, float degrees) {
    const float radians = degrees * kPi / 180.0f;
    const Vec2 d{std::cos(radians), std::sin(radians)};
    const Vec2 half = box.size * 0.5f;
    // tx and ty are the distances along d to the vertical and the horizontal sides, and the nearer
    // one is where the ray leaves. A nearly axis-parallel ray gets 1e30 for the sides it never
    // meets, so the other distance wins. In a 200 x 100 box at 45 degrees they are about 141 and
    // 71, which gives the centre plus (50, 50).
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return box.center() + d * std::min(tx, ty);
}

/// Splits 0..length at the points `stops` (positions from the low side, already scaled).
std::vector<float> cuts(float length, float low, float high) {
    float shrink = 1.0f;
    // With borders 30 and 10 on a length of 20, shrink is 0.5 and the cuts are 0, 15, 15, 20: the
    // middle is empty but the cuts never cross.
    if (low + high > length && low + high > 0.0f) shrink = length / (low + high);
    return {0.0f, low * shrink, length - high * shrink, length};
}

void add_radial(UiMesh& mesh, const UiBox& box, const UvBox& uv, int origin, float amount, bool clockwise,
                Vec4 color) {
    // The double remainder brings a negative origin into 0..3 as well: -1 becomes 3, which starts
    // at 180 degrees, the left side.
    const float start = -90.0f + 90.0f * static_cast<float>(((origin % 4) + 4) % 4);
    const float sweep = amount * 360.0f;
    const float sign = clockwise ? -1.0f : 1.0f;
    const float corner = std::atan2(box.size.y, box.size.x) * 180.0f / kPi;
    std::vector<float> steps{0.0f, sweep};
    // A corner inside the sweep must be a vertex of the fan, or the triangle spanning it would cut
    // the corner off.
    for (const float c : {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner}) {
        // The corner's angle becomes the distance travelled from start in the fill direction;
        // adding 720 keeps fmod's argument positive. For a square filled counter-clockwise from
        // the bottom, the corner at 315 gives 45, so a quarter fill has steps 0, 45, 90.
        const float t = std::fmod((c - start) * sign + 720.0f, 360.0f);
        if (t > 0.0f && t < sweep) steps.push_back(t);
    }
    std::sort(steps.begin(), steps.end());
    const Vertex2D centre = vertex_at(box, uv, box.center(), color);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        const Vec2 a = boundary_point(box, start + sign * steps[i]);
        const Vec2 b = boundary_point(box, start + sign * steps[i + 1]);
        mesh.add_triangle(centre, vertex_at(box, uv, a, color), vertex_at(box, uv, b, color));
    }
}

}  // namespace

UiBox fit_aspect(const UiBox& box, float aspect, Vec2 pivot) {
    if (aspect <= 0.0f || box.size.x <= 0.0f || box.size.y <= 0.0f) return box;
    UiBox fitted = box;
    // A relatively wider picture keeps the full width and loses height; otherwise the width
    // shrinks. Aspect 1 in a 200 x 100 box gives 100 x 100, moved right by 50 when pivot.x is 0.5.
    if (aspect > box.size.x / box.size.y) {
        fitted.size.y = box.size.x / aspect;
        fitted.min.y += (box.size.y - fitted.size.y) * pivot.y;
    } else {
        fitted.size.x = box.size.y * aspect;
        fitted.min.x += (box.size.x - fitted.size.x) * pivot.x;
    }
    return fitted;
}

void add_sliced(UiMesh& mesh, const UiBox& box, const UvBox& uv, Vec4 border, Vec2 sprite_size, Vec4 color) {
    const std::vector<float> xs = cuts(box.size.x, border.x, border.z);
    const std::vector<float> ys = cuts(box.size.y, border.y, border.w);
    const Vec2 uv_size = uv.max - uv.min;
    // The texture cuts use the full borders even when the screen cuts were shrunk, so corners are
    // squeezed, not cropped. Both parts of sprite_size must be non-zero.
    const std::vector<float> us{0.0f, border.x / sprite_size.x, 1.0f - border.z / sprite_size.x, 1.0f};
    const std::vector<float> vs{0.0f, border.y / sprite_size.y, 1.0f - border.w / sprite_size.y, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            const Vec2 p0 = box.min + Vec2(xs[col], ys[row]);
            const Vec2 p1 = box.min + Vec2(xs[col + 1], ys[row + 1]);
            const Vec2 t0 = uv.min + uv_size * Vec2(us[col], vs[row]);
            const Vec2 t1 = uv.min + uv_size * Vec2(us[col + 1], vs[row + 1]);
            mesh.add_quad(p0, p1, t0, t1, color);
        }
    }
}

void add_filled(UiMesh& mesh, const UiBox& box, const UvBox& uv, FillMethod method, int origin, float amount,
                bool clockwise, Vec4 color) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (amount >= 1.0f || method == FillMethod::radial360) {
        // A full radial fill needs no fan, as the plain quad covers the same box.
        if (amount >= 1.0f) {
            mesh.add_quad(box.min, box.max(), uv.min, uv.max, color);
        } else {
            add_radial(mesh, box, uv, origin, amount, clockwise, color);
        }
        return;
    }
    const int axis = method == FillMethod::horizontal ? 0 : 1;
    // t0 and t1 are fractions of the box used for both position and texture, so the picture is
    // uncovered instead of squeezed. Amount 0.3 from origin 1 shows 0.7..1; any other origin shows
    // 0..0.3.
    Vec2 t0{0.0f}, t1{1.0f};
    if (origin == 1) {
        t0[axis] = 1.0f - amount;
    } else {
        t1[axis] = amount;
    }
    mesh.add_quad(box.min + box.size * t0, box.min + box.size * t1, uv.at(t0), uv.at(t1), color);
}

}  // namespace rl
