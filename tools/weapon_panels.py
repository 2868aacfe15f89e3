"""The weapon-selection and weapon-upgrade panels of the main menu for tools/generate_menus.py:
one card per rifle of tools/rifles.py with its picture, name, stat rows, price and buttons."""
import generate_menus as ui
from generate_menus import obj, rect, fill, image, label, call, button
import rifles

SELECTION = "WeaponSelectionPanel"
UPGRADE = "WeaponUpgradePanel"
CARD_BG = [0.20, 0.22, 0.19, 1]  # the pictures' own background
ROUND_ON_BAR = [0.17, 0.15, 0.09, 1]  # dark brass, read against the bar's khaki fill
UPGRADE_BAR_HEIGHT = 36  # tall enough for the clip's rounds laid in it to read
BLIPS = 5                        # clip-size levels shown: the mission's clip shows five rounds
STAT_ICONS = {"clipsize": "icon_bullets", "damage": "icon_gunshot", "zoom": "icon_spyglass"}
STAT_TERMS = {"clipsize": "CLIP SIZE", "damage": "DAMAGE", "zoom": "ZOOM"}


def camera_click():
    return call("Main Camera", "Click")


def open_selection_calls(menu):
    """The main panel's weapons button: the selection panel in place of the main panel."""
    return [call(f"{menu}/{SELECTION}", "show"), call(f"{menu}/MainPanel", "hide"), camera_click()]


def picture(rifle, size, pos):
    return obj("Picture", [rect(size, pos), image("panel", CARD_BG)], [
        obj("Rifle", [rect((size[0] - 12, size[1] - 12)), {"type": "RawImage", "texture": rifles.card_picture(rifle)}])])


def coins_tag(value, pos, size=(170, 50), anchor=(0.5, 0.5)):
    """A coin and an amount, the amount in its child Value."""
    return obj("Price", [rect(size, pos, anchor=anchor), image("round", [0.05, 0.06, 0.05, 0.75])], [
        obj("Icon", [rect((34, 34), (24, 0), anchor=(0, 0.5)), image("icon_coins", ui.GOLD, preserve_aspect=True)]),
        obj("Value", [rect((size[0] - 56, 50), (48, 0), anchor=(0, 0.5), pivot=(0, 0.5)),
                      ui.text(value=value, size=28, alignment="middle_left")])])


def bar(name, pos, width=260, height=26):
    """A bar whose fill shows a level, five levels filling it; its fill image is `path`/Fill."""
    return obj(name, [rect((width, height), pos, anchor=(0, 0.5), pivot=(0, 0.5)), image("bar_bg")], [
        obj("Fill", [rect((-6, -6), anchor=(0, 0), anchor_max=(1, 1)),
                     image("bar_fill", ui.KHAKI, image_type="filled", fill_method="horizontal", fill_amount=0)])])


def blips(pos):
    """One round per clip-size level; the first element of the list is the row's own mark."""
    return obj("Blips", [rect((260, 34), pos, anchor=(0, 0.5), pivot=(0, 0.5))],
               [obj(f"Blip{j}", [rect((30, 34), (15 + 40 * (j - 1), 0), anchor=(0, 0.5)),
                                 image("icon_bullets", ui.GOLD, preserve_aspect=True)], active=False)
                for j in range(1, BLIPS + 1)])


def bar_blips(pos, width=260, height=UPGRADE_BAR_HEIGHT):
    """The rounds laid in a clip-size bar at `pos` (as bar() places it), one in each fifth: a level
    bought lights its round inside the part of the bar it fills."""
    inner = width - 6  # the fill's own width
    return obj("Blips", [rect((width, height), pos, anchor=(0, 0.5), pivot=(0, 0.5))],
               [obj(f"Blip{j}", [rect((34, height - 8), (3 + inner * (j - 0.5) / BLIPS, 0), anchor=(0, 0.5)),
                                 image("icon_bullets", ROUND_ON_BAR, preserve_aspect=True)], active=False)
                for j in range(1, BLIPS + 1)])


def stat_caption(stat):
    return [obj("Icon", [rect((36, 36), (18, 0), anchor=(0, 0.5)), image(STAT_ICONS[stat], preserve_aspect=True)]),
            ui.fitted(label(STAT_TERMS[stat], size=22, r=rect((150, 40), (48, 0), anchor=(0, 0.5), pivot=(0, 0.5))))]


# ---------------------------------------------------------------- selection

