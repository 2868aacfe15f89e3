"""The first-person hands hold every rifle the player can carry: each fingertip and thumb tip
meets the part it grips (the wrist of the stock, the trigger, the forend) instead of floating
off it or sinking into it, wherever a rifle's forend puts the left hand.

    python3 tests/tools/check_hands.py
"""
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import generate_mission  # noqa: E402
import rifles  # noqa: E402

GAP = 0.005  # metres a tip may stand off the surface it rests on


def gripped(tip):
    if tip == "RightIndexTip":
        return "Trigger"
    return "Wrist" if tip.startswith("Right") else "Forend"


def signed_distance(point, centre, size):
    """Metres from a point to an unrotated box's surface; negative inside it."""
    q = [abs(p - c) - s / 2 for p, c, s in zip(point, centre, size)]
    return math.sqrt(sum(max(v, 0.0) ** 2 for v in q)) + min(max(q), 0.0)


def faults(rifle):
    parts = {name: (position, size) for name, _, position, size, _, _ in rifle.parts()}
    found = []
    for name, mesh, position, size, _, _ in rifles.hands(rifles.held_forend(rifle)):
        if mesh != "sphere" or not name.endswith("Tip"):
            continue
        radius = size[0] / 2
        d = signed_distance(position, *parts[gripped(name)])
        if d - radius > GAP:
            found.append(f"{name} floats {1000 * (d - radius):.1f} mm off the {gripped(name)}")
        elif d < -radius / 2:
            found.append(f"{name} sinks {1000 * -d:.1f} mm into the {gripped(name)}")
    return found


def main():
    held = rifles.RIFLES + [generate_mission.CARBINE, generate_mission.SCOPED]
    failures = [f"{rifle.name}: {fault}" for rifle in held for fault in faults(rifle)]
    tips = sum(1 for p in rifles.hands(0.0) if p[0].endswith("Tip"))
    if tips < 10:
        failures.append(f"the hands have {tips} fingertips and thumb tips, not ten")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
