"""The player's rifles: how each is built from the mission's procedural parts, what it costs and
what its upgrades buy. tools/generate_mission.py puts the models in the player's hands,
tools/generate_menus.py lays out their cards and tools/generate_weapon_cards.py draws the cards'
pictures from the same models.

A model is a list of parts in the rifle's own frame: the receiver at the origin, +Z towards the
muzzle, +Y up, in metres of the first-person view.
"""
import math

# Tints over the mission's wood and metal textures (RGB 0..1).
WALNUT = (0.62, 0.42, 0.28)
BIRCH = (0.92, 0.74, 0.52)
DARK_WALNUT = (0.42, 0.28, 0.19)
OLIVE_PAINT = (0.55, 0.58, 0.40)
BLUED = (0.34, 0.36, 0.44)
PARKERIZED = (0.46, 0.48, 0.42)
BLACKENED = (0.22, 0.22, 0.24)

# What a card's upgrade rows sell: stat name -> (row caption, icon).
STATS = [("clipsize", "CLIP SIZE", "icon_bullets"), ("damage", "DAMAGE", "icon_gunshot"),
         ("zoom", "ZOOM", "icon_crosshair")]


class Rifle:
    """One rifle of the weapon screens, numbered from 1 as the stored keys are."""

    def __init__(self, number, name, price, stock, metal, barrel, scope, magazine, clip, damage, zoom):
        self.number = number
        self.name = name
        self.price = price          # coins; 0: every player owns it
        self.stock = stock          # (tint, length, drop): the butt's length and how far it drops
        self.metal = metal          # tint of the barrel, receiver and scope
        self.barrel = barrel        # (length, diameter)
        self.scope = scope          # None or (length, tube diameter, objective diameter)
        self.magazine = magazine    # a box magazine under the receiver
        # Upgrade rows: (initial level, final level, price of reaching each level, value per level).
        # A clip-size level is the rounds in the clip; damage is hit points a hit takes; zoom is
        # the narrowest field of view the scope reaches, in degrees.
        self.clip = clip
        self.damage = damage
        self.zoom = zoom

    def row(self, stat):
        return {"clipsize": self.clip, "damage": self.damage, "zoom": self.zoom}[stat]

    def parts(self):
        """(name, mesh, position, size, surface, rotation): surface is ("wood" or "metal", tint)."""
        tint, butt_length, drop = self.stock
        length, diameter = self.barrel
        along = [90, 0, 0]  # a cylinder's height turned onto +Z
        wood, metal = ("wood", tint), ("metal", self.metal)
        slope = -math.degrees(math.atan2(1.2 * drop, butt_length))  # the butt drops towards the shoulder
        butt_z = -0.16 - butt_length / 2
        parts = [
            ("Wrist", "box", [0, -0.03, -0.11], [0.04, 0.05, 0.11], wood, None),
            ("Butt", "box", [0, -0.035 - drop * 0.6, butt_z], [0.05, 0.07, butt_length], wood, [slope, 0, 0]),
            ("Toe", "box", [0, -0.07 - drop * 0.9, butt_z - butt_length * 0.2], [0.048, 0.045, butt_length * 0.6], wood,
             [slope * 1.5, 0, 0]),
            ("ButtPlate", "box", [0, -0.055 - drop * 1.2, -0.16 - butt_length], [0.052, 0.1, 0.012], metal, [slope, 0, 0]),
            ("Receiver", "box", [0, 0, 0], [0.042, 0.048, 0.2], metal, None),
            ("Forend", "box", [0, -0.022, 0.1 + length * 0.3], [0.048, 0.04, length * 0.6], wood, None),
            ("Barrel", "cylinder", [0, 0.008, 0.1 + length / 2], [diameter, length, diameter], metal, along),
            ("Muzzle", "cylinder", [0, 0.008, 0.1 + length - 0.01], [diameter * 1.35, 0.03, diameter * 1.35], metal, along),
            ("Bolt", "cylinder", [0.04, 0.005, -0.04], [0.014, 0.06, 0.014], metal, [0, 0, 90]),
            ("BoltKnob", "sphere", [0.072, 0.0, -0.04], [0.026, 0.026, 0.026], metal, None),
            ("Trigger", "box", [0, -0.05, -0.03], [0.008, 0.035, 0.012], metal, None),
            ("TriggerGuard", "box", [0, -0.07, -0.03], [0.012, 0.008, 0.07], metal, None),
        ]
        if self.magazine:
            parts.append(("Magazine", "box", [0, -0.06, 0.04], [0.036, 0.07, 0.075], metal, None))
        if self.scope:
            tube_length, tube, objective = self.scope
            parts += [
                ("ScopeTube", "cylinder", [0, 0.06, 0.02], [tube, tube_length, tube], metal, along),
                ("ScopeObjective", "cylinder", [0, 0.06, 0.02 + tube_length / 2 - 0.02], [objective, 0.05, objective], metal, along),
                ("ScopeEyepiece", "cylinder", [0, 0.06, 0.02 - tube_length / 2 + 0.015], [tube * 1.25, 0.035, tube * 1.25], metal, along),
                ("MountFront", "box", [0, 0.035, 0.08], [0.02, 0.03, 0.02], metal, None),
                ("MountRear", "box", [0, 0.035, -0.05], [0.02, 0.03, 0.02], metal, None),
            ]
        else:
            parts.append(("FrontSight", "box", [0, 0.028, 0.1 + length - 0.03], [0.006, 0.02, 0.01], metal, None))
            parts.append(("RearSight", "box", [0, 0.032, 0.05], [0.02, 0.012, 0.02], metal, None))
        return parts


