#!/usr/bin/env python3
"""Takes the README's first-person pictures with the game itself: the rifle in the player's hands
(docs/mission/first_person.png, docs/visuals/street_shadows.png) and a soldier through the scope
at measured ranges (docs/visuals/scope_30m.png, scope_150m.png).

A copy of the mission scene stands the first mission's player and its soldier where a picture
wants them (the player faces +Z at the start); the game runs it at 1280x720 under --automate,
walks the scope to the picture's zoom step, fires if asked and saves the frame. For a scope
picture two more runs without shadows, with and without the soldier, give the pixels he covers,
and the tool prints the camera's distance to him, the field of view and his height on the screen.

Needs a display and ImageMagick:
    xvfb-run -a python3 tools/first_person_pictures.py [--exe PATH] [--out-dir DIR]
"""
import argparse
import json
import math
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

import generate_mission

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
WIDTH, HEIGHT = 1280, 720
EYE = 1.6                      # metres from the player's feet to the camera
SOLDIER_CENTRE = 0.9           # metres from the soldier's boots to the middle of him
ZOOM_FOVS = [30.0, 15.0, 7.5]  # the scope's steps, degrees of vertical view (the player's ScopeAim)


class Shot:
    """One picture: where the player stands (x, z); where the soldier stands from there, metres to
    the right and ahead; the zoom step (0: the rifle at the hip) and whether the player fires."""

    def __init__(self, picture, player, soldier, zoom_step=0, fire=False):
        self.picture = picture
        self.player = player
        self.soldier = soldier
        self.zoom_step = zoom_step
        self.fire = fire


SHOTS = [
    # Down the village street, a little right of the reticle's post.
    Shot("docs/visuals/scope_30m.png", (0.0, -75.0), (0.6, 30.0), zoom_step=2),
    # Across the field east of the village, against the sky over the far meadow.
    Shot("docs/visuals/scope_150m.png", (48.0, -110.0), (1.2, 150.0), zoom_step=3),
    # The main street between the houses' shadows, the soldier far down it.
    Shot("docs/visuals/street_shadows.png", (-2.0, -62.0), (4.0, 40.0)),
    # A shot at the barn west of the village: the flash, the smoke and the tracer.
    Shot("docs/mission/first_person.png", (-72.0, -92.0), (10.0, 24.0), fire=True),
]


def read_scene(path):
    with open(path, encoding="utf-8") as f:
        return json.loads("".join(line for line in f if not line.lstrip().startswith("//")))


def find(objects, path):
    name, _, rest = path.partition("/")
    for o in objects:
        if o["name"] == name:
            return find(o.get("children", []), rest) if rest else o
    raise KeyError(f"no object '{path}' in the mission scene")


def staged(scene, player, soldier):
    """The mission with the first mission's player and soldier where the picture wants them, and
    the training banner lifted out of the picture."""
    scene = json.loads(json.dumps(scene))
    objects = scene["objects"]
    find(objects, "Points/FirstLevelPos")["position"] = player
    find(objects, "Points/FirstEnemyPos")["position"] = soldier
    for c in find(objects, "Canvas/TutorialMian")["components"]:
        if c["type"] == "UiRect":
            c["anchor_min"], c["anchor_max"] = [0, 2], [1, 3]
    return scene


def commands(shot, picture):
    lines = [{"cmd": "wait", "frames": 5}, {"cmd": "call", "path": "GameUI", "method": "start_the_game"}]
    lines += [{"cmd": "call", "path": "Player", "method": "zoom_in"}] * shot.zoom_step
    lines.append({"cmd": "wait", "frames": 40})
    if shot.fire:  # the frame after the shot, its flash still lit and its tracer on the way
        lines += [{"cmd": "key", "key": "mouse left", "hold": True}, {"cmd": "wait", "frames": 1}]
    lines.append({"cmd": "screenshot", "file": picture})
    return "\n".join(json.dumps(line) for line in lines) + "\n"


def hold_fire(data):
    """A data folder whose stored settings have the auto shoot off: it would fire at a soldier on
    the reticle before the picture is taken."""
    os.makedirs(data)
    with sqlite3.connect(os.path.join(data, "settings.db")) as db:
        db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID")
        db.execute("INSERT INTO prefs VALUES ('AutoShoot', 0, 0)")


