/*
 * Holds the GLSL text for each pass as vertex and fragment pairs, joined by the names and types of
 * their `v_` variables, so both halves must change together. Shadow casters go through the depth
 * pair, the copy pair carries kept depths into the frame's map, and the mesh fragment shader then
 * compares against that map. Attribute locations 4 to 11 must match the layout of InstanceData.
 * The depth copy, sky and edge-smoothing passes read no vertex attributes: vertex numbers 0, 1 and
 * 2 become the corners (-1,-1), (3,-1) and (-1,3), one triangle that covers the viewport.
 */
#pragma once
// Private to platform/render: the GLSL sources, GLSL 3.30 core.

namespace rl::shaders {

// The lengths of the model matrix's columns give the drawn size even when the copy is rotated. A
// unit box stretched to 8 by 3 metres, with a texture scale of 2, repeats the picture 4 times
// along and 1.5 times up its front. The 0.37 shift by world position keeps equal boxes from all
// starting at the same spot of the picture. A scale of zero or less falls back to the mesh's own
// uv. The normal is left unnormalised because the fragment shader has to normalise it after
// interpolation anyway.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
// One per drawn copy: its model matrix, the matrix of its normals and its colour.
layout(location = 4) in mat4 i_model;
layout(location = 8) in mat3 i_normal_matrix;
layout(location = 11) in vec4 i_color;
uniform mat4 u_view_projection;
uniform float u_texture_scale;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = i_normal_matrix * a_normal;
    v_color = a_color * i_color;
    if (u_texture_scale > 0.0) {
        // Box projection in the shape's own axes at its drawn size: each face takes the two
        // axes it spans, so a unit box stretched into a wall tiles its bricks at their size.
        vec3 stretch = vec3(length(i_model[0].xyz), length(i_model[1].xyz), length(i_model[2].xyz));
        vec3 p = a_position * stretch;
        vec3 n = abs(a_normal);
        vec2 face = n.x >= n.y && n.x >= n.z ? p.zy : (n.y >= n.z ? p.zx : p.xy);
        v_uv = (face + i_model[3].xz * 0.37) / u_texture_scale;
    } else {
        v_uv = a_uv;
    }
    gl_Position = u_view_projection * world;
}
)";