def selection_stat_row(rifle, stat, base, y):
    """A stat of the card: the clip size as rounds with the next level's price, the others as bars."""
    path = f"{base}/{stat}"
    initial, final, prices, _ = rifle.row(stat)
    if stat == "clipsize":
        shown = [blips((200, 0)),
                 obj("Next", [rect((150, 40), (420, 0), anchor=(0, 0.5), pivot=(0, 0.5))], [
                     obj("Icon", [rect((30, 30), (15, 0), anchor=(0, 0.5)), image("icon_upgrade", preserve_aspect=True)]),
                     label(value="", size=22, name="Value", r=rect((110, 40), (40, 0), anchor=(0, 0.5), pivot=(0, 0.5)))])]
        component = {"type": "clip_size_controller", "weapon_number": rifle.number, "initial_value": initial,
                     "final_value": final, "upgrade_price_text": f"{path}/Next/Value", "upgrade_btn": f"{path}/Next",
                     "blips": [f"{path}/Mark"] + [f"{path}/Blips/Blip{j}" for j in range(1, BLIPS + 1)],
                     "upgrade_prices": prices}
        kids = [obj("Mark", [rect((1, 1))])]
    else:
        shown = [bar("Bar", (200, 0))]
        component = {"type": "bar_fill", "inventory_name": stat, "weapon_number": rifle.number, "initial_value": initial,
                     "final_value": final, "bar_image": f"{path}/Bar/Fill"}
        kids = []
    return obj(stat, [rect((640, 44), (0, y), anchor=(0, 0.5), pivot=(0, 0.5)), component],
               stat_caption(stat) + kids + shown)


def selection_card(rifle, panel_path):
    """Rifle n's card: picture, name and stats; bought, its upgrade and play buttons; not yet,
    a padlock, its price and the buy button (so play is only reachable on owned rifles)."""
    base = f"{panel_path}/Box/Cards/Card{rifle.number}"
    price_path = f"{base}/Locked/Price"
    stats = ui.size_group(obj("Stats", [rect((640, 150), (-460, -160), pivot=(0, 0.5))],
                              [selection_stat_row(rifle, s, f"{base}/Stats", 50 - 50 * i) for i, (s, _, _) in enumerate(rifles.STATS)]),
                          [f"{base}/Stats/{s}/Label" for s, _, _ in rifles.STATS])
    locked = obj("Locked", [fill()], [
        obj("Padlock", [rect((56, 56), (280, 200)), image("icon_padlock", ui.GOLD, preserve_aspect=True)]),
        coins_tag(str(rifle.price), (330, -115)),
        button("Buy", [call(panel_path, "buy_weapon", {"object": f"{price_path}/Value"})], "BUY", size=(240, 72),
               pos=(330, -190), icon="icon_shopping-cart")])
    owned = obj("Owned", [fill()], [
        button("Upgrade", [call(panel_path, "upgrade_btn_pressed", rifle.number)], "UPGRADE", size=(240, 72),
               pos=(330, -115), icon="icon_upgrade", color=ui.GREY),
        button("Play", [call(panel_path, "next_pressed")], "PLAY", size=(240, 72), pos=(330, -190), icon="icon_play-button")])
    return obj(f"Card{rifle.number}", [fill(), {"type": "guns", "this_weapon_no": rifle.number,
                                                "locked_obj": f"{base}/Locked", "unlocked_obj": f"{base}/Owned"}], [
        picture(rifle, (640, 256), (0, 120)),
        label(value=rifle.name, size=40, font="title", name="Name", r=rect((640, 56), (-140, -40))),
        stats, locked, owned], active=rifle.number == 1)


def marker_strip(panel_path):
    """A dot per rifle that jumps to it; the lit dot marks the card shown."""
    dots = []
    for r in rifles.RIFLES:
        x = (r.number - (len(rifles.RIFLES) + 1) / 2) * 48
        dots.append(obj(f"Dot{r.number}", [rect((34, 34), (x, 0)), image("round", ui.GREY),
                                           {"type": "Button", "on_click": [call(panel_path, "next_weapon_btn_click", r.number)]}],
                        [obj("Lit", [rect((22, 22)), image("round", ui.GOLD)], active=r.number == 1)]))
    return obj("Strip", [rect((300, 40), (0, 40), anchor=(0.5, 0))], dots)


def back_button(calls):
    back = button("Back", calls, "BACK", size=(220, 66), pos=(140, 44), anchor=(0, 0), icon="icon_return-arrow",
                  color=ui.GREY)
    back["components"][2]["back_button"] = True  # Escape presses it
    return back


def box(contents):
    return obj("Box", [rect((1040, 680)), image("panel_dark", [0.9, 0.9, 0.85, 1])], contents)


def selection_panel(menu, nec_path):
    """One card at a time between previous and next, the marker strip and the coins."""
    root = f"{menu}/{SELECTION}"
    component = {"type": "weapon_selection",
                 "guns": [None] + [f"{root}/Box/Cards/Card{r.number}" for r in rifles.RIFLES],
                 "guns_activated_blip": [None] + [f"{root}/Box/Strip/Dot{r.number}/Lit" for r in rifles.RIFLES],
                 "not_enough_coinobj": nec_path, "loading_panel": f"{menu}/LoadingPanel",
                 "back_panel": f"{menu}/MainPanel", "upgrade_panel": f"{menu}/{UPGRADE}"}
    arrows = [obj(name, [rect((84, 84), (x, 120)), image("round", ui.GREY), {"type": "Button", "on_click": [call(root, method)]}],
                  [obj("Icon", [rect((50, 50)), image(icon, preserve_aspect=True)])])
              for name, x, method, icon in (("Previous", -440, "prev_weapon_btn_click", "icon_previous-button"),
                                            ("Next", 440, "next_weapon_btn_click", "icon_next-button"))]
    contents = [
        label("SELECT WEAPON", size=44, font="title", r=rect((420, 70), (0, -14), anchor=(0.5, 1), pivot=(0.5, 1))),
        ui.value_display("Coins", "coins", "icon_coins", f"{root}/Box/Coins", (-30, -24)),
        obj("Cards", [fill()], [selection_card(r, root) for r in rifles.RIFLES]),
    ] + arrows + [marker_strip(root), back_button([call(root, "back_pressed")])]
    return ui.panel(SELECTION, [obj("Shade", [fill(), image("", ui.DIM)]), box(contents)], active=False,
                    extra=[component, {"type": "ActiveSwitch"}])


