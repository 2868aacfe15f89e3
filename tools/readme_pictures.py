#!/usr/bin/env python3
"""Retakes the README's mission pictures with the game itself: the mission in play
(docs/mission/in_play.png), the first mission's training (tutorial.png), an air strike
(air_strike.png), the rifle firing at the barn (first_person.png, as tools/first_person_pictures.py
takes it) and a running soldier through the scope (scope.png).

Each picture but the training's stands the first mission's player and soldier where it wants them
in a copy of the mission scene, gives the player the controls a later mission has (the weapon
change that ends the training), turns the view with the mouse, and plays the picture's moment
under --automate before saving the frame. The training is the first mission as a new player sees it.
The game steps a fixed 1/60 s a frame (--fixed-step), so a picture comes out the same on every run.

Needs a display and ImageMagick:
    xvfb-run -a python3 tools/readme_pictures.py [--exe PATH] [--out-dir DIR] [--only NAME ...]
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

import first_person_pictures
import generate_mission

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DEGREES_PER_PIXEL = 0.15  # the view's turn for a pixel of mouse motion with the right button held
EYE = 1.6                 # metres from the player's feet to the camera


def wait(frames):
    return [{"cmd": "wait", "frames": frames}]


def start(later_mission=True):
    """Starts the mission; a later mission's controls come back with the training's weapon change."""
    lines = wait(5) + [{"cmd": "call", "path": "GameUI", "method": "start_the_game"}]
    if later_mission:
        lines.append({"cmd": "call", "path": "GameUI", "method": "WeaponSitched"})
    return lines


def look(yaw=0.0, pitch=0.0):
    """Turns the view by these degrees (a positive pitch looks down), as the mouse does."""
    return [{"cmd": "key", "key": "mouse right", "hold": True},
            {"cmd": "mouse", "dx": round(yaw / DEGREES_PER_PIXEL), "dy": -round(pitch / DEGREES_PER_PIXEL)},
            {"cmd": "key", "key": "mouse right", "hold": False}]


def fire():
    return [{"cmd": "key", "key": "mouse left", "hold": True}] + wait(1) + [{"cmd": "key", "key": "mouse left", "hold": False}]


def zoom(steps):
    return [{"cmd": "call", "path": "Player", "method": "zoom_in"}] * steps


class Picture:
    """One picture: its file, the window size, where the player and the soldier stand (x, z on the
    ground; None keeps the first mission's own places) and the commands up to the frame saved."""

    def __init__(self, name, size, commands, player=None, soldier=None, auto_shoot=False, palette=False):
        self.file = f"docs/mission/{name}.png"
        self.name = name
        self.size = size
        self.commands = commands
        self.player = player
        self.soldier = soldier
        self.auto_shoot = auto_shoot
        self.palette = palette  # kept to 256 colours, a third of the size


def aim(builder, player, soldier, height):
    """The turn from the start's view (+Z, level) onto the soldier's body `height` over his boots."""
    (px, pz), (sx, sz) = player, soldier
    eye = builder.ground_top(px, pz) + EYE
    at = builder.ground_top(sx, sz) + height
    yaw = math.degrees(math.atan2(sx - px, sz - pz))
    return yaw, math.degrees(math.atan2(eye - at, math.hypot(sx - px, sz - pz)))


def pictures(builder):
    # Across the stream east of the village: the shot has just hit the soldier's chest.
    play_at, play_soldier = (53.0, -40.0), (71.0, -38.0)
    yaw, pitch = aim(builder, play_at, play_soldier, 1.2)
    in_play = start() + wait(20) + look(yaw, pitch) + wait(20) + fire() + wait(8)
    # The first mission's soldier down the street; the shot catches the fireballs swelling, his body
    # in the air, a fifth of a second after the first of the three bombs.
    strike = start() + wait(30) + [{"cmd": "press", "path": "Canvas/InGamePanel/AirStrikeButton"}] + wait(139)
    # A soldier in the field south-west of the village hears a shot fired over his head and
    # runs to find the player.
    scope_at, scope_soldier = (-95.0, -105.0), (-94.0, -80.0)
    yaw, pitch = aim(builder, scope_at, scope_soldier, 1.2)
    # The frame catches him in his stride on the post, a little over two seconds after the shot.
    scope = start() + wait(40) + look(yaw, pitch - 10.0) + fire() + look(0.0, 10.0) + zoom(2) + wait(133)
    return [
        Picture("in_play", (1280, 720), in_play, play_at, play_soldier),
        Picture("tutorial", (1280, 800), start(later_mission=False) + wait(40), auto_shoot=True),
        Picture("air_strike", (960, 600), strike, palette=True),
        Picture("scope", (1280, 720), scope, scope_at, scope_soldier),
    ]


def staged(scene, builder, picture):
    scene = json.loads(json.dumps(scene))
    objects = scene["objects"]
    for point, place in (("Points/FirstLevelPos", picture.player), ("Points/FirstEnemyPos", picture.soldier)):
        if place is not None:
            first_person_pictures.find(objects, point)["position"] = [place[0], builder.ground_top(*place), place[1]]
    return scene


def take(exe, scene, builder, picture, out_dir, work):
    path = os.path.join(out_dir, os.path.basename(picture.file)) if out_dir else os.path.join(ROOT, picture.file)
    scene_file = os.path.join(work, "staged.scene.json")
    with open(scene_file, "w", encoding="utf-8") as f:
        json.dump(staged(scene, builder, picture), f)
    script = os.path.join(work, "commands.jsonl")
    with open(script, "w", encoding="utf-8") as f:
        for line in picture.commands + [{"cmd": "screenshot", "file": path}]:
            f.write(json.dumps(line) + "\n")
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    if picture.auto_shoot:
        os.makedirs(data)
    else:
        first_person_pictures.hold_fire(data)
    if os.path.exists(path):
        os.remove(path)
    width, height = picture.size
    game = subprocess.run([exe, "--scene", scene_file, "--level", "1", "--seed", "1", "--window", f"{width}x{height}",
                           "--data-dir", data, "--fixed-step", "--automate", script], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True)
    refused = [line for line in game.stdout.splitlines() if '"ok":false' in line]
    if game.returncode != 0 or not os.path.exists(path) or refused:
        last = "\n".join(refused + game.stderr.strip().splitlines()[-5:])
        sys.exit(f"the game could not take {path} (is there a display? run under xvfb-run -a):\n{last}")
    if picture.palette:
        subprocess.run(["convert", path, "-colors", "256", f"PNG8:{path}"], check=True)
    print(os.path.relpath(path, ROOT))


def main():
    names = ["in_play", "tutorial", "air_strike", "first_person", "scope"]
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "debug", "app", "ridgeline"))
    parser.add_argument("--out-dir", help="write the pictures here instead of their places under docs/mission/")
    parser.add_argument("--only", nargs="+", choices=names, default=names, help="take only these pictures")
    args = parser.parse_args()
    if not os.path.exists(args.exe):
        sys.exit(f"{args.exe} is missing: build the game first (cmake --build --preset debug)")
    scene = first_person_pictures.read_scene(os.path.join(ROOT, "assets", "scenes", "1.scene.json"))
    builder = generate_mission.MapBuilder(generate_mission.SEED)
    with tempfile.TemporaryDirectory() as work:
        for picture in pictures(builder):
            if picture.name in args.only:
                take(args.exe, scene, builder, picture, args.out_dir, work)
        if "first_person" in args.only:
            shot = next(s for s in first_person_pictures.SHOTS if s.picture.endswith("/first_person.png"))
            first_person_pictures.take(args.exe, scene, builder, shot, args.out_dir, work)


if __name__ == "__main__":
    main()