// Sunlight is gated by the mesh's own normal, so relief cannot light a face turned away from the
// sun, and the shadow look-up is skipped where no sun arrives. Near the map's rim shadows fade:
// with one tap of four lit at edge 0.925, the fade is half done and 0.25 becomes 0.625. Where uv
// does not change across the screen there is no direction to tilt along, so the plain normal is
// returned before the division. Fog with a range of 50 to 150 leaves half the colour at 100; the
// 1e-4 floor covers a range of zero width.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform sampler2D u_normal_map;
uniform bool u_normal_mapped;
uniform sampler2DShadow u_shadow_map;
uniform bool u_shadows;
uniform mat4 u_shadow_matrix;   // world to the shadow map's texture space, depth 0..1
uniform float u_shadow_texel;   // one texel of the map, in its texture space
uniform float u_shadow_offset;  // metres to lift a point off its surface before the look-up
uniform bool u_lit;
uniform vec3 u_to_sun;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec3 u_camera_position;
uniform bool u_fog;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
out vec4 o_color;
// 1 in full sun, 0 in shadow; four filtered taps soften the edge. Outside the map, and fading
// towards its rim, everything is sunlit.
float sunlight(vec3 normal) {
    vec4 s = u_shadow_matrix * vec4(v_world + normal * u_shadow_offset, 1.0);
    vec2 rim = abs(s.xy * 2.0 - 1.0);
    float edge = max(rim.x, rim.y);
    if (edge >= 1.0 || s.z >= 1.0) return 1.0;
    float t = u_shadow_texel * 0.7;
    float lit = texture(u_shadow_map, vec3(s.xy + vec2(-t, -t), s.z)) + texture(u_shadow_map, vec3(s.xy + vec2(t, -t), s.z)) +
                texture(u_shadow_map, vec3(s.xy + vec2(-t, t), s.z)) + texture(u_shadow_map, vec3(s.xy + vec2(t, t), s.z));
    return mix(lit * 0.25, 1.0, smoothstep(0.85, 1.0, edge));
}
// The surface's normal tilted by the normal map's texel. The directions in which u and v grow
// over the surface come from the screen-space change of position and uv (no tangents on the
// meshes); the sign keeps them right on mirrored faces and under any handedness of the view.
vec3 relief_normal(vec3 normal) {
    vec3 tilt = texture(u_normal_map, v_uv).xyz * 2.0 - 1.0;
    vec3 dp1 = dFdx(v_world), dp2 = dFdy(v_world);
    vec2 duv1 = dFdx(v_uv), duv2 = dFdy(v_uv);
    vec3 dp2perp = cross(dp2, normal), dp1perp = cross(normal, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    float size = max(dot(t, t), dot(b, b));
    if (size < 1e-20) return normal;
    float flip = dot(dp1, dp2perp) < 0.0 ? -1.0 : 1.0;
    return normalize(mat3(t * (flip * inversesqrt(size)), b * (flip * inversesqrt(size)), normal) * tilt);
}
void main() {
    vec4 color = v_color * texture(u_texture, v_uv);
    if (u_lit) {
        vec3 normal = normalize(v_normal);
        float facing = dot(normal, u_to_sun);
        float lambert = max(facing, 0.0);
        vec3 ambient = u_ambient;
        if (u_normal_mapped) {
            vec3 relief = relief_normal(normal);
            lambert = facing > 0.0 ? max(dot(relief, u_to_sun), 0.0) : 0.0;
            // More of the sky reaches what tilts up than what tilts down, so relief reads in shade.
            ambient *= 1.0 + 0.6 * (relief.y - normal.y);
        }
        if (u_shadows && lambert > 0.0) lambert *= sunlight(normal);
        color.rgb *= ambient + u_sun_color * lambert;
    }
    if (u_fog) {
        float d = distance(v_world, u_camera_position);
        float clear = clamp((u_fog_range.y - d) / max(u_fog_range.y - u_fog_range.x, 1e-4), 0.0, 1.0);
        color.rgb = mix(u_fog_color, color.rgb, clear);
    }
    o_color = color;
}
)";

// The sun's view for the shadow map: depth only.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 i_model;
uniform mat4 u_view_projection;
void main() {
    gl_Position = u_view_projection * (i_model * vec4(a_position, 1.0));
}
)";

// Empty because the rasteriser supplies the depth itself; the pass needs no colour output.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The kept shadow map's depths copied texel for texel into the frame's.
inline constexpr const char* kDepthCopyVertex = R"(#version 330 core
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Fetches by pixel number without filtering, so both maps must be the same size: the fragment at
// 10.5 reads texel 10. The depth written here replaces the triangle's own, and it is stored only
// if depth testing is on and lets it pass.
inline constexpr const char* kDepthCopyFragment = R"(#version 330 core
uniform sampler2D u_depth;
void main() {
    gl_FragDepth = texelFetch(u_depth, ivec2(gl_FragCoord.xy), 0).r;
}
)";

