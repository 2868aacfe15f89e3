#!/usr/bin/env python3
"""Writes assets/scenes/1.scene.json: the mission map (a village on rolling ground, built from
primitives), its start points, the player rig, the mission objects and the level tables.

Deterministic: the same seed gives the same file. Before writing, every level's distance window
is checked against every start point the player can be given; a level that could leave a wave
without a start point stops the generator with a message naming it.

    python3 tools/generate_mission.py [--out PATH] [--seed N]
"""
import argparse
import json
import math
import os
import random
import sys

import house_ads
import mission_interface
import rifles

SEED = 1944
HALF = 150.0          # the map spans -HALF..HALF on x and z, metres
SPACING = 2.5         # metres between the ground's height samples
MAX_TILT = 10.0       # degrees; steeper ground would be hard to walk and to read
LEVEL_COUNT = 520
MIN_START_POINTS = 40
STREAM_X = 62.0       # the stream runs north-south along this line
STREAM_WIDTH = 6.0
BRIDGE_Z = 10.0       # the cross street meets the bridge here

# Layers. Ground, buildings and cover sit on 0, soldiers on 10 and the player on 11, all inside
# the soldiers' sight mask (0, 10, 11, 13, 20) so their sight rays and shots stop at walls and
# reach the player. Layer 8 holds the player's first-person view objects, which the aiming rays
# (every layer but 8) skip.
LAYER_WORLD = 0
LAYER_VIEW = 8
LAYER_PLAYER = 11

VIEW_PATH = "FpsPlayer/CameraPivot/Main Camera"  # the main camera in the player rig

WALKABLE = 1
OBSTACLE = 2


class Surface:
    """A texture from tools/generate_textures.py, repeating every `metres`, under a tint."""

    def __init__(self, texture, metres, tint):
        self.texture = f"textures/{texture}.png"
        self.metres = metres
        self.tint = tint

    def __iter__(self):
        return iter(self.tint)


# Plain colours and textured surfaces, RGB 0..1 (a surface's tint multiplies its texture).
GROUND_TINT = (0.86, 0.88, 0.80)
SLOPE_TINT = (1.0, 0.86, 0.62)   # the grass browns where the hills rise
COBBLE = Surface("cobbles", 1.6, (1.0, 1.0, 1.0))
DIRT = Surface("dirt_road", 4.0, (1.0, 1.0, 1.0))
PLASTER = [Surface("plaster", 3.0, t) for t in ((1.0, 0.97, 0.90), (0.95, 0.90, 0.82), (1.0, 1.0, 0.97), (0.90, 0.82, 0.70))]
BRICK = Surface("brick", 1.4, (1.0, 1.0, 1.0))
ROOF = [Surface("roof_tiles", 2.0, t) for t in ((1.0, 1.0, 1.0), (0.86, 0.80, 0.78), (0.55, 0.55, 0.58))]
STONE = Surface("stone", 2.2, (0.92, 0.90, 0.86))
BARN = Surface("timber", 2.5, (1.0, 0.72, 0.60))
WOOD = Surface("wood", 1.5, (0.85, 0.80, 0.75))
DARK = (0.12, 0.11, 0.10)
WATER = (0.22, 0.36, 0.45)
SANDBAG = Surface("sandbags", 1.3, (1.0, 1.0, 1.0))
TRUNK = Surface("bark", 1.2, (0.90, 0.88, 0.85))
LEAVES = [Surface("leaves", 2.0, t) for t in ((0.36, 0.50, 0.28), (0.42, 0.55, 0.30), (0.32, 0.44, 0.25))]


class GenerationError(Exception):
    pass


# ---------------------------------------------------------------- maths

