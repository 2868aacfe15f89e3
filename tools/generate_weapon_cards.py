#!/usr/bin/env python3
"""Draws the weapon cards' pictures (assets/ui/weapons/rifle_N.png) with the game's own renderer:
each rifle of tools/rifles.py stands side-on in a small scene of its own, which the game draws
and saves with --screenshot. Needs a display: run it under xvfb-run.

    xvfb-run -a python3 tools/generate_weapon_cards.py [--exe build/debug/app/ridgeline] [--out-dir DIR]
"""
import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

import rifles

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SIZE = "640x256"              # the picture, in pixels: the card shows it at 2.5:1
BACKGROUND = [0.20, 0.22, 0.19, 1]
DISTANCE = 1.95              # camera to rifle: the longest rifle fills nine tenths of the width
LOOK_DOWN = 10.0             # degrees: the whole view lies below the horizon, clear of the sky's clouds


def part_object(name, mesh, position, size, surface, rotation):
    texture, tint = surface
    o = {"name": name, "position": position,
         "components": [{"type": "MeshRenderer", "mesh": mesh, "size": size, "color": list(tint) + [1],
                         "texture": f"textures/{texture}.png", "texture_scale": 0.4 if texture == "metal" else 0.5}]}
    if rotation:
        o["rotation"] = rotation
    return o


def scene(rifle):
    """The rifle side-on from a little above, muzzle to the right, lit from above the camera's shoulder."""
    down = math.radians(LOOK_DOWN)
    camera = {"name": "Main Camera", "tag": "MainCamera",
              "position": [round(DISTANCE * math.cos(down), 4), round(DISTANCE * math.sin(down), 4), 0],
              "rotation": [LOOK_DOWN, -90, 0],
              "components": [{"type": "Camera", "field_of_view": 17, "near_clip": 0.1, "far_clip": 20,
                              "clear_color": BACKGROUND}]}
    sun = {"name": "Sun", "rotation": [40, -120, 0],
           "components": [{"type": "DirectionalLight", "color": [1.0, 0.95, 0.86], "ambient": [0.55, 0.56, 0.58],
                           "fog_color": BACKGROUND[:3], "fog_start": 100, "fog_end": 200,
                           "sky_top": BACKGROUND[:3], "sky_horizon": BACKGROUND[:3]}]}
    rear, front = rifles.extent(rifle)
    model = {"name": "Rifle", "position": [0, 0.03, -(rear + front) / 2],
             "children": [part_object(*p) for p in rifle.parts()]}
    return {"objects": [camera, sun, model]}


def draw(exe, rifle, out_dir, work):
    scene_file = os.path.join(work, f"rifle_{rifle.number}.scene.json")
    with open(scene_file, "w", encoding="utf-8") as f:
        json.dump(scene(rifle), f)
    out = os.path.join(out_dir, os.path.basename(rifles.card_picture(rifle)))
    subprocess.run([exe, "--scene", scene_file, "--frames", "3", "--screenshot", out, "--window", SIZE,
                    "--data-dir", os.path.join(work, "data")], check=True, stdout=subprocess.DEVNULL)
    print("wrote", os.path.relpath(out, ROOT))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "debug", "app", "ridgeline"))
    parser.add_argument("--out-dir", default=os.path.join(ROOT, "assets", "ui", "weapons"))
    args = parser.parse_args()
    if not os.path.exists(args.exe):
        sys.exit(f"{args.exe} is missing: build the game first (cmake --build --preset debug)")
    os.makedirs(args.out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for rifle in rifles.RIFLES:
            draw(args.exe, rifle, args.out_dir, work)


if __name__ == "__main__":
    main()