// A full-screen triangle at the far plane; each pixel shades by the height of its view direction.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat3 u_ray_basis;
out vec3 v_ray;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ray = u_ray_basis * vec3(corner, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Needs u_to_sun at unit length, since the disc is cut by cosine: full within about 1.4 degrees of
// the sun and gone by 1.7. Clouds are mixed in last, so they can hide up to 85% of the disc.
// Adding 0.08 to the height keeps the division finite, with uv reaching 1.5 from the centre at the
// horizon. A noise value of 0.65 gives half cover once d.y is 0.2 or more. Below the horizon the
// base stays the horizon colour, without clouds.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 v_ray;
uniform vec3 u_sky_top;
uniform vec3 u_sky_horizon;
uniform vec3 u_to_sun;
uniform vec3 u_sun_color;
uniform sampler2D u_clouds;
out vec4 o_color;
void main() {
    vec3 d = normalize(v_ray);
    float up = max(d.y, 0.0);
    vec3 sky = mix(u_sky_horizon, u_sky_top, pow(up, 0.6));
    // The sun: a bright disc with a glow around it.
    float toward = max(dot(d, u_to_sun), 0.0);
    sky += u_sun_color * (0.25 * pow(toward, 12.0) + 0.5 * pow(toward, 400.0));
    sky = mix(sky, vec3(1.0, 0.98, 0.92), smoothstep(0.99955, 0.9997, toward));
    // Clouds on a plane high above, thinning towards the horizon where they would crowd.
    if (d.y > 0.0) {
        vec2 uv = d.xz / (d.y + 0.08) * 0.12;
        float cover = smoothstep(0.52, 0.78, texture(u_clouds, uv).r) * smoothstep(0.0, 0.2, d.y);
        float shade = texture(u_clouds, uv * 2.0 + 0.3).r;
        vec3 cloud = mix(vec3(0.74, 0.76, 0.80), vec3(0.98, 0.97, 0.95), shade);
        sky = mix(sky, cloud, cover * 0.85);
    }
    o_color = vec4(sky, 1.0);
}
)";

// Edge smoothing over a finished frame (after Timothy Lottes' FXAA): where the local contrast is
// high, blend along the edge's direction.
inline constexpr const char* kFxaaVertex = R"(#version 330 core
uniform vec4 u_rect;  // the viewport within the frame's texture, 0..1
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = u_rect.xy + corner * u_rect.zw;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Pixels with little contrast pass through unchanged: with a brightest luma of 0.5, the spread
// must reach 0.06. Otherwise `dir` runs along the edge. Two bright corners above two dark ones
// give (-2, 0), which is scaled by 16 and clamped to -8 texels, so `a` samples 1.33 texels either
// side and `b` adds taps at 4. If the wider blend leaves the neighbourhood's luma range it has
// picked up something else, and `a` is used. The 1/128 floor keeps the division finite on black.
inline constexpr const char* kFxaaFragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_frame;
uniform vec2 u_texel;
out vec4 o_color;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
void main() {
    vec3 m = texture(u_frame, v_uv).rgb;
    float nw = dot(texture(u_frame, v_uv + vec2(-1.0, -1.0) * u_texel).rgb, kLuma);
    float ne = dot(texture(u_frame, v_uv + vec2(1.0, -1.0) * u_texel).rgb, kLuma);
    float sw = dot(texture(u_frame, v_uv + vec2(-1.0, 1.0) * u_texel).rgb, kLuma);
    float se = dot(texture(u_frame, v_uv + vec2(1.0, 1.0) * u_texel).rgb, kLuma);
    float lm = dot(m, kLuma);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.04, hi * 0.12)) {
        o_color = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * u_texel;
    vec3 a = 0.5 * (texture(u_frame, v_uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(u_frame, v_uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(u_frame, v_uv - dir * 0.5).rgb + texture(u_frame, v_uv + dir * 0.5).rgb);
    float lb = dot(b, kLuma);
    o_color = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

// Maps the viewport's origin (xy) to the lower left corner and its size (zw) to the full width and
// height. With a viewport of 100, 50, 800, 600, the point (500, 350) lands in the centre. The size
// must not be zero.
inline constexpr const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec4 u_viewport;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4((a_position - u_viewport.xy) / u_viewport.zw * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture multiplies the vertex colour, so a plain white texture leaves flat shapes in their
// own colour. Alpha is multiplied too and left to blending.
inline constexpr const char* kOverlayFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_texture, v_uv);
}
)";

}  // namespace rl::shaders