# ---------------------------------------------------------------- upgrades

def upgrade_row(rifle, stat, base, nec_path, y):
    """A stat's bar, the price of its next level and the button that buys it."""
    path = f"{base}/{stat}"
    initial, final, prices, _ = rifle.row(stat)
    calls = [call(path, "upgrade_pressed")]
    kids = stat_caption(stat) + [bar("Bar", (200, 0), height=UPGRADE_BAR_HEIGHT)]
    components = [rect((860, 64), (0, y), pivot=(0.5, 0.5)),
                  {"type": "inventory", "inventory_name": stat, "weapon_number": rifle.number, "initial_value": initial,
                   "final_value": final, "upgrade_price_text": f"{path}/Price/Value", "upgrade_btn": f"{path}/Upgrade",
                   "not_enough_coinobj": nec_path, "bar_image": f"{path}/Bar/Fill", "upgrade_prices": prices}]
    if stat == "clipsize":
        # The rounds in the bar, refreshed when a level is bought.
        kids.append(bar_blips((200, 0)))
        components.append({"type": "clip_size_controller", "weapon_number": rifle.number, "initial_value": initial,
                           "final_value": final, "blips": [f"{path}/Mark"] + [f"{path}/Blips/Blip{j}" for j in range(1, BLIPS + 1)],
                           "upgrade_prices": prices})
        kids.append(obj("Mark", [rect((1, 1))]))
        calls.append(call(path, "activate_blips"))
    calls.append(camera_click())
    # The button takes what the price tag can spare, so that "Улучшить" reads as large as "Upgrade".
    kids += [coins_tag("", (555, 0), size=(170, 50), anchor=(0, 0.5)),
             button("Upgrade", calls, "UPGRADE", size=(240, 60), pos=(775, 0), anchor=(0, 0.5), icon="icon_upgrade",
                    font_size=24)]
    return obj(stat, components, kids)


def upgrade_card(rifle, panel_path, nec_path):
    """Rifle n's upgrade rows; a rifle not owned shows its padlock instead."""
    base = f"{panel_path}/Box/Cards/Card{rifle.number}"
    rows = [upgrade_row(rifle, s, f"{base}/Rows", nec_path, -40 - 90 * i) for i, (s, _, _) in enumerate(rifles.STATS)]
    locked = obj("Locked", [fill()], [
        obj("Padlock", [rect((96, 96), (0, -130)), image("icon_padlock", ui.GOLD, preserve_aspect=True)]),
        label("LOCKED", size=32, r=rect((300, 50), (0, -210)))], active=False)
    card = obj(f"Card{rifle.number}", [fill(), {"type": "guns", "this_weapon_no": rifle.number,
                                                "locked_obj": f"{base}/Locked", "unlocked_obj": f"{base}/Rows"}], [
        picture(rifle, (480, 192), (-200, 150)),
        label(value=rifle.name, size=40, font="title", name="Name", r=rect((360, 56), (260, 180))),
        label("UPGRADE", size=28, name="Caption", r=rect((360, 40), (260, 130))),
        ui.size_group(obj("Rows", [fill()], rows), [f"{base}/Rows/{s}/Label" for s, _, _ in rifles.STATS]),
        locked], active=False)
    return ui.size_group(card, [f"{base}/Rows/{s}/Upgrade/Label" for s, _, _ in rifles.STATS])


def upgrade_panel(menu, nec_path):
    """The upgrade card of the rifle the selection asked for: clip size, damage and zoom."""
    root = f"{menu}/{UPGRADE}"
    component = {"type": "weapons_upgrade", "guns": [None] + [f"{root}/Box/Cards/Card{r.number}" for r in rifles.RIFLES],
                 "weapons_selection_panel": f"{menu}/{SELECTION}"}
    contents = [
        ui.value_display("Coins", "coins", "icon_coins", f"{root}/Box/Coins", (-30, -24)),
        obj("Cards", [fill()], [upgrade_card(r, root, nec_path) for r in rifles.RIFLES]),
        back_button([call(root, "back_pressed")])]
    return ui.panel(UPGRADE, [obj("Shade", [fill(), image("", ui.DIM)]), box(contents)], active=False, extra=[component])
