#!/usr/bin/env python3
"""Draws the promotion site shipped for offline play (assets/promo/) and writes the table of
publisher accounts (assets/config/promo_accounts.json). Needs ImageMagick's convert and the
DejaVu fonts. Run from the repository root: python3 tools/generate_promo_site.py"""
import json
import os
import subprocess

PACKAGE = "com.ridgeline.sniper44"  # the running game: its campaign list and icons live under it
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
# ImageMagick itself, not a stand-in earlier on the PATH.
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"

# Sixteen fictional games of the publisher: package id, display name, tile colour, initials.
GAMES = [
    ("com.ridgeline.tankcommander", "Tank Commander", "#4b5d2a", "TC"),
    ("com.ridgeline.stormbeach", "Storm Beach", "#2a4b6d", "SB"),
    ("com.ridgeline.skyace", "Sky Ace 1943", "#3f6fa8", "SA"),
    ("com.ridgeline.trenchline", "Trench Line", "#6b4f2a", "TL"),
    ("com.ridgeline.convoyrun", "Convoy Run", "#5a5a5a", "CR"),
    ("com.ridgeline.frontmedic", "Front Medic", "#a83232", "FM"),
    ("com.ridgeline.railraid", "Rail Raid", "#7a3f1d", "RR"),
    ("com.ridgeline.bunkerbreak", "Bunker Break", "#3d3d29", "BB"),
    ("com.ridgeline.harborwatch", "Harbor Watch", "#1d5a7a", "HW"),
    ("com.ridgeline.mountainpass", "Mountain Pass", "#586e75", "MP"),
    ("com.ridgeline.nightdrop", "Night Drop", "#1c1c3a", "ND"),
    ("com.ridgeline.desertfox", "Desert Patrol", "#b58b3c", "DP"),
    ("com.ridgeline.riverbridge", "River Bridge", "#2f6b4f", "RB"),
    ("com.ridgeline.winterline", "Winter Line", "#8fa9bf", "WL"),
    ("com.ridgeline.codebreaker", "Code Breaker", "#4a2f6b", "CB"),
    ("com.ridgeline.lastoutpost", "Last Outpost", "#6b2f4a", "LO"),
]
# The games of the five full-screen pictures, image 1 first.
INST_GAMES = [0, 2, 5, 10, 13]


def run(*args):
    subprocess.run([CONVERT, *args], check=True)


def campaign_list():
    # One game a line; the line feeds fall before package ids, which are cleaned of them, so
    # the display names stand bare.
    lines = [f"{package},{name}," for package, name, _, _ in GAMES]
    lines.append(",".join(GAMES[i][0] for i in INST_GAMES))
    return "\n".join(lines) + "\n"


def icon_sheet(path, icons_dir):
    """The 4x4 sheet of the site; each tile is also kept as the views' built-in icon."""
    tiles = []
    for index, (_, name, colour, initials) in enumerate(GAMES):
        tile = os.path.join(icons_dir, f"{index + 1}.png")
        run("-size", "128x128", f"xc:{colour}", "-fill", "#f0e6c8", "-stroke", "#f0e6c8",
            "-draw", "rectangle 6,6 121,121", "-fill", colour, "-stroke", "none",
            "-draw", "rectangle 10,10 117,117", "-font", FONT, "-fill", "#f0e6c8",
            "-pointsize", "48", "-gravity", "center", "-annotate", "+0-10", initials,
            "-pointsize", "12", "-annotate", "+0+40", name,
            "-define", "png:exclude-chunks=date,time", "-strip", tile)
        tiles.append(tile)
    rows = []
    for r in range(4):
        row = f"/tmp/promo_row_{r}.png"
        run(*tiles[4 * r:4 * r + 4], "+append", row)
        rows.append(row)
    run(*rows, "-append", "-quality", "90", path)
    for f in rows:
        os.remove(f)


def interstitial(path, game):
    _, name, colour, initials = GAMES[game]
    run("-size", "800x480", f"gradient:{colour}-#101010", "-font", FONT, "-fill", "#f0e6c8",
        "-gravity", "center", "-pointsize", "140", "-annotate", "+0-60", initials,
        "-pointsize", "56", "-annotate", "+0+80", name,
        "-pointsize", "26", "-annotate", "+0+170", "PLAY FREE NOW", "-quality", "88", path)


def accounts():
    # Forty-three publisher accounts; the game is published under the first. A few have no
    # promotion site, so every download of theirs fails.
    rows = [{"name": "ridgeline_games", "code": "rdg44", "site": "asset:promo/"}]
    for i in range(1, 43):
        code = f"pub{i:02d}"
        site = "" if i % 7 == 0 else f"https://promo.example.com/{code}/"
        rows.append({"name": f"publisher_{i:02d}", "code": code, "site": site})
    return {"accounts": rows}


def main():
    root = os.path.join("assets", "promo")
    os.makedirs(os.path.join(root, PACKAGE), exist_ok=True)
    os.makedirs(os.path.join(root, "inst"), exist_ok=True)
    with open(os.path.join(root, PACKAGE, "compaign.html"), "w") as f:
        f.write(campaign_list())
    # The icons the house-ad views carry in the scenes until the downloads land.
    icons_dir = os.path.join("assets", "house_ads", "icons")
    os.makedirs(icons_dir, exist_ok=True)
    icon_sheet(os.path.join(root, PACKAGE, "ads.jpg"), icons_dir)
    for n, game in enumerate(INST_GAMES, start=1):
        interstitial(os.path.join(root, "inst", f"{n}.jpg"), game)
    with open(os.path.join("assets", "config", "promo_accounts.json"), "w") as f:
        f.write("// Publisher accounts of the house ads: code (the analytics prefix) and promotion site.\n")
        f.write("// \"asset:\" sites are the content shipped under assets/. Made by tools/generate_promo_site.py.\n")
        json.dump(accounts(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
