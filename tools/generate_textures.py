#!/usr/bin/python3
"""Writes the village's surface textures under assets/textures/: plaster, brick, timber, roof
tiles, cobbles, dirt road, grass, field, bark, sandbags, metal, wood, stone and leaves.

Every picture tiles without a seam: all noise here lives on a lattice that wraps at the picture's
edge, and every pattern (brick rows, planks, tiles, stones) repeats a whole number of times across
it. The scene multiplies a tint over each texture, so one picture serves walls of several shades.

Where relief reads in sunlight (mortar joints, tile courses, cobbles, grain, bark, bags, rough
plaster, ruts and furrows), a tangent-space normal map NAME_normal.png sits beside NAME.png. It is taken from the
same height the colour pattern comes from, so bumps and colours line up, and its slopes wrap at
the edge like the colours do. Red: how far the normal leans towards the picture's right (u), green:
towards its top (v), blue: out of the surface.

Deterministic (fixed seeds). The outputs are committed; only someone changing the art runs this.
It needs PIL for /usr/bin/python3 (apt-get install python3-pil) and runs as
    /usr/bin/python3 tools/generate_textures.py [--out-dir assets/textures]
"""
import argparse
import math
import os
import random

from PIL import Image

SIZE = 256


# ---------------------------------------------------------------- tiling noise

def smooth(t):
    return t * t * (3 - 2 * t)


def value_noise(cells_x, cells_y, seed):
    """Smooth noise 0..1 on a cells_x by cells_y lattice that wraps at the picture's edge."""
    rng = random.Random(seed)
    lattice = [[rng.random() for _ in range(cells_x)] for _ in range(cells_y)]
    out = [0.0] * (SIZE * SIZE)
    for y in range(SIZE):
        fy = y * cells_y / SIZE
        y0 = int(fy)
        ty = smooth(fy - y0)
        row0, row1 = lattice[y0 % cells_y], lattice[(y0 + 1) % cells_y]
        for x in range(SIZE):
            fx = x * cells_x / SIZE
            x0 = int(fx)
            tx = smooth(fx - x0)
            x1 = (x0 + 1) % cells_x
            x0 %= cells_x
            top = row0[x0] + (row0[x1] - row0[x0]) * tx
            bottom = row1[x0] + (row1[x1] - row1[x0]) * tx
            out[y * SIZE + x] = top + (bottom - top) * ty
    return out


def fbm(cells, octaves, seed, stretch=(1, 1)):
    """Octaves of value noise, 0..1; `stretch` multiplies the lattice along x and y (grain)."""
    total = [0.0] * (SIZE * SIZE)
    weight, norm = 1.0, 0.0
    for o in range(octaves):
        c = cells * (2 ** o)
        layer = value_noise(min(SIZE, c * stretch[0]), min(SIZE, c * stretch[1]), seed + o)
        for i, v in enumerate(layer):
            total[i] += v * weight
        norm += weight
        weight *= 0.5
    return [v / norm for v in total]


def stable_hash(*keys):
    h = 2166136261
    for k in keys:
        h = ((h ^ (k & 0xFFFFFFFF)) * 16777619) & 0xFFFFFFFF
    return (h % 10007) / 10007.0


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def scale(c, s):
    return tuple(v * s for v in c)


def clamp_byte(v):
    return max(0, min(255, int(round(v * 255))))