def rotation_matrix(pitch, yaw, roll):
    """Engine convention: q = yaw * pitch * roll, degrees, left-handed, +Z forward."""
    p, y, r = (math.radians(a) for a in (pitch, yaw, roll))
    rx = [[1, 0, 0], [0, math.cos(p), -math.sin(p)], [0, math.sin(p), math.cos(p)]]
    ry = [[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]]
    rz = [[math.cos(r), -math.sin(r), 0], [math.sin(r), math.cos(r), 0], [0, 0, 1]]
    return matmul(ry, matmul(rx, rz))


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def smoothstep(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def rnd(values, digits=3):
    return [round(float(v), digits) + 0.0 for v in values]


# ---------------------------------------------------------------- terrain

def flat_distance(x, z):
    """Metres from the flat ground of the village core, the stream valley and the streets."""
    core = max(0.0, math.hypot(x * 0.9, z) - 62.0)
    valley = max(0.0, abs(x - STREAM_X) - 9.0)
    main = math.hypot(max(0.0, abs(x) - 7.0), max(0.0, abs(z) - 88.0))
    cross = math.hypot(max(0.0, abs(z - BRIDGE_Z) - 7.0), max(0.0, x - (STREAM_X + 32.0), -95.0 - x))
    # A smooth minimum: a plain one leaves creases the flat tiles cannot follow.
    d = core
    for other in (valley, main, cross):
        d = smooth_min(d, other, 25.0)
    return max(0.0, d)


def smooth_min(a, b, k):
    h = max(k - abs(a - b), 0.0) / k
    return min(a, b) - h * h * k * 0.25


def terrain_height(x, z, scale=1.0):
    """Flat village core, stream valley and streets; hills rise away from them."""
    hills = 4.5 + 1.6 * math.sin(x / 33.0 + 0.7) + 1.3 * math.cos(z / 29.0 - 0.4) + 0.6 * math.sin((x + z) / 23.0)
    return scale * hills * smoothstep(0.0, 85.0, flat_distance(x, z))


class Terrain:
    """The ground as the game's Terrain component holds it: a table of heights every SPACING metres,
    two flat triangles a cell split along the diagonal that rises with x + z. The table is rounded
    as written to the scene, so the heights here are the ones the game walks on."""

    def __init__(self):
        self.count = int(round(2 * HALF / SPACING)) + 1
        self.heights = [round(terrain_height(-HALF + SPACING * c, -HALF + SPACING * r), 2) + 0.0
                        for r in range(self.count) for c in range(self.count)]

    def at(self, c, r):
        c = min(self.count - 1, max(0, c))
        r = min(self.count - 1, max(0, r))
        return self.heights[r * self.count + c]

    def height(self, x, z):
        gx = min(self.count - 1.0, max(0.0, (x + HALF) / SPACING))
        gz = min(self.count - 1.0, max(0.0, (z + HALF) / SPACING))
        c, r = min(int(gx), self.count - 2), min(int(gz), self.count - 2)
        u, v = gx - c, gz - r
        a, b, up, d = self.at(c, r), self.at(c + 1, r), self.at(c, r + 1), self.at(c + 1, r + 1)
        return a + u * (b - a) + v * (d - b) if u >= v else a + v * (up - a) + u * (d - up)

    def check(self):
        """Every triangle must be gentle enough to walk and to read; returns the steepest, degrees."""
        worst = 0.0
        for r in range(self.count - 1):
            for c in range(self.count - 1):
                a, b, up, d = self.at(c, r), self.at(c + 1, r), self.at(c, r + 1), self.at(c + 1, r + 1)
                for gx, gz in (((b - a), (d - b)), ((d - up), (up - a))):
                    tilt = math.degrees(math.atan(math.hypot(gx, gz) / SPACING))
                    if tilt > MAX_TILT:
                        x, z = -HALF + SPACING * c, -HALF + SPACING * r
                        raise GenerationError(f"ground at ({x}, {z}) tilts {tilt:.1f} deg, over {MAX_TILT}")
                    worst = max(worst, tilt)
        return worst

    def check_flat_box(self, name, position, size, max_climb):
        """A street box must meet the ground around it within what an agent can step."""
        top = position[1] + size[1] / 2
        worst = 0.0
        for sx in (-0.5, -0.25, 0.0, 0.25, 0.5):
            for sz in (-0.5, -0.25, 0.0, 0.25, 0.5):
                if abs(sx) < 0.5 and abs(sz) < 0.5:
                    continue  # only the rim, where feet step on and off
                x, z = position[0] + sx * size[0], position[2] + sz * size[2]
                worst = max(worst, abs(top - self.height(x, z)))
        if worst > max_climb * 0.8:  # a margin for the voxel rounding of the mesh build
            raise GenerationError(f"{name} meets the ground with a {worst:.2f} m step, over the agents' climb {max_climb}")
        return worst


# ---------------------------------------------------------------- scene objects

def obj(name, position=None, rotation=None, tag=None, layer=None, active=None, components=None, children=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = rnd(position)
    if rotation is not None and any(abs(a) > 1e-6 for a in rotation):
        o["rotation"] = rnd(rotation, 2)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def renderer(mesh, size, color):
    r = {"type": "MeshRenderer", "mesh": mesh, "size": rnd(size), "color": rnd(list(color) + [1.0])[:4]}
    if isinstance(color, Surface):
        r["texture"] = color.texture
        r["texture_scale"] = color.metres
    return r


def box_collider(size, role):
    c = {"type": "BoxCollider", "size": rnd(size)}
    if role:
        c["nav_role"] = role
    return c


def solid(name, position, size, color, rotation=None, role=OBSTACLE, mesh="box", children=None):
    """A primitive that is drawn and collides; obstacles also cut the navigation mesh."""
    return obj(name, position, rotation, components=[box_collider(size, role), renderer(mesh, size, color)],
               children=children)


def deco(name, position, size, color, mesh="box", rotation=None):
    return obj(name, position, rotation, components=[renderer(mesh, size, color)])


class Footprints:
    """Ground rectangles taken by obstacles, to keep start points, trees and houses apart."""

    def __init__(self):
        self.rects = []  # (cx, cz, half_x, half_z, yaw degrees)

    def add(self, cx, cz, sx, sz, yaw=0.0):
        self.rects.append((cx, cz, sx / 2, sz / 2, yaw))

    def clearance(self, x, z):
        best = float("inf")
        for cx, cz, hx, hz, yaw in self.rects:
            a = math.radians(yaw)
            dx, dz = x - cx, z - cz
            lx = dx * math.cos(a) - dz * math.sin(a)
            lz = dx * math.sin(a) + dz * math.cos(a)
            ox, oz = max(0.0, abs(lx) - hx), max(0.0, abs(lz) - hz)
            best = min(best, math.hypot(ox, oz))
        return best

    def free(self, x, z, margin):
        return self.clearance(x, z) >= margin


def in_stream(x, margin=0.0):
    return abs(x - STREAM_X) < STREAM_WIDTH / 2 + margin


def on_street(x, z, margin=0.0):
    return (abs(x) < 4 + margin and -90 < z < 90) or (abs(z - BRIDGE_Z) < 4 + margin and -95 < x < STREAM_X + 30)


# ---------------------------------------------------------------- the map

class MapBuilder:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.terrain = Terrain()
        self.prints = Footprints()

    def ground(self, max_climb):
        ground = obj("Terrain", components=[{
            "type": "Terrain", "size_x": 2 * HALF, "size_z": 2 * HALF, "spacing": SPACING,
            "heights": self.terrain.heights, "flat_color": rnd(list(GROUND_TINT) + [1.0]),
            "steep_color": rnd(list(SLOPE_TINT) + [1.0]), "texture": "textures/grass.png", "texture_scale": 3.0, "steep_from_degrees": 2.5, "steep_full_degrees": 7.0,
            "nav_role": WALKABLE}])
        streets = [
            ("Main Street", [0, -0.08, 0], [8, 0.3, 180]),
            ("Cross Street", [(-95 + STREAM_X - 9) / 2, -0.07, BRIDGE_Z], [STREAM_X - 9 + 95, 0.3, 8]),
            ("East Road", [(STREAM_X + 9 + STREAM_X + 30) / 2, -0.07, BRIDGE_Z], [21, 0.3, 8]),
            ("Church Square", [-20, -0.09, 40], [26, 0.3, 22]),
        ]
        step = max(self.terrain.check_flat_box(name, pos, size, max_climb) for name, pos, size in streets)
        # The village's own streets are cobbled; the roads out to the fields are dirt.
        boxes = [solid(name, pos, size, DIRT if "Road" in name or "Cross" in name else COBBLE, role=WALKABLE)
                 for name, pos, size in streets]
        return obj("Ground", components=[], children=[ground] + boxes), step

    def stream_and_bridge(self):
        # The water is an obstacle a little higher than an agent can step, so the bridge is the
        # way across; it is low enough for the soldiers' sight to pass over it.
        half_gap = 2.5
        north = (HALF - (BRIDGE_Z + half_gap))
        south = (BRIDGE_Z - half_gap) + HALF
        parts = [
            solid("Water North", [STREAM_X, 0.2, BRIDGE_Z + half_gap + north / 2], [STREAM_WIDTH, 0.6, north], WATER),
            solid("Water South", [STREAM_X, 0.2, -HALF + south / 2], [STREAM_WIDTH, 0.6, south], WATER),
            deco("Water Under Bridge", [STREAM_X, 0.15, BRIDGE_Z], [STREAM_WIDTH, 0.5, 2 * half_gap], WATER),
        ]
        self.prints.add(STREAM_X, 0, STREAM_WIDTH, 2 * HALF)
        deck_len, deck_top, ramp_len = 10.0, 0.8, 6.5
        deck = [STREAM_X, deck_top - 0.15, BRIDGE_Z]
        bridge = [solid("Deck", deck, [deck_len, 0.3, 5.0], STONE, role=WALKABLE)]
        slope = math.degrees(math.atan(deck_top / ramp_len))
        for side in (-1, 1):
            mid = STREAM_X + side * (deck_len / 2 + ramp_len / 2 - 0.2)
            m = rotation_matrix(0, 0, -side * slope)
            up = apply(m, [0, 1, 0])
            top_mid = deck_top / 2
            pos = [mid - 0.15 * up[0], top_mid - 0.15 * up[1], BRIDGE_Z]
            bridge.append(solid("Ramp West" if side < 0 else "Ramp East", pos, [ramp_len + 0.4, 0.3, 5.0], STONE,
                                [0, 0, -side * slope], role=WALKABLE))
        for side in (-1, 1):
            bridge.append(solid("Parapet North" if side > 0 else "Parapet South",
                                [STREAM_X, deck_top + 0.45, BRIDGE_Z + side * 2.7], [deck_len, 0.9, 0.4], STONE))
        return obj("Stream", children=parts + [obj("Bridge", children=bridge)])

    def gable_roof(self, width, depth, height, colour, pitch_deg=32.0):
        """Two slanted slabs over a box of this size, in the box's local frame."""
        a = math.radians(pitch_deg)
        slab = (width / 2) / math.cos(a) + 0.4
        rise = (width / 4) * math.tan(a)
        slabs = []
        for side in (-1, 1):
            slabs.append(obj("Roof Left" if side < 0 else "Roof Right",
                             [side * width / 4, height / 2 + rise + 0.1, 0], [0, 0, -side * pitch_deg],
                             components=[box_collider([slab, 0.25, depth + 0.8], OBSTACLE),
                                         renderer("box", [slab, 0.25, depth + 0.8], colour)]))
        return slabs

    def gable(self, width, depth, height, wall, pitch_deg):
        """The attic under the roof, of the wall's material, closing the triangles at both ends; its
        slopes lie inside the roof slabs. It stops bullets but is too high to matter to the agents."""
        ridge = (width / 2) * math.tan(math.radians(pitch_deg))
        hx, hy, hz = width / 2, ridge / 2, depth / 2
        corners = [[-hx, -hy, -hz], [hx, -hy, -hz], [0, hy, -hz], [-hx, -hy, hz], [hx, -hy, hz], [0, hy, hz]]
        triangles = [0, 2, 1, 3, 4, 5, 0, 1, 4, 0, 4, 3, 0, 3, 5, 0, 5, 2, 1, 2, 5, 1, 5, 4]
        return obj("Gable", [0, height / 2 + ridge / 2, 0], components=[
            {"type": "MeshCollider", "vertices": [rnd(c) for c in corners], "indices": triangles},
            renderer("wedge", [width, ridge, depth], wall)])

    def house(self, name, x, z, yaw, width, depth, height, wall, roof, barn=False):
        g = min(self.terrain.height(x + dx, z + dz) for dx in (-width / 2, width / 2) for dz in (-depth / 2, depth / 2))
        sink = 0.6 + max(self.terrain.height(x, z) - g, 0.0)
        total = height + sink
        centre_y = g + height - total / 2
        pitch = 28.0 if barn else 35.0
        kids = self.gable_roof(width, depth, total, roof, pitch) + [self.gable(width, depth, total, wall, pitch)]
        door = [1.4, 2.2, 0.1] if not barn else [3.5, 4.0, 0.1]
        kids.append(deco("Door", [0, -total / 2 + sink + door[1] / 2, -depth / 2 - 0.05], door, DARK if not barn else WOOD))
        if not barn:
            for wx in (-width / 3.2, width / 3.2):
                kids.append(deco("Window", [wx, total / 2 - 1.6, -depth / 2 - 0.05], [1.0, 1.1, 0.1], DARK))
            kids.append(solid("Chimney", [width / 4, total / 2 + 2.2, depth / 4], [0.7, 2.0, 0.7], STONE))
        self.prints.add(x, z, width, depth, yaw)
        return solid(name, [x, centre_y, z], [width, total, depth], wall, [0, yaw, 0], children=kids)

    def church(self):
        x, z = -22.0, 58.0
        nave = self.house("Church", x, z, 0.0, 12.0, 26.0, 10.0, STONE, ROOF[2])
        nave["children"] = [c for c in nave["children"] if c["name"] not in ("Chimney", "Window")]
        tower_z = z - 13.0 - 3.0
        self.prints.add(x, tower_z, 6.5, 6.5)
        tower = solid("Church Tower", [x, 11.0 - 0.6, tower_z], [6.0, 23.0, 6.0], STONE, children=[
            solid("Spire", [0, 14.0, 0], [3.0, 5.0, 3.0], ROOF[2], [0, 45, 0]),
            deco("Cross Upright", [0, 17.6, 0], [0.25, 2.2, 0.25], DARK),
            deco("Cross Arm", [0, 17.9, 0], [1.2, 0.25, 0.25], DARK),
            deco("Belfry", [0, 8.0, -3.05], [1.6, 2.4, 0.1], DARK),
        ])
        return [nave, tower]

    def village(self):
        church = self.church()  # first, so the houses keep clear of it
        houses = []
        plots = []
        # Houses face the main street and the cross street, with gaps for alleys.
        for side in (-1, 1):
            for k, zc in enumerate((-85, -68, -52, -30, -14, 30, 78, 94)):
                plots.append((side * 13.5, zc + self.rng.uniform(-2, 2), 90.0 * side))
        for xc in (-80, -62, -44, 22, 38):
            for side in (-1, 1):
                if xc in (-44,) and side > 0:
                    continue
                plots.append((xc + self.rng.uniform(-2, 2), BRIDGE_Z + side * 13.0, 0.0 if side > 0 else 180.0))
        self.rng.shuffle(plots)
        for n, (x, z, yaw) in enumerate(plots[:22]):
            w, d, h = self.rng.uniform(7, 10), self.rng.uniform(8, 11), self.rng.uniform(5, 7.5)
            if not self.prints.free(x, z, 1.0 + max(w, d) / 2):
                continue
            wall = self.rng.choice(PLASTER)
            if n % 3 == 2:
                wall = BRICK  # every third house is brick; the draw above keeps the layout as it was
            houses.append(self.house(f"House {n + 1}", x, z, yaw, w, d, h, wall, self.rng.choice(ROOF)))
        barns = []
        for n, (x, z, yaw) in enumerate(((-70, -60, 20.0), (95, -55, -10.0), (-95, 85, 75.0), (100, 70, 5.0))):
            barns.append(self.house(f"Barn {n + 1}", x, z, yaw, 12.0, 18.0, 7.0, BARN, ROOF[1], barn=True))
        return obj("Village", children=church + houses + [obj("Barns", children=barns)])

    def walls(self):
        segments = []
        runs = [((-120, -20), (-60, -20)), ((-120, -20), (-120, 60)), ((85, -100), (130, -100)),
                ((85, -100), (85, -20)), ((-60, 110), (20, 110)), ((90, 40), (130, 40)), ((-40, -110), (30, -110))]
        for (x0, z0), (x1, z1) in runs:
            length = math.hypot(x1 - x0, z1 - z0)
            pieces = max(1, int(length // 10))
            yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
            for p in range(pieces):
                if self.rng.random() < 0.2:
                    continue  # gaps to walk through
                t = (p + 0.5) / pieces
                x, z = x0 + (x1 - x0) * t, z0 + (z1 - z0) * t
                seg = length / pieces - 0.4
                ends = [self.terrain.height(x + (x1 - x0) / pieces * s / 2, z + (z1 - z0) / pieces * s / 2) for s in (-1, 1)]
                low, high = min(ends), max(ends)
                total = 1.1 + (high - low) + 0.5
                if in_stream(x, 2) or on_street(x, z, 1):
                    continue
                self.prints.add(x, z, 0.6, seg, yaw)
                segments.append(solid(f"Wall {len(segments) + 1}", [x, high + 1.1 - total / 2, z], [0.6, total, seg],
                                      STONE, [0, yaw, 0]))
        return obj("Walls", children=segments)

    def sandbags(self):
        rows = []
        posts = [(0, -100, 0), (0, 100, 180), (-95, BRIDGE_Z, 90), (STREAM_X - 10, BRIDGE_Z - 6, -90),
                 (STREAM_X + 12, BRIDGE_Z + 6, 90), (-30, 20, 30), (30, -40, -20), (-110, -90, 45),
                 (115, -120, -45), (120, 115, -135), (-120, 120, 135), (40, 125, 180)]
        for n, (x, z, yaw) in enumerate(posts):
            a = math.radians(yaw)
            for k in (-1, 0, 1):
                px = x + math.cos(a) * 3.1 * k
                pz = z - math.sin(a) * 3.1 * k
                if on_street(px, pz, 0.5):
                    continue
                g = self.terrain.height(px, pz)
                self.prints.add(px, pz, 3.0, 0.9, yaw)
                rows.append(solid(f"Sandbags {n + 1}.{k + 2}", [px, g + 0.4 - 0.25, pz], [3.0, 1.3, 0.9], SANDBAG,
                                  [0, yaw, 0]))
        return obj("Sandbags", children=rows)

    def trees(self, keep_clear):
        trees = []
        clusters = [(-110, -120, 25, 14), (120, -20, 22, 12), (-125, 20, 18, 10), (100, 125, 25, 14),
                    (-40, 125, 20, 10), (30, -125, 20, 10), (-60, -100, 14, 8), (15, 60, 10, 5), (125, -125, 15, 8)]
        for cx, cz, radius, count in clusters:
            for _ in range(count * 4):
                if sum(1 for t in trees if t[2] == (cx, cz)) >= count:
                    break
                x = cx + self.rng.uniform(-radius, radius)
                z = cz + self.rng.uniform(-radius, radius)
                if abs(x) > HALF - 4 or abs(z) > HALF - 4 or in_stream(x, 3) or on_street(x, z, 3):
                    continue
                if not self.prints.free(x, z, 3.0) or any(math.hypot(x - kx, z - kz) < 5.0 for kx, kz in keep_clear):
                    continue
                if any(math.hypot(x - tx, z - tz) < 4.5 for tx, tz, _ in trees):
                    continue
                trees.append((x, z, (cx, cz)))
        made = []
        for n, (x, z, _) in enumerate(trees):
            h = self.rng.uniform(3.5, 5.0)
            crown = self.rng.uniform(3.5, 5.5)
            g = self.terrain.height(x, z)
            self.prints.add(x, z, 0.6, 0.6)
            crown_obj = obj("Crown", [0, h / 2 + crown * 0.35, 0],
                            components=[{"type": "SphereCollider", "radius": round(crown * 0.45, 3)},
                                        renderer("sphere", [crown, crown, crown], self.rng.choice(LEAVES))])
            made.append(obj(f"Tree {n + 1}", [x, g + h / 2 - 0.3, z],
                            components=[box_collider([0.5, h, 0.5], OBSTACLE), renderer("cylinder", [0.45, h, 0.45], TRUNK)],
                            children=[crown_obj]))
        return obj("Trees", children=made)

    def start_points(self):
        """Start points over streets, fields and hill tops, clear of every obstacle."""
        wanted = [
            (0, -60), (0, -20), (0, 0), (0, 45), (0, 80), (-30, BRIDGE_Z), (-70, BRIDGE_Z + 1), (30, BRIDGE_Z - 1),
            (STREAM_X - 14, BRIDGE_Z), (STREAM_X + 16, BRIDGE_Z), (-20, 32), (-8, 58),
        ]
        for gx in range(-130, 131, 37):
            for gz in range(-130, 131, 37):
                wanted.append((gx + self.rng.uniform(-6, 6), gz + self.rng.uniform(-6, 6)))
        chosen = []
        for x, z in wanted:
            for attempt in range(12):
                px = x + (self.rng.uniform(-5, 5) if attempt else 0)
                pz = z + (self.rng.uniform(-5, 5) if attempt else 0)
                if abs(px) > HALF - 5 or abs(pz) > HALF - 5 or in_stream(px, 3):
                    continue
                if self.prints.free(px, pz, 2.5) and all(math.hypot(px - cx, pz - cz) > 8 for cx, cz in chosen):
                    chosen.append((px, pz))
                    break
        if len(chosen) < MIN_START_POINTS:
            raise GenerationError(f"only {len(chosen)} start points found clear of obstacles, {MIN_START_POINTS} needed")
        return [(x, self.ground_top(x, z), z) for x, z in chosen]

    def ground_top(self, x, z):
        """The highest walkable surface under (x, z): streets and the bridge lie above the tiles."""
        y = self.terrain.height(x, z)
        if on_street(x, z):
            y = max(y, 0.07)
        return y


# ---------------------------------------------------------------- levels

def level_tables(rng):
    """Waves and soldiers per level, rising with the level; index 0 is no level."""
    levels = [{"NumOfWaves": []}]
    mins, maxs = [0.0], [0.0]
    for level in range(1, LEVEL_COUNT + 1):
        f = (level - 1) / (LEVEL_COUNT - 1)
        if level == 1:
            waves = [1]
        else:
            wave_count = min(6, 1 + int(5 * min(1.0, ((level - 1) / 180.0) ** 0.6) + 0.5))
            top = min(10, 1 + int(9 * min(1.0, ((level - 1) / 300.0) ** 0.7) + 0.5))
            waves = [rng.randint(max(1, top - 2), top) for _ in range(wave_count - 1)] + [top]
        levels.append({"NumOfWaves": [{"NumOfEnemiesInWave": n} for n in waves]})
        # A sniper's range grows with the level; every tenth level is open country (no upper bound).
        lo = 15.0 + 35.0 * min(1.0, f * 2.5) + rng.uniform(-3.0, 3.0)
        hi = lo + 45.0 + 70.0 * min(1.0, f * 2.0) + rng.uniform(-5.0, 5.0)
        if level % 10 == 0:
            hi = 0.0
        mins.append(round(lo, 1))
        maxs.append(round(hi, 1))
    return levels, mins, maxs


def check_windows(levels, mins, maxs, points, centres):
    """Every wave of every level must find a start point inside its window around every centre
    the player can stand at (a start point, or where a later wave finds the player)."""
    fewest = None
    for level in range(1, len(levels)):
        lo, hi = mins[level], maxs[level]
        for wave in range(len(levels[level]["NumOfWaves"])):
            for centre_name, c in centres:
                count = sum(1 for p in points if lo <= math.dist(p, c) and (hi == 0 or math.dist(p, c) <= hi))
                if count == 0:
                    raise GenerationError(f"level {level}, wave {wave + 1}: no start point lies {lo}..{hi or 'any'} m "
                                          f"from {centre_name}; widen the window or add start points")
                fewest = count if fewest is None else min(fewest, count)
    return fewest


# ---------------------------------------------------------------- mission objects

def start_panel():
    """The panel the mission waits behind, frozen, until its start button lets play begin."""
    ui = mission_interface.ui
    start = ui.button("StartButton", [ui.call("GameUI", "start_the_game")], "START", size=(420, 96), pos=(0, -160),
                      icon="icon_play-button", font_size=40)
    return obj("StartPanel", active=False, components=[ui.fill(), {"type": "level_Start_analytics"}], children=[start])


def canvas():
    # The touch controls stand in for these; the pause button is the canvas's own.
    controls = ["FireButton", "JoyStick", "ZoomButton", "CrouchButton"]
    children = ([start_panel()]
                + [obj(c) for c in controls] + [mission_interface.weapon_switch_button(), mission_interface.tutorial()]
                + mission_interface.panels())
    return obj("Canvas", tag="HudCanvas",
               components=[{"type": "Canvas", "reference_resolution": [1280, 800], "match_width_or_height": 0.5}]
               + mission_interface.hud_components(),
               children=house_ads.mission("Canvas", children))


def touch_controls():
    """On-screen controls for touch screens, on a canvas of their own below the mission's; the game
    shows them when started with --touch."""
    faint = [1, 1, 1, 0.3]
    # control, label, anchor, position (canvas units from the anchor, lower left corner), size.
    # Two columns at the right under the zoom dial and its zoom level, and a bottom row that ends
    # short of the clip display in the middle even on a 4:3 screen.
    buttons = [("fire", "FIRE", [1, 0], [-170, 144], [140, 128]), ("aim", "AIM", [1, 0], [-170, 288], [140, 96]),
               ("zoom_in", "+", [1, 0], [-300, 288], [110, 80]), ("zoom_out", "-", [1, 0], [-300, 192], [110, 80]),
               ("crouch", "CROUCH", [1, 0], [-300, 48], [110, 80]), ("jump", "JUMP", [1, 0], [-170, 48], [140, 80]),
               ("reload", "RELOAD", [1, 0], [-430, 48], [120, 80]), ("next_weapon", "WEAPON", [1, 1], [-170, -112], [140, 72])]
    # The stick fits between the house banner under it and the walk-speed slider above it.
    stick = obj("Joystick", components=[
        {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0.5, 0.5], "anchored_position": [190, 177],
         "size_delta": [140, 140]},
        {"type": "Image", "sprite": "round", "color": faint, "raycast_target": False},
        {"type": "TouchJoystick", "knob": "TouchControls/Joystick/Knob"}], children=[
        obj("Knob", components=[{"type": "UiRect", "size_delta": [58, 58]},
                                {"type": "Image", "sprite": "round", "color": [1, 1, 1, 0.55], "raycast_target": False}])])
    parts = [stick, obj("Look Area", components=[{"type": "TouchLookArea", "position": [0.3, 0.0], "size": [0.7, 1.0]}])]
    for control, label, anchor, position, size in buttons:
        parts.append(obj(label.title() + " Button", components=[
            {"type": "UiRect", "anchor_min": anchor, "anchor_max": anchor, "pivot": [0, 0], "anchored_position": position,
             "size_delta": size},
            {"type": "Image", "sprite": "button", "image_type": "sliced", "color": faint, "raycast_target": False},
            {"type": "TouchButton", "control": control, "label": label}], children=[
            obj("Label", components=[
                {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
                {"type": "Text", "text": label, "font": "bold", "font_size": 22, "alignment": "middle_center",
                 "color": [1, 1, 1, 0.9], "raycast_target": False}])]))
    return obj("TouchControls", active=False, components=[{"type": "Canvas", "sorting_order": -10}], children=parts)


def held_part(name, mesh, position, size, color, rotation=None):
    """A piece of what the player holds, in camera space."""
    held = renderer(mesh, size, color)
    held["cast_shadows"] = False  # the view model floats at the camera; its shadow would too
    return obj(name, position, rotation=rotation, layer=LAYER_VIEW, components=[held])


def held_model(rifle):
    """A rifle of tools/rifles.py and the hands holding it, moved from the rifle's own frame to
    where the receiver sits in the view."""
    at = lambda position: [a + b for a, b in zip(RIFLE_GRIP, position)]
    parts = [held_part(name, mesh, at(position), size, Surface(texture, 0.4 if texture == "metal" else 0.5, tint), rotation)
             for name, mesh, position, size, (texture, tint), rotation in rifle.parts()]
    return parts + [held_part(name, mesh, at(position), size, colour, rotation)
                    for name, mesh, position, size, colour, rotation in rifles.hands(rifles.held_forend(rifle))]


RIFLE_PATH = f"{VIEW_PATH}/Gun/Rifle"
RIFLE_GRIP = [0.2, -0.2, 0.55]  # where the receiver sits in the view, camera space

# The rack's other two weapons, a short carbine and a long scoped rifle, in the same build as the
# player's rifles.
CARBINE = rifles.Rifle(0, "CARBINE", 0, (rifles.WALNUT, 0.34, 0.03), rifles.BLUED, (0.4, 0.024), None, False,
                       clip=None, damage=None, zoom=None)
SCOPED = rifles.Rifle(0, "SCOPED", 0, (rifles.WALNUT, 0.38, 0.03), rifles.BLUED, (0.55, 0.024), (0.26, 0.034, 0.046),
                      False, clip=None, damage=None, zoom=None)


def rifle_models():
    """The player's rifles, one model each under the rifle weapon; the rifle chosen on the weapon
    screens shows (rifle 1 until the mission has read the choice)."""
    return [obj(f"Model{rifle.number}", layer=LAYER_VIEW, active=rifle.number == 1, children=held_model(rifle))
            for rifle in rifles.RIFLES]


def selected_rifle():
    """Reads the chosen rifle and its upgrade levels and builds the rifle weapon from them."""
    table = [{"model": None}] + [
        {"model": f"{RIFLE_PATH}/Model{r.number}", "clip_size": r.clip[0], "damage": r.damage[3], "zoom_fov": r.zoom[3]}
        for r in rifles.RIFLES]
    return obj("SelectedRifle", components=[{"type": "SelectedRifle", "rifle": RIFLE_PATH, "scope": "Player",
                                             "rifles": table}])


def player_rig(start):
    """The player's body (its capsule on its own layer) and the first-person view that follows it."""
    # The player's own shot: heard flat, at the effects volume and silent when effects are off.
    shot = [{"type": "AudioSource", "clip": "audio/fx/rifle_shot.ogg"}, {"type": "music_sound_on_off"}]
    weapons = [obj("Rifle", layer=LAYER_VIEW, children=rifle_models(), components=[
        {"type": "WeaponUnit", "weapon_number": 0, "owned": True, "damage": 60}] + shot)]
    weapons += [obj(name, layer=LAYER_VIEW, components=[c] + shot, children=held_model(model)) for name, c, model in (
        ("Carbine", {"type": "WeaponUnit", "weapon_number": 1}, CARBINE),
        ("Scoped", {"type": "WeaponUnit", "weapon_number": 2}, SCOPED))]
    gun = obj("Gun", tag="gun", layer=LAYER_VIEW, components=[{"type": "WeaponRack"}, {"type": "WeaponSway"}],
              children=weapons)
    camera = obj("Main Camera", tag="MainCamera", layer=LAYER_VIEW, components=[
        {"type": "Camera", "field_of_view": 60, "near_clip": 0.1, "far_clip": 1500, "clear_color": [0.62, 0.68, 0.74, 1]},
        {"type": "AudioListener"},
        {"type": "AudioSource"},
        effect_player(),
        {"type": "music_sound_on_off"},
        # Third person looks over the player's right shoulder from head height, and the ground
        # and the houses (the world's layer) hold the camera back rather than letting it sink in.
        {"type": "CameraControl", "playerObj": "Player", "weaponObj": f"{VIEW_PATH}/Gun",
         "offset": [0.45, 1.5], "clipMask": 1 << LAYER_WORLD}], children=[gun])
    # The camera's parent is the pivot the look turns and the view bob animates; the first-person
    # object above them is what the mission starter shows at the start button.
    pivot = obj("CameraPivot", [start[0], start[1] + 1.6, start[2]], layer=LAYER_VIEW,
                components=[{"type": "LookInput"}, {"type": "ViewAnimator"}], children=[camera])
    fps = obj("FpsPlayer", layer=LAYER_VIEW, children=[pivot])
    # The mover's casts skip the view (8) and the player's own capsule (11). The lean object is
    # the leaning head the soldiers aim at.
    lean = obj("Lean", [0, 1.6, 0], layer=LAYER_PLAYER)
    body = obj("Player", start, tag="Player", layer=LAYER_PLAYER, components=[
        {"type": "ControlState"},
        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "PlayerMover", "collision_mask": -2305, "lean_object": "Player/Lean"},
        {"type": "PlayerVitals", "mission_manager": "GameUI"},
        {"type": "HurtVignette"},
        {"type": "ScopeAim"},
        {"type": "DesktopControls"},
        {"type": "MakeCrossHairRed", "_CrossHairImage": "Canvas/InGamePanel/Crosshair"}], children=[lean])
    return [body, fps, selected_rifle()]


def voice(stem):
    return f"audio/voice/{stem}.ogg"


def fx(stem):
    return f"audio/fx/{stem}.ogg"


def effect_player():
    """The button and event effects, on the main camera's object."""
    return {"type": "play_fx", "click": fx("click"), "back_btn": fx("back"), "buy_btn": fx("buy"),
            "upgrade_btn": fx("upgrade"), "weapon_equip_btn": fx("equip"), "medic_sound": fx("medic"),
            "request_air_strike": voice("request_air_support"), "open_fire": voice("open_fire"),
            "mission_accomplish": voice("mission_accomplished"), "under_heavy_fire": voice("under_heavy_fire"),
            "player_killed": [voice("man_down"), voice("sniper_hit")], "play_sound": fx("play"), "Lock": fx("lock")}


def sound_objects():
    """The radio voice, the music and the two volume settings the mission's sources follow."""
    radio = obj("RadioVoice", components=[
        {"type": "AudioSource"},
        {"type": "interactive_sound_player",
         "generic_vol": 2.5,  # the orders and the count of soldiers left, as loud as the other lines
         "mans_left": [""] + [voice(f"{n}_left") for n in ("one", "two", "three", "four", "five")],
         "mission_accom": [voice("mission_accomplished"), voice("area_secured")],
         "generic_mission_fail": [voice("mission_failed")],
         "wave_sounds": [voice("reinforcements"), voice("more_troops")],
         "you_are_spotted": [voice("you_are_spotted"), voice("they_see_you")],
         "dont_waste_bullet": [voice("dont_waste_bullets")], "golden_bullet": [voice("make_it_count")],
         "kill_them_all": [voice("kill_them_all"), voice("clear_the_village")],
         "enemy_die_sound": [voice("enemy_down"), voice("target_down")],
         **{k: voice(k) for k in ("head_shot", "looser", "open_fire", "request_air_support", "shoot_for_head",
                                  "try_again", "try_some_time", "under_heavy_fire", "you_are_notgood",
                                  "you_not_forjob")},
         "spotted_sound": voice("spotted"), "random_military_sound": fx("distant_rifles"),
         "fire_sound": fx("distant_rifles"), "barrel_blast": fx("explosion"), "fail_music": fx("sting_fail"),
         "success_music": fx("sting_success"), "heli_destroy_sound": fx("explosion_far")},
        {"type": "RadioCues", "wave_system": "WaveSystem"},
        {"type": "music_sound_on_off"}])
    music = obj("Music", components=[
        {"type": "AudioSource", "clip": "audio/music/mission.ogg", "loop": True},
        {"type": "ingame_music", "clip1": "audio/music/menu.ogg", "clip2": "audio/music/mission.ogg"},
        {"type": "music_sound_on_off", "isMusic": True}])
    # No slider in the mission yet: these only seed the two volumes on a fresh install and keep
    # the last known volumes, as a settings panel would.
    settings = obj("SoundSettings", components=[{"type": "music_value"}, {"type": "sound_value"}])
    return [settings, radio, music]


def bullet_cam():
    """The slow-motion ride behind the bullet of the level's last kill, and the bullet it follows."""
    brass = (0.78, 0.62, 0.28)
    return obj("BulletCam", components=[{"type": "BulletCam", "rack": f"{VIEW_PATH}/Gun", "wave_system": "WaveSystem", "view": VIEW_PATH,
                                         "bullet": "BulletCam/Bullet", "view_model": f"{VIEW_PATH}/Gun",
                                         "hide_during": ["Canvas/InGamePanel/Crosshair", "Canvas/InGamePanel/HitMarks"],
                                         "hud": "Canvas/InGamePanel"}],
               children=[
        obj("Bullet", active=False, layer=LAYER_VIEW, children=[
            obj("Case", [0, 0, -0.03], [90, 0, 0], components=[renderer("cylinder", [0.03, 0.07, 0.03], brass)]),
            obj("Tip", [0, 0, 0.03], components=[renderer("sphere", [0.03, 0.03, 0.03], (0.72, 0.45, 0.25))])])])


def mission_objects(points, first_pos, first_enemy_pos, level_start, levels, mins, maxs):
    point_names = [f"P{i}" for i in range(len(points))]
    spawning = obj("SpawningPoints", children=[obj(n, p) for n, p in zip(point_names, points)])
    marks = obj("Points", children=[obj("LevelStart", level_start), obj("FirstLevelPos", first_pos),
                                    obj("FirstEnemyPos", first_enemy_pos)])
    refs = [f"SpawningPoints/{n}" for n in point_names]
    wave_system = obj("WaveSystem", tag="wavesystem", components=[{
        "type": "EnemyWaveSystem", "EnemyToSpawn": {"prefab": "soldier"}, "MyLevels": levels,
        "MinDistEnemiesFromPlayer": mins, "MaxDistEnemiesFromPlayer": maxs,
        "StarterScript": "GameUI", "GameManagerScript": "GameUI", "FirstLevelPos": "Points/FirstEnemyPos",
        "Player": "Player"}])
    starter = {"type": "game_starter", "SpawningPoints": refs, "FirstLevelPos": "Points/FirstLevelPos",
               "Player": "Player", "FpsPlayer": "FpsPlayer",
               "WeaponsAvailable": [f"{VIEW_PATH}/Gun/{w}" for w in ("Rifle", "Carbine", "Scoped")],
               "WaveSystem": "WaveSystem", "ingameguiScript": "GameUI", "start_panel": "Canvas/StartPanel"}
    for c in ("FireButton", "JoyStick", "WeaponSwitchButton", "PauseButton", "ZoomButton", "CrouchButton", "TutorialMian"):
        starter[c] = f"Canvas/{c}"
    for c in ("TutFirstLevel", "TutSecondLevel", "JoyStickPanel", "FirePanel"):
        starter[c] = f"Canvas/TutorialMian/{c}"
    gui = obj("GameUI", tag="ingamegui", components=[
        {"type": "InGameGUI", **mission_interface.gui_fields(),
         # the radio's nudge to a player standing still, and the stings of a won and a lost mission
         "IdleSounds": [voice("kill_them_all"), voice("clear_the_village"), voice("open_fire")],
         "MissionComplete": [fx("sting_success")], "MissionFailed": [fx("sting_fail")]},
        {"type": "GameManager", "WaveSystem": "WaveSystem"}, starter, {"type": "AudioSource"},
        {"type": "music_sound_on_off"},  # the nudges and stings at the effects volume
        mission_interface.immediate_store()])
    descriptor = obj("LevelDescriptor", components=[{"type": "array_start_pos", "player_start_pos": "Points/LevelStart"}])
    items = obj("StoreItems", tag="store_item_controller", components=[{"type": "store_item_controller", "jet": {"prefab": "jet"}}])
    return ([spawning, marks, wave_system, gui, descriptor, items, bullet_cam(), canvas()] + house_ads.outbound_objects()
            + sound_objects())


def world_objects():
    sun = obj("Sun", [0, 80, 0], [48, 140, 0], components=[{
        "type": "DirectionalLight", "color": [1.0, 0.93, 0.80], "ambient": [0.38, 0.41, 0.46],
        "fog_color": [0.66, 0.69, 0.72], "fog_start": 100, "fog_end": 1000,
        "sky_top": [0.30, 0.42, 0.62], "sky_horizon": [0.72, 0.75, 0.78]}])
    nav = obj("NavMesh", components=[{"type": "NavMeshSurface"}])
    return [sun, nav, obj("NPC Manager", components=[{"type": "NpcDirectory"}])]


def build(seed):
    builder = MapBuilder(seed)
    steepest = builder.terrain.check()
    ground, step = builder.ground(max_climb=0.45)
    village = builder.village()
    stream = builder.stream_and_bridge()
    walls = builder.walls()
    bags = builder.sandbags()
    points = builder.start_points()
    trees = builder.trees([(p[0], p[2]) for p in points])
    first_pos = [0.0, builder.ground_top(0, -75), -75.0]
    # The first-ever mission's soldier stands down the street, in the player's view but off the
    # crosshair: the auto-shoot would otherwise win the training before the player does anything.
    first_enemy_pos = [6.0, builder.ground_top(6, -45), -45.0]
    level_start = list(first_pos)
    levels, mins, maxs = level_tables(random.Random(seed + 1))
    centres = [(f"start point P{i}", p) for i, p in enumerate(points)] + [("FirstLevelPos", first_pos)]
    fewest = check_windows(levels, mins, maxs, points, centres)
    world = [o for o in world_objects()]
    scene = {"objects": world + player_rig(level_start) + [touch_controls()] +
             mission_objects(points, first_pos, first_enemy_pos, level_start, levels, mins, maxs) +
             [obj("Map", children=[ground, stream, village, walls, bags, trees])]}
    stats = {"start points": len(points), "trees": len(trees["children"]), "houses": len(village["children"]),
             "steepest ground (deg)": round(steepest, 1), "largest street step": round(step, 3), "fewest candidates in a window": fewest}
    return scene, stats


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "scenes", "1.scene.json"))
    parser.add_argument("--seed", type=int, default=SEED)
    args = parser.parse_args()
    try:
        scene, stats = build(args.seed)
    except GenerationError as e:
        print(f"generate_mission: {e}", file=sys.stderr)
        return 1
    text = json.dumps(scene, separators=(",", ":"))
    # One top-level object per line keeps diffs of the generated file readable.
    body = ",\n".join(json.dumps(o, separators=(",", ":")) for o in scene["objects"])
    with open(args.out, "w", encoding="utf-8") as out:
        out.write("// The mission map, written by tools/generate_mission.py; change the generator, not this file.\n")
        out.write('{"objects":[\n' + body + "\n]}\n")
    print(f"wrote {args.out} ({len(text) // 1024} KB): " + ", ".join(f"{k} {v}" for k, v in stats.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
