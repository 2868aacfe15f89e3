#!/usr/bin/python3
"""Writes assets/ui/atlas.png and assets/ui/atlas.json: the interface's one sprite atlas.

It holds white icons (tinted by the interface at run time) from the game-icons collection
(CC BY 3.0, Lorc, Delapouite and contributors, game-icons.net; see CREDITS.md) and the frames
drawn here in a field-kit look: olive-drab buttons, canvas and leather panels, bars, a round
button, a checkbox, a checkmark, a slider handle and a white pixel.

The outputs are committed; only someone changing the art runs this. It needs:
    apt-get install librsvg2-bin python3-pil          (rsvg-convert and PIL for /usr/bin/python3)
    npm install --prefix /tmp/icons @iconify-json/game-icons
and runs as
    /usr/bin/python3 tools/generate_ui_atlas.py [--icons /tmp/icons/node_modules/@iconify-json/game-icons/icons.json]

Index format: {"image": "atlas.png", "width": W, "height": H, "sprites": {NAME: {"x", "y",
"w", "h", "border": [left, bottom, right, top]}}}; x, y is the top-left corner in pixels and the
border gives the 9-slice margins in pixels (zeros for sprites that are not sliced). Icons are
named "icon_" + their game-icons name.
"""
import argparse
import io
import json
import os
import subprocess
import sys

from PIL import Image, ImageDraw

ICON_SIZE = 96
ATLAS_WIDTH = 1024
PADDING = 2          # transparent pixels between sprites, so filtering never mixes neighbours
SUPERSAMPLE = 4      # frames are drawn this much larger, then scaled down for smooth edges

# The icons the interface uses: menus, store, mission controls and results.
ICONS = [
    # menus and navigation
    "pause-button", "play-button", "return-arrow", "anticlockwise-rotation", "house", "cog",
    "hamburger-menu", "next-button", "previous-button", "plain-arrow", "clockwise-rotation", "cross-mark", "cancel",
    "check-mark", "exit-door", "power-button", "info", "globe", "padlock", "padlock-open",
    # sound
    "musical-notes", "speaker", "speaker-off",
    # store and rewards
    "shopping-cart", "coins", "two-coins", "money-stack", "present", "video-camera",
    "film-strip", "trophy", "laurels-trophy", "star-medal", "medal", "round-star", "stars-stack",
    "upgrade", "armor-upgrade",
    # mission items and weapons
    "first-aid-kit", "medical-pack", "health-normal", "heart-plus", "bomber", "falling-bomb",
    "bombing-run", "plane-pilot", "shield", "checked-shield", "brodie-helmet", "rifle",
    "winchester-rifle", "thompson-m1", "pistol-gun", "gunshot", "reload-gun-barrel",
    "machine-gun-magazine", "bullets", "ammo-box", "grenade", "crosshair", "targeting", "bullseye",
    "spyglass", "binoculars", "magnifying-glass", "radar-sweep",
    # results
    "death-skull", "headshot", "helmet-head-shot", "checkered-flag", "level-end-flag",
    "flag-objective", "hourglass", "stopwatch",
    # engagement
    "share", "thumb-up", "thumb-down",
]

# Field-kit colours.
OLIVE_TOP, OLIVE_BOTTOM = (112, 124, 72), (74, 84, 46)
OLIVE_PRESSED_TOP, OLIVE_PRESSED_BOTTOM = (58, 66, 38), (80, 91, 52)
OLIVE_OUTLINE, OLIVE_HIGHLIGHT = (33, 38, 22), (150, 160, 105)
CANVAS_TOP, CANVAS_BOTTOM, CANVAS_RIM = (78, 88, 52), (60, 69, 40), (36, 41, 25)
KHAKI, BRASS = (190, 175, 125), (186, 160, 92)
LEATHER_TOP, LEATHER_BOTTOM, LEATHER_RIM = (66, 48, 34), (44, 31, 22), (24, 16, 11)
LEATHER_STITCH = (150, 118, 80)
BAR_DARK, BAR_RIM = (30, 26, 20), (12, 10, 8)


def vertical_gradient(size, top, bottom):
    width, height = size
    column = Image.new("RGB", (1, height))
    for y in range(height):
        t = y / max(1, height - 1)
        column.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return column.resize((width, height))


def rounded_mask(size, radius, inset=0):
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(
        (inset, inset, size[0] - 1 - inset, size[1] - 1 - inset), radius=max(0, radius - inset), fill=255)
    return mask


