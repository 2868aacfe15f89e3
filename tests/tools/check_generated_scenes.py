"""Runs a scene generator into a scratch folder and compares what it writes with the committed
scenes, so a scene edited by hand cannot drift from the generator that owns it.

    python3 tests/tools/check_generated_scenes.py mission|menus
"""
import difflib
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENES = ROOT / "assets" / "scenes"
GENERATORS = {
    "mission": ("generate_mission.py", ["1.scene.json"], lambda out: ["--out", str(out / "1.scene.json")]),
    "menus": ("generate_menus.py", ["startup.scene.json", "main_menu.scene.json"],
              lambda out: ["--out-dir", str(out)]),
}


def first_difference(committed: pathlib.Path, generated: pathlib.Path) -> str:
    diff = difflib.unified_diff(committed.read_text().splitlines(), generated.read_text().splitlines(),
                                str(committed), "generated", n=1, lineterm="")
    return "\n".join(list(diff)[:12])


def main() -> int:
    if len(sys.argv) != 2 or sys.argv[1] not in GENERATORS:
        print(f"usage: {sys.argv[0]} {'|'.join(GENERATORS)}", file=sys.stderr)
        return 2
    script, files, arguments = GENERATORS[sys.argv[1]]
    with tempfile.TemporaryDirectory() as scratch:
        out = pathlib.Path(scratch)
        run = subprocess.run([sys.executable, str(ROOT / "tools" / script), *arguments(out)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(f"tools/{script} failed:\n{run.stdout}{run.stderr}", file=sys.stderr)
            return 1
        stale = [name for name in files if (out / name).read_bytes() != (SCENES / name).read_bytes()]
        for name in stale:
            print(f"assets/scenes/{name} differs from what tools/{script} writes; change the generator "
                  f"and run it again instead of editing the scene by hand:\n"
                  f"{first_difference(SCENES / name, out / name)}", file=sys.stderr)
        return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
