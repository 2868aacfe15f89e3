#!/usr/bin/env python3
"""Draws the menus' backdrop (assets/ui/menu_backdrop.png) with the game's own renderer: the
mission's village, with no player, soldiers or interface, seen from above the road into the
village, then softened and darkened so the menus' buttons read on it. Needs a display:
run it under xvfb-run.

    xvfb-run -a -s "-screen 0 1920x1080x24" python3 tools/generate_menu_backdrop.py [--exe build/release/app/ridgeline]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

import generate_mission

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SIZE = "1920x1080"
# Above the road into the village, right over the sandbags at the player's start so that none of
# them shows: a sliver of them at the bottom edge turns into a row of dots once shrunk and blurred.
CAMERA_POSITION = [0.0, 12.0, -111.0]
CAMERA_ROTATION = [8.0, 0.0, 0.0]       # looking down the street to the church


def backdrop_scene():
    """The map and the sun of the mission; one camera of our own in place of the player's."""
    scene, _ = generate_mission.build(generate_mission.SEED)
    kept = [o for o in scene["objects"] if o["name"] in ("Sun", "Map")]
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": CAMERA_POSITION, "rotation": CAMERA_ROTATION,
              "components": [{"type": "Camera", "field_of_view": 55, "near_clip": 0.3, "far_clip": 1200}]}
    return {"objects": kept + [camera]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "release", "app", "ridgeline"))
    parser.add_argument("--out", default=os.path.join(ROOT, "assets", "ui", "menu_backdrop.png"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        scene_path = os.path.join(work, "backdrop.scene.json")
        with open(scene_path, "w", encoding="utf-8") as f:
            json.dump(backdrop_scene(), f)
        shot = os.path.join(work, "shot.png")
        run = subprocess.run([args.exe, "--scene", scene_path, "--frames", "30", "--window", SIZE,
                              "--data-dir", os.path.join(work, "data"), "--offline", "--screenshot", shot],
                             capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(shot):
            print(f"generate_menu_backdrop: the game did not draw the backdrop:\n{run.stderr}", file=sys.stderr)
            return 1
        # Half size is plenty under a soft blur; the darkening keeps white labels readable.
        subprocess.run(["convert", shot, "-resize", "960x540", "-blur", "0x1.5",
                        "-modulate", "58,80", "-strip", args.out], check=True)
    print(f"wrote {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