def save(out_dir, name, pixel):
    """pixel(x, y) -> (r, g, b) in 0..1."""
    image = Image.new("RGB", (SIZE, SIZE))
    image.putdata([tuple(clamp_byte(c) for c in pixel(i % SIZE, i // SIZE)) for i in range(SIZE * SIZE)])
    image.save(os.path.join(out_dir, name + ".png"), optimize=True)


def save_normal(out_dir, name, height):
    """height(x, y) -> depth in pixels (higher is nearer the viewer); slopes by central
    differences that wrap, so the normal map tiles like the colours."""
    h = [height(i % SIZE, i // SIZE) for i in range(SIZE * SIZE)]
    def px(x, y):
        du = (h[y * SIZE + (x + 1) % SIZE] - h[y * SIZE + (x - 1) % SIZE]) * 0.5
        # Picture rows run downwards, v runs up the picture.
        dv = (h[((y - 1) % SIZE) * SIZE + x] - h[((y + 1) % SIZE) * SIZE + x]) * 0.5
        length = math.sqrt(du * du + dv * dv + 1.0)
        return (0.5 - 0.5 * du / length, 0.5 - 0.5 * dv / length, 0.5 + 0.5 / length)
    save(out_dir, name + "_normal", px)


def bevel(edge, start, width):
    """0 in a joint up to `start` pixels from it, rising smoothly to 1 over `width` more."""
    return smooth(max(0.0, min(1.0, (edge - start) / width)))


# ---------------------------------------------------------------- patterns

def running_bond(x, y, rows, per_row, mortar):
    """Brick-like courses: (row, column, distance to the joint in pixels) with every other row
    shifted half a unit."""
    h = SIZE // rows
    w = SIZE // per_row
    row = y // h
    shift = (w // 2) * (row % 2)
    col = ((x + shift) % SIZE) // w
    lx = (x + shift) % w
    ly = y % h
    edge = min(lx, w - 1 - lx, ly, h - 1 - ly)
    return row, col % per_row, edge, ly / h


def voronoi(points_per_side, seed):
    """Jittered cells that wrap: for each pixel (cell id, distance to the border between cells)."""
    rng = random.Random(seed)
    n = points_per_side
    cell = SIZE / n
    pts = {(i, j): ((i + 0.15 + 0.7 * rng.random()) * cell, (j + 0.15 + 0.7 * rng.random()) * cell)
           for i in range(n) for j in range(n)}
    ids = [0] * (SIZE * SIZE)
    border = [0.0] * (SIZE * SIZE)
    for y in range(SIZE):
        cj = int(y / cell)
        for x in range(SIZE):
            ci = int(x / cell)
            best = second = 1e9
            best_id = 0
            for di in (-1, 0, 1):
                for dj in (-1, 0, 1):
                    i, j = ci + di, cj + dj
                    px, py = pts[(i % n, j % n)]
                    px += (i - i % n) * cell
                    py += (j - j % n) * cell
                    d = math.hypot(x - px, y - py)
                    if d < best:
                        second, best, best_id = best, d, (i % n) * n + j % n
                    elif d < second:
                        second = d
            ids[y * SIZE + x] = best_id
            border[y * SIZE + x] = (second - best) * 0.5
    return ids, border


# ---------------------------------------------------------------- materials

def plaster(out):
    n = fbm(4, 5, 11)
    stain = fbm(2, 3, 12)
    base = (0.94, 0.91, 0.85)
    def px(x, y):
        i = y * SIZE + x
        s = 0.82 + 0.18 * n[i] - 0.12 * max(0.0, stain[i] - 0.6)
        return scale(base, s)
    save(out, "plaster", px)
    # Trowelled lime: broad waves with a fine grit over them.
    grit = fbm(32, 2, 13)
    save_normal(out, "plaster", lambda x, y: 6.0 * n[y * SIZE + x] + 1.2 * grit[y * SIZE + x])


def brick(out):
    n = fbm(8, 4, 21)
    def px(x, y):
        row, col, edge, _ = running_bond(x, y, 8, 4, 3)
        i = y * SIZE + x
        if edge < 3:
            return scale((0.78, 0.76, 0.70), 0.85 + 0.15 * n[i])
        tone = stable_hash(row, col, 1)
        c = lerp((0.66, 0.30, 0.20), (0.52, 0.24, 0.17), tone)
        return scale(c, 0.82 + 0.25 * n[i] - (0.06 if edge < 5 else 0.0))
    save(out, "brick", px)
    def height(x, y):
        _, _, edge, _ = running_bond(x, y, 8, 4, 3)
        # Bricks stand proud of the mortar with rounded arrises; both are a little rough.
        return 2.5 * bevel(edge, 2, 3) + 1.5 * n[y * SIZE + x]
    save_normal(out, "brick", height)


def planks(out, name, base, dark, vertical, count, seed):
    grain = fbm(4, 4, seed, (12, 1) if vertical else (1, 12))
    knots = fbm(3, 2, seed + 5)
    w = SIZE // count
    def px(x, y):
        i = y * SIZE + x
        across = x if vertical else y
        plank = across // w
        local = across % w
        if local < 2:
            return dark
        tone = 0.85 + 0.2 * stable_hash(plank, seed)
        g = 0.75 + 0.35 * grain[i] - 0.1 * max(0.0, knots[i] - 0.7) * 3
        return scale(base, tone * g)
    save(out, name, px)
    def height(x, y):
        local = (x if vertical else y) % w
        # Grooved grain along the boards, each board's edges eased into the gap between them.
        edge = min(local, w - 1 - local)
        return 2.0 * bevel(edge, 1, 3) + 1.6 * grain[y * SIZE + x]
    save_normal(out, name, height)


def roof_tiles(out):
    n = fbm(8, 3, 31)
    def px(x, y):
        row, col, edge, down = running_bond(x, y, 8, 8, 2)
        i = y * SIZE + x
        # Each course overlaps the one above: dark at its top, sunlit along its lower lip.
        shade = 0.62 + 0.45 * down
        if edge < 2:
            shade *= 0.55
        tone = lerp((0.66, 0.31, 0.21), (0.55, 0.27, 0.20), stable_hash(row, col, 3))
        return scale(tone, shade * (0.85 + 0.2 * n[i]))
    save(out, "roof_tiles", px)
    def height(x, y):
        _, _, edge, down = running_bond(x, y, 8, 8, 2)
        # Each course thickens down to its lip, where it drops onto the course below; the
        # sides of neighbouring tiles dip into the joint between them.
        lip = bevel(SIZE // 8 - 1 - y % (SIZE // 8), 0, 2)
        return 4.0 * down * lip * (0.4 + 0.6 * bevel(edge, 0, 2)) + 0.8 * n[y * SIZE + x]
    save_normal(out, "roof_tiles", height)


def cobbles(out):
    ids, border = voronoi(8, 41)
    n = fbm(8, 3, 42)
    def px(x, y):
        i = y * SIZE + x
        b = border[i]
        if b < 2.0:
            return scale((0.30, 0.28, 0.25), 0.8 + 0.3 * n[i])
        tone = lerp((0.62, 0.60, 0.56), (0.50, 0.47, 0.43), stable_hash(ids[i], 4))
        dome = min(1.0, b / 9.0)
        return scale(tone, (0.72 + 0.3 * dome) * (0.88 + 0.2 * n[i]))
    save(out, "cobbles", px)
    def height(x, y):
        i = y * SIZE + x
        # Rounded setts between sunken joints of sand.
        dome = min(1.0, max(0.0, border[i] - 1.0) / 10.0)
        return 5.0 * math.sqrt(dome * (2.0 - dome)) + 1.0 * n[i]
    save_normal(out, "cobbles", height)


def rut(x, y):
    """0..1, how deep a cart's wheel has worn the road here: two grooves running up the picture
    (along the road, which runs along the picture's v), wandering a little, a track's width apart."""
    depth = 0.0
    for centre in (0.31, 0.69):
        wander = 5.0 * math.sin(2 * math.pi * (y / SIZE + centre)) + 2.0 * math.sin(2 * math.pi * 3 * y / SIZE)
        across = abs(x - centre * SIZE - wander) / 16.0
        depth = max(depth, smooth(max(0.0, 1.0 - across)))
    return depth


def dirt_road(out):
    n = fbm(4, 5, 51)
    pebbles = fbm(32, 1, 52)
    def px(x, y):
        i = y * SIZE + x
        c = lerp((0.55, 0.45, 0.33), (0.44, 0.35, 0.25), n[i])
        # The wheels press the pebbles down and leave darker, packed earth in the ruts.
        r = rut(x, y)
        if pebbles[i] > 0.78 + 0.2 * r:
            c = lerp(c, (0.66, 0.62, 0.55), (pebbles[i] - 0.78) * 4)
        return scale(c, 1.0 - 0.08 * r)
    save(out, "dirt_road", px)
    def height(x, y):
        i = y * SIZE + x
        # Trodden earth in lumps, the pebbles pressed into it standing out of it, the ruts sunk in.
        return 7.0 * n[i] + 6.0 * max(0.0, pebbles[i] - 0.74) - 4.0 * rut(x, y)
    save_normal(out, "dirt_road", height)


def grass(out):
    patches = fbm(4, 3, 61)
    blades = fbm(32, 2, 62, (1, 3))
    def px(x, y):
        i = y * SIZE + x
        c = lerp((0.52, 0.62, 0.34), (0.40, 0.52, 0.26), patches[i])
        c = lerp(c, (0.62, 0.62, 0.38), max(0.0, patches[i] - 0.7) * 1.5)
        return scale(c, 0.8 + 0.35 * blades[i])
    save(out, "grass", px)


def field(out):
    n = fbm(4, 4, 71)
    stubble = fbm(32, 1, 72, (4, 1))
    def px(x, y):
        i = y * SIZE + x
        furrow = 0.5 + 0.5 * math.sin(2 * math.pi * y * 8 / SIZE)
        c = lerp((0.70, 0.62, 0.38), (0.52, 0.42, 0.26), furrow * 0.7 + 0.3 * n[i])
        return scale(c, 0.85 + 0.25 * stubble[i])
    save(out, "field", px)
    def height(x, y):
        # Ploughed ridges between the furrows, lumpy earth over them.
        return 5.0 * (0.5 - 0.5 * math.sin(2 * math.pi * y * 8 / SIZE)) + 3.0 * n[y * SIZE + x]
    save_normal(out, "field", height)


def bark(out):
    ridges = fbm(6, 4, 81, (8, 1))
    def px(x, y):
        i = y * SIZE + x
        r = ridges[i]
        groove = 0.55 if r < 0.38 else 1.0
        return scale((0.50, 0.40, 0.30), groove * (0.7 + 0.4 * r))
    save(out, "bark", px)
    def height(x, y):
        r = ridges[y * SIZE + x]
        # Deep fissures between the ridges of the bark.
        return 6.0 * r + 4.0 * smooth(max(0.0, min(1.0, (r - 0.3) / 0.16)))
    save_normal(out, "bark", height)


def sandbags(out):
    weave = fbm(64, 1, 91)
    n = fbm(4, 3, 92)
    def px(x, y):
        row, col, edge, down = running_bond(x, y, 4, 2, 3)
        i = y * SIZE + x
        h = SIZE // 4
        w = SIZE // 2
        # A stuffed bag bulges: lighter at its middle, dark where it meets its neighbours.
        lx = ((x + (w // 2) * (row % 2)) % w) / w
        bulge = math.sin(math.pi * lx) * math.sin(math.pi * down)
        c = lerp((0.72, 0.66, 0.50), (0.62, 0.56, 0.42), stable_hash(row, col, 9))
        shade = 0.45 + 0.6 * bulge ** 0.5
        return scale(c, shade * (0.85 + 0.15 * weave[i] + 0.1 * n[i]))
    save(out, "sandbags", px)
    def height(x, y):
        row, _, _, down = running_bond(x, y, 4, 2, 3)
        w = SIZE // 2
        lx = ((x + (w // 2) * (row % 2)) % w) / w
        # The same bulge as the shading, in coarse sacking.
        bulge = math.sin(math.pi * lx) * math.sin(math.pi * down)
        return 14.0 * bulge ** 0.5 + 0.8 * weave[y * SIZE + x]
    save_normal(out, "sandbags", height)


def metal(out):
    brushed = fbm(4, 3, 101, (1, 16))
    n = fbm(8, 3, 102)
    def px(x, y):
        i = y * SIZE + x
        return scale((0.52, 0.54, 0.58), 0.75 + 0.2 * brushed[i] + 0.1 * n[i])
    save(out, "metal", px)


def stone(out):
    n = fbm(8, 4, 111)
    def px(x, y):
        row, col, edge, _ = running_bond(x, y, 4, 2, 3)
        i = y * SIZE + x
        if edge < 3:
            return scale((0.55, 0.54, 0.50), 0.7 + 0.2 * n[i])
        tone = lerp((0.86, 0.85, 0.80), (0.72, 0.71, 0.68), stable_hash(row, col, 5))
        return scale(tone, 0.8 + 0.25 * n[i])
    save(out, "stone", px)
    def height(x, y):
        _, _, edge, _ = running_bond(x, y, 4, 2, 3)
        # Dressed blocks, their arrises knocked round, standing out of the joints.
        return 3.0 * bevel(edge, 2, 5) + 3.0 * n[y * SIZE + x]
    save_normal(out, "stone", height)


def leaves(out):
    clumps = fbm(8, 3, 121)
    fine = fbm(32, 2, 122)
    def px(x, y):
        i = y * SIZE + x
        light = clumps[i] * 0.7 + fine[i] * 0.3
        return lerp((0.55, 0.68, 0.42), (0.95, 1.0, 0.80), light) if light > 0.45 else scale((0.55, 0.68, 0.42), 0.5 + light)
    save(out, "leaves", px)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out-dir", default=os.path.join(os.path.dirname(__file__), "..", "assets", "textures"))
    args = parser.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    plaster(args.out_dir)
    brick(args.out_dir)
    planks(args.out_dir, "timber", (0.62, 0.46, 0.32), (0.18, 0.13, 0.09), True, 8, 131)
    planks(args.out_dir, "wood", (0.66, 0.48, 0.32), (0.25, 0.18, 0.12), False, 4, 141)
    roof_tiles(args.out_dir)
    cobbles(args.out_dir)
    dirt_road(args.out_dir)
    grass(args.out_dir)
    field(args.out_dir)
    bark(args.out_dir)
    sandbags(args.out_dir)
    metal(args.out_dir)
    stone(args.out_dir)
    leaves(args.out_dir)


if __name__ == "__main__":
    main()
