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

    def __init__(self, number, name, price, stock, metal, barrel, scope, magazine, clip, damage, zoom, mount="rings"):
        self.number = number
        self.name = name
        self.price = price          # coins; 0: every player owns it
        self.stock = stock          # (tint, length, drop): the butt's length and how far it drops
        self.metal = metal          # tint of the barrel, receiver and scope
        self.barrel = barrel        # (length, diameter)
        self.scope = scope          # None or (length, tube diameter, objective diameter)
        self.magazine = magazine    # a box magazine under the receiver
        self.mount = mount          # the scope's mount: "rings" on two blocks, or "turret" (a base, a turret and a lever)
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
            ]
            parts += self.turret_mount(tube) if self.mount == "turret" else [
                ("MountFront", "box", [0, 0.035, 0.08], [0.02, 0.03, 0.02], metal, None),
                ("MountRear", "box", [0, 0.035, -0.05], [0.02, 0.03, 0.02], metal, None),
            ]
        else:
            parts.append(("FrontSight", "box", [0, 0.028, 0.1 + length - 0.03], [0.006, 0.02, 0.01], metal, None))
            parts.append(("RearSight", "box", [0, 0.032, 0.05], [0.02, 0.012, 0.02], metal, None))
        return parts


    def turret_mount(self, tube):
        """A sniper's quick-detachable mount: a base along the receiver, a round turret under the
        rear ring, a front block with its release lever, and the rings clamped round the tube."""
        metal = ("metal", self.metal)
        along = [90, 0, 0]
        ring = [tube * 1.3, 0.014, tube * 1.3]
        return [
            ("MountBase", "box", [0, 0.028, 0.01], [0.026, 0.008, 0.17], metal, None),
            ("MountTurret", "cylinder", [0, 0.038, -0.05], [0.028, 0.02, 0.028], metal, None),
            ("MountFront", "box", [0, 0.038, 0.07], [0.022, 0.02, 0.026], metal, None),
            ("MountLever", "box", [0.018, 0.046, 0.07], [0.006, 0.008, 0.034], metal, [0, 12, 0]),
            ("RingRear", "cylinder", [0, 0.06, -0.05], ring, metal, along),
            ("RingFront", "cylinder", [0, 0.06, 0.07], ring, metal, along),
        ]