RIFLES = [
    Rifle(1, "KARABINER 98", 0, (WALNUT, 0.36, 0.03), BLUED, (0.5, 0.024), None, False,
          clip=(3, 5, [0, 0, 0, 0, 150, 300], [0, 1, 2, 3, 4, 5]),
          damage=(1, 5, [0, 0, 100, 250, 500, 900], [0, 60, 75, 100, 125, 150]),
          zoom=(1, 3, [0, 0, 150, 400], [0, 7.5, 5.0, 3.75])),
    Rifle(2, "MOSIN 91/30", 500, (BIRCH, 0.38, 0.04), BLACKENED, (0.62, 0.022), (0.2, 0.032, 0.04), False,
          clip=(3, 5, [0, 0, 0, 0, 200, 400], [0, 1, 2, 3, 4, 5]),
          damage=(1, 5, [0, 0, 150, 300, 600, 1000], [0, 70, 85, 100, 130, 160]),
          zoom=(1, 3, [0, 0, 200, 500], [0, 5.0, 3.75, 3.0])),
    Rifle(3, "ENFIELD No.4", 1200, (OLIVE_PAINT, 0.34, 0.05), PARKERIZED, (0.46, 0.028), (0.24, 0.036, 0.05), True,
          clip=(4, 5, [0, 0, 0, 0, 0, 500], [0, 1, 2, 3, 4, 5]),
          damage=(1, 5, [0, 0, 200, 400, 800, 1300], [0, 80, 95, 110, 140, 170]),
          zoom=(1, 3, [0, 0, 300, 700], [0, 5.0, 3.5, 2.5])),
    Rifle(4, "SPRINGFIELD M1903", 2500, (DARK_WALNUT, 0.4, 0.035), BLUED, (0.58, 0.026), (0.3, 0.03, 0.058), False,
          clip=(4, 5, [0, 0, 0, 0, 0, 700], [0, 1, 2, 3, 4, 5]),
          damage=(1, 5, [0, 0, 300, 600, 1000, 1600], [0, 100, 120, 140, 170, 200]),
          zoom=(1, 3, [0, 0, 400, 900], [0, 3.75, 3.0, 2.0])),
]


def extent(rifle):
    """(rear, front) of the rifle along +Z: the butt plate and the muzzle."""
    return -0.16 - rifle.stock[1], 0.1 + rifle.barrel[0]


def card_picture(rifle):
    """The card's picture, drawn by tools/generate_weapon_cards.py."""
    return f"ui/weapons/rifle_{rifle.number}.png"