def layered_box(size, radius, outline, top, bottom, rim_width, highlight=None):
    """A rounded box: an outline, a gradient face, and an optional light ring inside the rim."""
    s = SUPERSAMPLE
    big = (size[0] * s, size[1] * s)
    image = Image.new("RGBA", big, outline + (0,))
    image.paste(Image.new("RGB", big, outline), mask=rounded_mask(big, radius * s))
    face = vertical_gradient(big, top, bottom)
    image.paste(face, mask=rounded_mask(big, radius * s, rim_width * s))
    if highlight:
        line = Image.new("L", big, 0)
        inset = (rim_width + 1) * s
        # A full inner ring, so 9-slicing stretches only its straight runs.
        ImageDraw.Draw(line).rounded_rectangle(
            (inset, inset, big[0] - 1 - inset, big[1] - 1 - inset), radius=max(0, (radius - rim_width - 1) * s),
            outline=90, width=s)
        image.paste(Image.new("RGB", big, highlight), mask=line)
    return image.resize(size, Image.LANCZOS)


def stitched(image, inset, colour):
    """A seam around a panel, inset from its edge: a light line over a dark one. Unbroken, so
    9-slicing stretches it cleanly."""
    draw = ImageDraw.Draw(image)
    w, h = image.size
    for offset, shade in ((1, tuple(c // 3 for c in colour)), (0, colour)):
        box = (inset + offset, inset + offset, w - 1 - inset + offset, h - 1 - inset + offset)
        draw.rounded_rectangle(box, radius=10, outline=shade + (255,), width=1)
    return image


def circle(size, rim, face_top, face_bottom, rim_width, inner=None):
    s = SUPERSAMPLE
    big = (size * s, size * s)
    image = Image.new("RGBA", big, rim + (0,))
    outer = Image.new("L", big, 0)
    ImageDraw.Draw(outer).ellipse((0, 0, big[0] - 1, big[1] - 1), fill=255)
    image.paste(Image.new("RGB", big, rim), mask=outer)
    face = Image.new("L", big, 0)
    r = rim_width * s
    ImageDraw.Draw(face).ellipse((r, r, big[0] - 1 - r, big[1] - 1 - r), fill=255)
    image.paste(vertical_gradient(big, face_top, face_bottom), mask=face)
    if inner:
        colour, radius = inner
        dot = Image.new("L", big, 0)
        c, rr = big[0] / 2, radius * s
        ImageDraw.Draw(dot).ellipse((c - rr, c - rr, c + rr, c + rr), fill=255)
        image.paste(Image.new("RGB", big, colour), mask=dot)
    return image.resize((size, size), Image.LANCZOS)


def checkmark(size):
    s = SUPERSAMPLE
    big = Image.new("RGBA", (size * s, size * s), (255, 255, 255, 0))
    points = [(0.18, 0.52), (0.42, 0.76), (0.84, 0.26)]
    ImageDraw.Draw(big).line([(x * size * s, y * size * s) for x, y in points], fill=(255, 255, 255, 255),
                             width=int(size * s * 0.14), joint="curve")
    return big.resize((size, size), Image.LANCZOS)


def frames():
    """Each frame: name -> (image, border [left, bottom, right, top])."""
    button = (128, 80)
    panel = (192, 192)
    bar = (96, 32)
    made = {
        "button": (layered_box(button, 16, OLIVE_OUTLINE, OLIVE_TOP, OLIVE_BOTTOM, 3, OLIVE_HIGHLIGHT), [24] * 4),
        "button_pressed": (layered_box(button, 16, OLIVE_OUTLINE, OLIVE_PRESSED_TOP, OLIVE_PRESSED_BOTTOM, 4), [24] * 4),
        "panel": (stitched(layered_box(panel, 24, CANVAS_RIM, CANVAS_TOP, CANVAS_BOTTOM, 4), 11, KHAKI), [48] * 4),
        "panel_dark": (stitched(layered_box(panel, 24, LEATHER_RIM, LEATHER_TOP, LEATHER_BOTTOM, 3), 10, LEATHER_STITCH), [48] * 4),
        "bar_bg": (layered_box(bar, 14, BAR_RIM, BAR_DARK, (44, 38, 30), 2), [15] * 4),
        "bar_fill": (layered_box(bar, 14, (200, 200, 200), (255, 255, 255), (205, 205, 205), 1), [15] * 4),
        "round": (circle(128, BRASS, OLIVE_TOP, OLIVE_BOTTOM, 6), [0] * 4),
        "checkbox": (layered_box((64, 64), 10, KHAKI, (34, 36, 24), (50, 54, 36), 4), [16] * 4),
        "checkmark": (checkmark(64), [0] * 4),
        "slider_handle": (circle(56, OLIVE_OUTLINE, (214, 198, 146), (160, 140, 88), 3, (OLIVE_OUTLINE, 5)), [0] * 4),
    }
    return made


def with_bleed_colour(image, colour):
    """Gives fully and partly transparent pixels a colour close to their neighbours', so linear
    filtering at a sprite's edge does not pull in black."""
    rgb = Image.new("RGB", image.size, colour)
    rgb.paste(image.convert("RGB"), mask=image.getchannel("A"))
    return Image.merge("RGBA", (*rgb.split(), image.getchannel("A")))


def load_icon_bodies(icons_json):
    with open(icons_json, encoding="utf-8") as f:
        collection = json.load(f)
    size = collection.get("width", 512), collection.get("height", 512)
    bodies = {}
    for name in ICONS:
        entry = collection["icons"].get(name)
        if entry is None and name in collection.get("aliases", {}):
            entry = collection["icons"][collection["aliases"][name]["parent"]]
        if entry is None:
            sys.exit(f"generate_ui_atlas: the icon '{name}' is not in {icons_json}; pick another name")
        bodies[name] = (entry["body"], entry.get("width", size[0]), entry.get("height", size[1]))
    return bodies


def render_icon(body, width, height):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{ICON_SIZE}" height="{ICON_SIZE}" '
           f'viewBox="0 0 {width} {height}" color="#ffffff">{body}</svg>')
    png = subprocess.run(["rsvg-convert", "--format", "png"], input=svg.encode(), capture_output=True, check=True).stdout
    icon = Image.open(io.BytesIO(png)).convert("RGBA")
    white = Image.new("RGB", icon.size, (255, 255, 255))
    return Image.merge("RGBA", (*white.split(), icon.getchannel("A")))


def pack(sprites):
    """Shelf packing, tallest first. Returns {name: (x, y)} and the atlas height."""
    order = sorted(sprites, key=lambda n: (-sprites[n][0].size[1], n))
    places, x, y, shelf = {}, PADDING, PADDING, 0
    for name in order:
        w, h = sprites[name][0].size
        if x + w + PADDING > ATLAS_WIDTH:
            x, y, shelf = PADDING, y + shelf + PADDING, 0
        places[name] = (x, y)
        x += w + PADDING
        shelf = max(shelf, h)
    height = 1
    while height < y + shelf + PADDING:
        height *= 2
    return places, height


def index_text(index):
    """The index with one sprite a line, so a change of the art reads well in a diff."""
    lines = [f'  {json.dumps(name)}: {json.dumps(entry, sort_keys=True)}' for name, entry in index["sprites"].items()]
    return (f'{{"image": {json.dumps(index["image"])}, "width": {index["width"]}, "height": {index["height"]}, "sprites": {{\n'
            + ",\n".join(lines) + "\n}}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--icons", default="/tmp/icons/node_modules/@iconify-json/game-icons/icons.json")
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "ui"))
    args = parser.parse_args()

    sprites = {}
    for name, (image, border) in frames().items():
        sprites[name] = (with_bleed_colour(image, image.convert("RGB").getpixel((image.size[0] // 2, image.size[1] // 2))), border)
    white = Image.new("RGBA", (8, 8), (255, 255, 255, 255))
    sprites["white"] = (white, [0] * 4)
    for name, (body, w, h) in load_icon_bodies(args.icons).items():
        sprites["icon_" + name] = (render_icon(body, w, h), [0] * 4)

    places, height = pack(sprites)
    atlas = Image.new("RGBA", (ATLAS_WIDTH, height), (255, 255, 255, 0))
    index = {"image": "atlas.png", "width": ATLAS_WIDTH, "height": height, "sprites": {}}
    for name in sorted(sprites):
        image, border = sprites[name]
        x, y = places[name]
        if name == "white":  # a white ring around it, so sampling its edge stays white
            atlas.paste(Image.new("RGBA", (12, 12), (255, 255, 255, 255)), (x - 2, y - 2))
        atlas.paste(image, (x, y))
        index["sprites"][name] = {"x": x, "y": y, "w": image.size[0], "h": image.size[1], "border": border}

    os.makedirs(args.out, exist_ok=True)
    atlas.save(os.path.join(args.out, "atlas.png"), optimize=True)
    with open(os.path.join(args.out, "atlas.json"), "w", encoding="utf-8") as f:
        f.write(index_text(index))
    print(f"generate_ui_atlas: {len(sprites)} sprites in {ATLAS_WIDTH}x{height}")


if __name__ == "__main__":
    main()