RIFLES = [
    Rifle(1, "KARABINER 98", 0, (WALNUT, 0.36, 0.03), BLUED, (0.5, 0.024), (0.22, 0.03, 0.038), False,
          clip=(3, 5, [0, 0, 0, 0, 150, 300], [0, 1, 2, 3, 4, 5]),
          damage=(1, 5, [0, 0, 100, 250, 500, 900], [0, 60, 75, 100, 125, 150]),
          zoom=(1, 3, [0, 0, 150, 400], [0, 7.5, 5.0, 3.75]), mount="turret"),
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


# The hands holding a rifle in the first-person view, in the same frame as its parts.
SKIN = (0.78, 0.60, 0.48)
SLEEVE = (0.33, 0.32, 0.22)  # the olive-drab wool of the player's tunic
CUFF = (0.27, 0.26, 0.18)


def segment(name, start, end, diameter, colour):
    """A cylinder from `start` to `end`: a finger's bone, a wrist, a length of sleeve."""
    d = [b - a for a, b in zip(start, end)]
    length = math.sqrt(sum(c * c for c in d))
    pitch = math.degrees(math.acos(d[1] / length))  # tilts the cylinder's height (+Y) off the vertical
    yaw = math.degrees(math.atan2(d[0], d[2]))
    centre = [round((a + b) / 2, 4) for a, b in zip(start, end)]
    return (name, "cylinder", centre, [diameter, round(length, 4), diameter], colour, [round(pitch, 2), round(yaw, 2), 0])


def joint(name, at, diameter, colour):
    return (name, "sphere", at, [diameter] * 3, colour, None)


def digit(name, points, diameter, colour, first_joint=0):
    """A finger or thumb through its knuckle, joints and tip: a sphere at each bend rounds the
    cylinders of its bones into one another, and the tip tapers. Bends before `first_joint` are
    out of the eye's sight behind the rifle or the palm and go without their sphere."""
    parts = []
    for i, (a, b) in enumerate(zip(points, points[1:])):
        width = diameter * (1.0 - 0.1 * i)
        if i >= first_joint:
            parts.append(joint(f"{name}Joint{i}", a, width * 1.1, colour))
        parts.append(segment(f"{name}Bone{i}", a, b, width, colour))
    parts.append(joint(f"{name}Tip", points[-1], diameter * (1.0 - 0.1 * (len(points) - 2)), colour))
    return parts


def sleeve(side, wrist, elbow, colour=SLEEVE):
    """The forearm's skin out of the hand, the cuff round it and the sleeve widening to the elbow."""
    d = [b - a for a, b in zip(wrist, elbow)]
    at = lambda t: [round(w + t * c, 4) for w, c in zip(wrist, d)]
    return [segment(f"{side}Wrist", wrist, at(0.16), 0.056, SKIN),
            segment(f"{side}Cuff", at(0.1), at(0.22), 0.082, CUFF),
            segment(f"{side}Forearm", at(0.2), at(0.6), 0.088, colour),
            segment(f"{side}Sleeve", at(0.58), elbow, 0.104, colour)]


def right_hand():
    """The right hand round the wrist of the stock (x -0.02..0.02, y -0.055..-0.005): the palm on
    its right side, three fingers curled under it and up its left side, the index finger crooked
    on the trigger and the thumb over the top."""
    parts = [("RightPalm", "box", [0.036, -0.036, -0.118], [0.03, 0.064, 0.08], SKIN, [0, 0, -8]),
             segment("RightBack", [0.04, -0.01, -0.156], [0.038, -0.012, -0.08], 0.03, SKIN),  # rounds its top
             joint("RightHeel", [0.032, -0.03, -0.158], 0.05, SKIN)]
    for i, (finger, z) in enumerate((("RightMiddle", -0.088), ("RightRing", -0.11), ("RightLittle", -0.13))):
        d = 0.019 - 0.001 * i
        parts += digit(finger, [[0.032, -0.068, z], [0.0, -0.07, z + 0.002], [-0.029, -0.056, z + 0.004],
                                [-0.031, -0.03, z + 0.004]], d, SKIN, first_joint=1)
    parts += digit("RightIndex", [[0.03, -0.058, -0.068], [0.014, -0.066, -0.042], [0.004, -0.058, -0.026],
                                  [0.003, -0.044, -0.028]], 0.018, SKIN)
    parts += digit("RightThumb", [[0.03, -0.004, -0.145], [0.014, 0.006, -0.125], [-0.01, 0.005, -0.108],
                                  [-0.024, -0.004, -0.098]], 0.021, SKIN)
    return parts + sleeve("Right", [0.035, -0.045, -0.165], [0.2, -0.32, -0.6])


def left_hand(forend_z):
    """The left hand cupped under the forend (x -0.024..0.024, y -0.042..-0.002) at `forend_z`:
    the palm beneath, the thumb along its left side, the fingers up its right side."""
    z = forend_z
    parts = [("LeftPalm", "box", [-0.004, -0.056, z - 0.006], [0.066, 0.026, 0.084], SKIN, [0, 0, 6]),
             joint("LeftHeel", [-0.012, -0.06, z - 0.048], 0.05, SKIN),
             joint("LeftThumbBall", [-0.03, -0.05, z - 0.02], 0.036, SKIN)]
    for i, (finger, dz) in enumerate((("LeftIndex", 0.03), ("LeftMiddle", 0.01), ("LeftRing", -0.01), ("LeftLittle", -0.03))):
        d = 0.019 - 0.001 * i
        parts += digit(finger, [[0.03, -0.06, z + dz], [0.035, -0.036, z + dz + 0.002], [0.033, -0.014, z + dz + 0.003],
                                [0.022, -0.002, z + dz + 0.003]], d, SKIN, first_joint=2)
    parts += digit("LeftThumb", [[-0.032, -0.052, z - 0.018], [-0.036, -0.036, z + 0.004], [-0.034, -0.022, z + 0.026],
                                 [-0.03, -0.014, z + 0.044]], 0.021, SKIN)
    return parts + sleeve("Left", [-0.016, -0.066, z - 0.06], [-0.2, -0.4, z - 0.55])


def hands(forend_z):
    """(name, mesh, position, size, colour, rotation): the right hand round the wrist of the stock,
    the left under the forend at `forend_z`, and the sleeves running back out of the view."""
    return right_hand() + left_hand(forend_z)


def held_forend(rifle):
    """Where the left hand holds the rifle along +Z: under the middle of the forend."""
    return 0.1 + rifle.barrel[0] * 0.25