def run(exe, scene, shot, picture, work, options=()):
    scene_file = os.path.join(work, "staged.scene.json")
    with open(scene_file, "w", encoding="utf-8") as f:
        json.dump(scene, f)
    script = os.path.join(work, "commands.jsonl")
    with open(script, "w", encoding="utf-8") as f:
        f.write(commands(shot, picture))
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    hold_fire(data)
    if os.path.exists(picture):
        os.remove(picture)
    game = subprocess.run([exe, "--scene", scene_file, "--level", "1", "--seed", "1", "--window", f"{WIDTH}x{HEIGHT}",
                           "--data-dir", data, "--automate", script, *options], stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True)
    if game.returncode != 0 or not os.path.exists(picture):
        last = "\n".join(game.stderr.strip().splitlines()[-5:])
        sys.exit(f"the game could not take {picture} (is there a display? run under xvfb-run -a):\n{last}")


def soldier_pixels(picture, empty):
    """The height in pixels of what differs between the picture and the same view without the
    soldier, inside the scope's lens."""
    lens = HEIGHT * 2 // 3
    crop = f"{lens}x{lens}+{(WIDTH - lens) // 2}+{(HEIGHT - lens) // 2}"
    out = subprocess.run(["convert", picture, empty, "-compose", "difference", "-composite", "-crop", crop,
                          "-colorspace", "gray", "-threshold", "6%", "-trim", "-format", "%h", "info:"],
                         check=True, capture_output=True, text=True).stdout.strip()
    return int(out or 0)


def measure(exe, scene, builder, shot, player, soldier, work):
    """The camera's distance to the soldier and his height on the screen, from two runs without
    shadows (his own would lengthen him): with him and with him behind the player."""
    flat, empty = os.path.join(work, "flat.png"), os.path.join(work, "empty.png")
    run(exe, staged(scene, player, soldier), shot, flat, work, ["--low-graphics"])
    x, z = shot.player
    run(exe, staged(scene, player, [x, builder.ground_top(x, z - 20), z - 20]), shot, empty, work, ["--low-graphics"])
    eye = [player[0], player[1] + EYE, player[2]]
    distance = math.dist(eye, [soldier[0], soldier[1] + SOLDIER_CENTRE, soldier[2]])
    fov = ZOOM_FOVS[shot.zoom_step - 1]
    pixels = soldier_pixels(flat, empty)
    metres = pixels / HEIGHT * 2 * distance * math.tan(math.radians(fov / 2))
    return (f"the camera {distance:.1f} m from the soldier, {fov:g} degrees of view; "
            f"he stands {pixels} of {HEIGHT} px tall ({metres:.2f} m at that range)")


def take(exe, scene, builder, shot, out_dir, work):
    x, z = shot.player
    right, ahead = shot.soldier
    player = [x, builder.ground_top(x, z), z]
    soldier = [x + right, builder.ground_top(x + right, z + ahead), z + ahead]
    picture = os.path.join(out_dir, os.path.basename(shot.picture)) if out_dir else os.path.join(ROOT, shot.picture)
    run(exe, staged(scene, player, soldier), shot, picture, work)
    note = measure(exe, scene, builder, shot, player, soldier, work) if shot.zoom_step else "the rifle at the hip"
    print(f"{os.path.relpath(picture, ROOT)}: {note}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "debug", "app", "ridgeline"))
    parser.add_argument("--out-dir", help="write the pictures here instead of their places under docs/")
    args = parser.parse_args()
    if not os.path.exists(args.exe):
        sys.exit(f"{args.exe} is missing: build the game first (cmake --build --preset debug)")
    scene = read_scene(os.path.join(ROOT, "assets", "scenes", "1.scene.json"))
    builder = generate_mission.MapBuilder(generate_mission.SEED)
    with tempfile.TemporaryDirectory() as work:
        for shot in SHOTS:
            take(args.exe, scene, builder, shot, args.out_dir, work)


if __name__ == "__main__":
    main()
