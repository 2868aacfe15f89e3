"""The mission's canvas for tools/generate_mission.py: the in-play display and the pause,
result, gift and store panels, their buttons bound to the in-mission interface (GameUI)."""
import generate_menus as ui
from generate_menus import obj, rect, fill, image, label, call, button, title, panel

GUI = "GameUI"
ROOT = "Canvas"
RED = [0.78, 0.16, 0.12, 1]
GOLD = [0.95, 0.78, 0.30, 1]


def back(b):
    """Escape and B press this button while it shows."""
    for c in b["components"]:
        if c["type"] == "Button":
            c["back_button"] = True
    return b


def shade():
    return obj("Shade", [fill(), image("", [0.03, 0.04, 0.03, 0.72])])


def box(size, children, labels=None):
    """A panel's box; the best-fit `labels` (paths), side by side in it, share one size."""
    o = obj("Box", [rect(size), image("panel_dark", [0.9, 0.9, 0.85, 1])], children)
    return ui.size_group(o, labels) if labels else o


def counter(name, icon, pos, value="0", colour=ui.INK):
    """An icon with a number beside it, at the upper left."""
    return obj(name, [rect((260, 46), pos, anchor=(0, 1), pivot=(0, 1))], [
        obj("Icon", [rect((42, 42), (21, 0), anchor=(0, 0.5)), image(icon, colour, preserve_aspect=True)]),
        obj("Count", [rect((200, 46), (56, 0), anchor=(0, 0.5), pivot=(0, 0.5)),
                      ui.text(value=value, size=30, alignment="middle_left")])])


def keyed(button_obj, control, width=84):
    """The key of the bindings table's control presses this in-play button while it shows, and
    stands in its top-left corner (the player's own key, once rebound): `width` units across,
    where a long name ("BACKSPACE") shrinks to fit."""
    path = f"{ROOT}/InGamePanel/{button_obj['name']}"
    button_obj["components"].append({"type": "ButtonKey", "control": control, "key_label": f"{path}/Key"})
    button_obj["children"].append(obj("Key", [rect((width, 20), (6, -3), anchor=(0, 1), pivot=(0, 1)),
                                              ui.text(value="", size=15, color=GOLD, alignment="middle_left")]))
    ui.fitted(button_obj["children"][-1], smallest=8)
    return button_obj


def item_button(name, method, icon, term, x, control):
    """An item button at the top centre: its icon, its name and the count left."""
    return keyed(obj(name, [rect((124, 104), (x, -20), anchor=(0.5, 1), pivot=(0.5, 1)), image("button", ui.OLIVE),
                            {"type": "Button", "on_click": [call(GUI, method)]}], [
        obj("Icon", [rect((54, 54), (0, 12)), image(icon, preserve_aspect=True)]),
        ui.fitted(label(term, size=15, r=rect((120, 22), (0, 10), anchor=(0.5, 0), pivot=(0.5, 0))), smallest=10),
        obj("Count", [rect((44, 34), (-6, -6), anchor=(1, 1), pivot=(1, 1)), image("round", RED)], [
            label(value="0", size=20)])]), control, width=64)  # clear of the count


def health():
    base = f"{ROOT}/InGamePanel/Health"
    return obj("Health", [rect((380, 56), (20, -20), anchor=(0, 1), pivot=(0, 1))], [
        obj("Icon", [rect((46, 46), (23, 0), anchor=(0, 0.5)), image("icon_heart-plus", RED, preserve_aspect=True)]),
        # The fill shrinks towards its left end, whether by its fill amount or by the health bar's scale.
        obj("Bar", [rect((240, 30), (60, 0), anchor=(0, 0.5), pivot=(0, 0.5)), image("bar_bg"),
                    {"type": "health_bar_controller", "fg_object": f"{base}/Bar/Fill"}], [
            obj("Fill", [rect((-6, -6), (3, 0), anchor=(0, 0), anchor_max=(1, 1), pivot=(0, 0.5)),
                         image("bar_fill", RED, image_type="filled", fill_method="horizontal", fill_amount=1)])]),
        obj("Value", [rect((70, 46), (310, 0), anchor=(0, 0.5), pivot=(0, 0.5)),
                      ui.text(value="100", size=30, alignment="middle_left")])]), base


def bullet_display():
    """The clip at the lower right: the magazine mark, then one icon per round, and the flash of
    a fired round that hides itself again."""
    base = f"{ROOT}/InGamePanel/Bullets"
    icons = [obj("Magazine", [rect((40, 40), (20, 0), anchor=(0, 0.5)), image("icon_machine-gun-magazine", GOLD, preserve_aspect=True)])]
    icons += [obj(f"Bullet{i}", [rect((32, 40), (28 + 34 * i, 0), anchor=(0, 0.5)), image("icon_bullets", preserve_aspect=True)])
              for i in range(1, 6)]
    fired = obj("FiredBullet", [rect((40, 40), (-20, 0), anchor=(1, 0.5)), image("icon_bullets", RED, preserve_aspect=True),
                                {"type": "diable_after", "disable_after": 0.4}], active=False)
    return obj("Bullets", [rect((240, 48), (0, 20), anchor=(0.5, 0), pivot=(0.5, 0)),
                           {"type": "clip_size_manager", "bullets": [f"{base}/{o['name']}" for o in icons],
                            "fired_bullet_anim": f"{base}/FiredBullet"},
                           {"type": "ClipCounter"}], icons + [fired])


def radar():
    """The radar at the upper left, below the counters: soldiers as red blips around the player's
    mark, the view pointing up, and a north mark on the rim."""
    base = f"{ROOT}/InGamePanel/Radar"
    line = [0.55, 0.80, 0.50, 0.35]
    return obj("Radar", [rect((180, 180), (20, -248), anchor=(0, 1), pivot=(0, 1)),
                         {"type": "RadarScreen", "range": 120, "blip_template": f"{base}/Blip", "north": f"{base}/North",
                          "player": "Player", "heading": "FpsPlayer/CameraPivot/Main Camera"}], [
        obj("Face", [fill(), image("round", [0.07, 0.13, 0.07, 0.78], raycast_target=False)]),
        obj("RangeRing", [rect((122, 122)), image("round", line, raycast_target=False)]),
        obj("RangeRingInside", [rect((118, 118)), image("round", [0.07, 0.13, 0.07, 1], raycast_target=False)]),
        obj("Across", [rect((164, 2)), image("", line, raycast_target=False)]),
        obj("Along", [rect((2, 164)), image("", line, raycast_target=False)]),
        obj("View", [rect((12, 12)), image("round", [0.95, 0.95, 0.85, 1], raycast_target=False)]),
        obj("North", [rect((24, 24)), ui.text(value="N", size=18, color=GOLD)]),
        obj("Blip", [rect((15, 15)), image("round", [1, 0.32, 0.2, 1], raycast_target=False)], active=False)])


def speed_slider():
    """The walking-speed slider under the radar."""
    base = f"{ROOT}/InGamePanel/WalkSpeed"
    return obj("WalkSpeed", [rect((180, 64), (20, -440), anchor=(0, 1), pivot=(0, 1))], [
        ui.fitted(label("WALK SPEED", size=18, r=rect((180, 24), (0, 0), anchor=(0.5, 1), pivot=(0.5, 1))), smallest=10),
        obj("Slider", [rect((168, 24), (0, 6), anchor=(0.5, 0), pivot=(0.5, 0)), image("bar_bg"),
                       {"type": "Slider", "fill_rect": f"{base}/Slider/Fill", "handle_rect": f"{base}/Slider/Handle",
                        "value": 0.5, "on_value_changed": [call(f"{base}/Slider", "OnSliderChange")]},
                       {"type": "PlayerSpeedSlider", "PlayerWalker": "Player"}], [
            obj("Fill", [rect((0, -8), anchor=(0, 0), anchor_max=(0.5, 1), pivot=(0, 0.5)), image("bar_fill", ui.KHAKI)]),
            obj("Handle", [rect((22, 32)), image("slider_handle")])])])


def zoom_dial():
    """The zoom dial at the right: a press on it and a drag down turn the knob clockwise along the
    gold arc and zoom the scope."""
    base = f"{ROOT}/InGamePanel/ZoomDial"
    return obj("ZoomDial", [rect((170, 170), (-110, 130), anchor=(1, 0.5)), image("round", [0.07, 0.09, 0.06, 0.55]),
                            {"type": "radial_slider_zoom", "_bar": f"{base}/Arc", "button": f"{base}/KnobPivot",
                             "player_obj": "Player"}], [
        obj("Arc", [rect((-8, -8), anchor=(0, 0), anchor_max=(1, 1)),
                    image("round", GOLD, image_type="filled", fill_method="radial360", fill_origin=2, fill_amount=0,
                          raycast_target=False)]),
        obj("Hole", [rect((122, 122)), image("round", [0.10, 0.12, 0.08, 0.9], raycast_target=False)]),
        obj("Icon", [rect((54, 54), (0, 8)), image("icon_magnifying-glass", preserve_aspect=True, raycast_target=False)]),
        ui.fitted(label("ZOOM", size=16, r=rect((100, 22), (0, -34))), smallest=10),
        obj("KnobPivot", [fill()], [
            obj("Knob", [rect((30, 30), (0, -8), anchor=(0.5, 1), pivot=(0.5, 1)),
                         image("round", [0.98, 0.96, 0.88, 1], raycast_target=False)])])])


def zoom_level():
    """Under the zoom dial: how far the rifle's scope reaches, its zoom level times ten ("20X")."""
    return obj("ZoomLevel", [rect((120, 30), (-110, 28), anchor=(1, 0.5)),
                             ui.text(value="10X", size=22, color=GOLD),
                             {"type": "test", "zoom_level_text": f"{ROOT}/InGamePanel/ZoomLevel"}])


def scope_view():
    """The scope's black surround and reticle while zoomed, under the rest of the display."""
    base = f"{ROOT}/InGamePanel/ScopeView"
    return obj("ScopeView", [fill(), {"type": "ScopeOverlay", "vignette": f"{base}/Lens",
                                      "hide_while_zoomed": [f"{ROOT}/InGamePanel/Crosshair"],
                                      "view_model": "FpsPlayer/CameraPivot/Main Camera/Gun"}], [
        obj("Lens", [fill(), {"type": "RawImage", "raycast_target": False}], active=False)])


def tick(name, x, y, angle):
    t = obj(name, [rect((4, 15), (x, y)), image("", [1, 1, 1, 1], raycast_target=False)])
    t["rotation"] = [0, 0, angle]
    return t


def hit_marks():
    """A landed shot's ticks round the crosshair, and the head-shot mark above it."""
    base = f"{ROOT}/InGamePanel/HitMarks"
    ticks = [tick("TickUpLeft", -15, 15, 45), tick("TickUpRight", 15, 15, -45),
             tick("TickDownLeft", -15, -15, -45), tick("TickDownRight", 15, -15, 45)]
    return obj("HitMarks", [fill(), {"type": "HitMarker", "rack": "FpsPlayer/CameraPivot/Main Camera/Gun", "hit_mark": f"{base}/Hit", "head_shot_mark": f"{base}/HeadShot"}], [
        obj("Hit", [rect((60, 60))], ticks, active=False),
        obj("HeadShot", [rect((260, 44), (0, 70))], [
            obj("Icon", [rect((40, 40), (-88, 0)), image("icon_headshot", GOLD, preserve_aspect=True, raycast_target=False)]),
            ui.fitted(label("HEAD SHOT", size=30, color=GOLD, r=rect((200, 44), (24, 0))))], active=False)])


def soldiers_left():
    """The count of soldiers still to fall, a third row under the kills and head shots."""
    base = f"{ROOT}/InGamePanel/SoldiersLeft"
    return obj("SoldiersLeft", [rect((300, 46), (20, -190), anchor=(0, 1), pivot=(0, 1)),
                                {"type": "SoldiersLeftCounter", "wave_system": "WaveSystem", "count_text": f"{base}/Count"}], [
        obj("Icon", [rect((40, 40), (21, 0), anchor=(0, 0.5)), image("icon_brodie-helmet", RED, preserve_aspect=True)]),
        # Two short lines read better than one long line shrunk to a whisper ("Verbliebene Soldaten").
        ui.wrapped(obj("Label", [rect((170, 46), (56, 0), anchor=(0, 0.5), pivot=(0, 0.5)),
                                 ui.text("SOLDIERS LEFT", size=20, alignment="middle_left")]), smallest=12),
        obj("Count", [rect((70, 46), (222, 0), anchor=(0, 0.5), pivot=(0, 0.5)),
                      ui.text(value="0", size=30, alignment="middle_left")])])


def hud_components():
    """On the canvas, tagged "HudCanvas": the holder the in-mission interface takes the radar from."""
    return [{"type": "RadarHandler", "Radar": f"{ROOT}/InGamePanel/Radar"}]


def in_game_panel():
    auto_shoot = keyed(obj("AutoShootButton", [rect((96, 96), (-316, -20), anchor=(1, 1), pivot=(1, 1)), image("button", ui.OLIVE),
                                               {"type": "Button", "on_click": [call(GUI, "AutoShootButtonPressed")]}], [
        obj("Face", [rect((56, 56), (0, 8)), image("icon_crosshair", preserve_aspect=True)]),
        ui.fitted(label("AUTO SHOOT", size=13, r=rect((96, 20), (0, 6), anchor=(0.5, 0), pivot=(0.5, 0))), smallest=10)]),
        "auto_shoot")
    bar, _ = health()
    # The aim mark at the screen centre; the auto-shoot crosshair on the player colours it.
    crosshair = obj("Crosshair", [rect((48, 48)), image("icon_crosshair", preserve_aspect=True, raycast_target=False)])
    items = [f"{ROOT}/InGamePanel/{b}/Label" for b in ("AirStrikeButton", "MedicKitButton")]
    return panel("InGamePanel", [
        scope_view(),
        crosshair,
        hit_marks(),
        bullet_display(),
        bar,
        soldiers_left(),
        radar(),
        speed_slider(),
        zoom_dial(),
        zoom_level(),
        counter("Kills", "icon_death-skull", (20, -86)),
        counter("HeadShots", "icon_headshot", (20, -138), colour=GOLD),
        item_button("AirStrikeButton", "air_strike_pressed", "icon_bomber", "AIR STRIKE", -72, "air_strike"),
        item_button("MedicKitButton", "medi_kit_pressed", "icon_first-aid-kit", "MEDIC KIT", 72, "medic_kit"),
        auto_shoot], extra=[{"type": "TextSizeGroup", "labels": items}])


def pause_button():
    return obj("PauseButton", [rect((96, 96), (-200, -20), anchor=(1, 1), pivot=(1, 1)), image("button", ui.OLIVE),
                               {"type": "Button", "back_button": True, "on_click": [call(GUI, "paused_btn_pressed")]}], [
        obj("Icon", [rect((56, 56)), image("icon_pause-button", preserve_aspect=True)])])


def pause_panel():
    return panel("PausePanel", [shade(), box((560, 470), [
        title("PAUSED", pos=(0, -30)),
        back(button("Resume", [call(GUI, "resume_pressed")], "RESUME", pos=(0, 60), icon="icon_play-button")),
        button("Restart", [call(GUI, "restart_btn_pressed")], "RESTART", pos=(0, -40), icon="icon_anticlockwise-rotation"),
        button("Home", [call(GUI, "home_btn_pressed")], "HOME", pos=(0, -140), icon="icon_house", color=ui.GREY)],
        labels=[f"{ROOT}/PausePanel/Box/{b}/Label" for b in ("Resume", "Restart", "Home")])],
        active=False)


def result_row(name, icon, term, y):
    return obj(name, [rect((600, 60), (0, y))], [
        obj("Icon", [rect((48, 48), (30, 0), anchor=(0, 0.5)), image(icon, GOLD, preserve_aspect=True)]),
        ui.fitted(label(term, size=30, r=rect((370, 60), (70, 0), anchor=(0, 0.5), pivot=(0, 0.5)))),
        obj("Value", [rect((140, 60), (-10, 0), anchor=(1, 0.5), pivot=(1, 0.5)),
                      ui.text(value="0", size=40, color=GOLD, alignment="middle_right")])])


def ok_box(name, term, method, argument=None, icon=None, extra_children=None, extra=None):
    """A small confirmation panel: a line and an OK button, which Escape presses too (rather than
    the panel's covered button behind it, such as the success panel's next)."""
    return panel(name, [shade(), box((620, 300), [
        ui.wrapped(label(term, size=38, r=rect((580, 90), (0, 60)))),
        *(extra_children or []),
        back(button("Ok", [call(GUI, method, argument)], "OK", size=(240, 76), pos=(0, -80), icon=icon))])], active=False,
        extra=extra)


def success_panel():
    path = f"{ROOT}/SuccessPanel"
    doubled = ok_box("DoubledPanel", "DOUBLE COINS", "ok_pressed_doubled", extra_children=[
        obj("Coins", [rect((300, 60), (0, 0)), ui.text(value="0", size=44, color=GOLD)])])
    share_offer = panel("ShareUsPanel", [shade(), box((620, 300), [
        label("SHARE", size=40, font="title", r=rect((580, 90), (0, 60))),
        button("Share", [call(GUI, "share_game")], "SHARE", size=(270, 76), pos=(-150, -80), icon="icon_share"),
        back(button("Close", [call(GUI, "share_close_btn")], "CLOSE", size=(270, 76), pos=(150, -80), color=ui.GREY))])],
        active=False)
    share_added = ok_box("ShareAddedCoins", "REWARD", "ok_pressed_share_added_coins", icon="icon_coins")
    # 920 wide: the row of three offers keeps its words large in the longer languages.
    return panel("SuccessPanel", [shade(), box((920, 540), [
        title("MISSION COMPLETE", pos=(0, -28), size=68),
        ui.size_group(result_row("Coins", "icon_coins", "COINS", 110), [f"{path}/Box/{r}/Label" for r in ("Coins", "Kills")]),
        result_row("Kills", "icon_death-skull", "ENEMIES KILLED", 40),
        back(button("Next", [call(GUI, "next_button_pressed")], "NEXT", size=(420, 84), pos=(0, -60),
                    icon="icon_next-button")),
        # The offer asks the ads object for the victory video, which pays through the interface.
        button("DoubleCoins", [call(f"{path}/Box/DoubleCoins", "double_coins_pressed")], "DOUBLE COINS", size=(330, 72),
               pos=(-255, -165), icon="icon_video-camera", color=ui.BRICK, font_size=26,
               extra=[{"type": "reward_video_interface", "is_double_coins": True}]),
        button("Share", [call(GUI, "simple_share")], "SHARE", size=(250, 72), pos=(50, -165), icon="icon_share",
               color=ui.GREY, font_size=24),
        button("Rate", [call(GUI, "rate_us_pressed")], "RATE US", size=(230, 72), pos=(305, -165), icon="icon_thumb-up",
               color=ui.GREY, font_size=24)], labels=[f"{path}/Box/{b}/Label" for b in ("DoubleCoins", "Share", "Rate")]),
        doubled, share_offer, share_added], active=False), path


def fail_panel():
    return panel("FailPanel", [shade(), box((620, 520), [
        title("MISSION FAILED", pos=(0, -28), size=68),
        button("Restart", [call(GUI, "restart_btn_pressed")], "TRY AGAIN", pos=(0, 60), icon="icon_anticlockwise-rotation"),
        back(button("Home", [call(GUI, "home_btn_pressed")], "HOME", pos=(0, -40), icon="icon_house", color=ui.GREY)),
        button("Buy", [call(GUI, "buy_button_pressed")], "STORE", pos=(0, -140), icon="icon_shopping-cart", color=ui.BRICK)],
        labels=[f"{ROOT}/FailPanel/Box/{b}/Label" for b in ("Restart", "Home", "Buy")])],
        active=False)


def rating_panels():
    want = panel("WantToRate", [shade(), box((700, 320), [
        label("ENJOYING THE GAME", size=38, r=rect((640, 100), (0, 60))),
        button("Yes", [call(GUI, "yes_or_no", 1)], "YES", size=(240, 76), pos=(-140, -80)),
        button("No", [call(GUI, "yes_or_no", 0)], "NO", size=(240, 76), pos=(140, -80), color=ui.GREY)])], active=False)
    rate = panel("RateUsPanel", [shade(), box((700, 320), [
        label("RATE US", size=44, font="title", r=rect((640, 100), (0, 70))),
        button("Rate", [call(GUI, "rate_us_pressed"), call(GUI, "GiftOkPressed", f"{ROOT}/RateUsPanel")], "RATE US",
               size=(260, 76), pos=(-150, -80), icon="icon_thumb-up"),
        back(button("Later", [call(GUI, "GiftOkPressed", f"{ROOT}/RateUsPanel")], "LATER", size=(260, 76), pos=(150, -80),
                    color=ui.GREY))])], active=False)
    return [want, rate]


def gift_crate(panel_path):
    """The gift's crate, shown with its panel and opened by the panel's controller after a moment."""
    crate_path = f"{panel_path}/Box/Crate"
    contents = obj("Contents", [rect((64, 64), (60, 0)), image("icon_crosshair", GOLD, preserve_aspect=True)], active=False)
    crate = obj("Crate", [rect((64, 64), (-30, -5)), image("icon_present", GOLD, preserve_aspect=True),
                          {"type": "Animator", "preset": "empty", "enabled": False},
                          {"type": "ScifiCrate", "objs": [f"{crate_path}/Contents"]}], [contents], active=False)
    controller = [{"type": "Animator", "preset": "empty"}, {"type": "GiftPanelController", "Crate": crate_path, "time": 1.0}]
    return crate, controller


def gift_panels():
    crate, controller = gift_crate(f"{ROOT}/GiftWeaponPanel4")
    gift = ok_box("GiftWeaponPanel4", "NEW WEAPON", "GiftOkPressed", {"object": f"{ROOT}/GiftWeaponPanel4"}, icon="icon_present",
                  extra_children=[crate], extra=controller)
    armour = ok_box("ArmourUpgradedPanel", "ARMOUR UPGRADED", "GiftOkPressed", {"object": f"{ROOT}/ArmourUpgradedPanel"},
                    icon="icon_armor-upgrade")
    return [gift, armour]


def store_panels():
    nec_path = f"{ROOT}/NotEnoughPanel"
    not_enough = panel("NotEnoughPanel", [shade(), box((620, 300), [
        ui.wrapped(label("NOT ENOUGH COINS", size=38, r=rect((580, 90), (0, 60)))),
        back(button("Ok", [call(nec_path, "ok_pressed")], "OK", size=(240, 76), pos=(0, -80), icon="icon_coins"))])],
        active=False, extra=[{"type": "nec_selection"}])
    store = ui.store_panel(ROOT, nec_path)
    for b in store["children"][1]["children"]:
        if b["name"] == "Back":
            back(b)
    reward = ok_box("RewardPanel", "REWARD", "close_reward_panel", icon="icon_coins")
    return [store, not_enough, reward]


def quick_store():
    """The immediate-mode store on the interface object, opened over the stopped mission by a
    cart button under pause: its panel dims the mission and returns to play once the store is
    left (Escape too)."""
    path = f"{ROOT}/QuickStorePanel"
    escape = obj("Back", [rect((2, 2), (1, 1), anchor=(0, 0)), image("", [0, 0, 0, 0]),
                          {"type": "Button", "back_button": True, "on_click": [call(path, "back_pressed")]}])
    panel_ = panel("QuickStorePanel", [shade(), escape], active=False, extra=[{"type": "ImmediateStorePanel", "store": GUI,
                                                                                 "hide_while_open": [f"{ROOT}/PauseButton"]}])
    opener = keyed(obj("StoreButton", [rect((96, 96), (-200, -132), anchor=(1, 1), pivot=(1, 1)), image("button", ui.OLIVE),
                                       {"type": "Button", "on_click": [call(path, "open_from", {"object": f"{ROOT}/InGamePanel"})]}], [
        obj("Icon", [rect((52, 52), (0, 10)), image("icon_shopping-cart", preserve_aspect=True)]),
        label("STORE", size=14, r=rect((96, 20), (0, 6), anchor=(0.5, 0), pivot=(0.5, 0)))]), "store")
    return opener, panel_


def gui_rect(x, y, w, h):
    return {"x": x, "y": y, "width": w, "height": h}


def gui_style(name, background="button", size=30, font="bold", colour=ui.INK, alignment="middle_center", padding=0,
              icon=None, icon_at=None, icon_colour=None):
    s = {"name": name, "font": font, "font_size": size, "text_color": colour, "alignment": alignment, "padding": padding,
         "background": background}
    if background == "button":
        s["active_background"] = "button_pressed"
    if icon:
        s["icon"] = icon
        s["icon_rect"] = gui_rect(*icon_at)
        if icon_colour:
            s["icon_color"] = icon_colour
    return s


def immediate_store():
    """The immediate-mode store on the interface object, laid out at 1280 x 800: medic kits on
    the upper row, air strikes on the lower, armour at the right, coins at the top."""
    pack_w, pack_h, row_y, col_x = 210, 200, (210, 440), (190, 420, 650)

    def packs(icon, colour, y):
        styles = [gui_style(f"pack{i + 1}", size=46, font="title", alignment="upper_right", padding=14,
                            icon=icon, icon_at=(36, 40, 110, 110), icon_colour=colour) for i in range(3)]
        return styles, [gui_rect(x, y, pack_w, pack_h) for x in col_x]

    custom = [{"name": f"style{i}"} for i in range(19)]
    custom[8] = gui_style("coins", background="bar_bg", size=44, font="title", colour=GOLD, alignment="middle_right",
                          padding=18, icon="icon_coins", icon_at=(14, 11, 48, 48), icon_colour=GOLD)
    price = dict(size=30, colour=GOLD, alignment="lower_center", padding=12, icon_colour=GOLD)
    custom[11] = gui_style("price", background="", icon="icon_coins", icon_at=(30, 154, 34, 34), **price)
    custom[18] = gui_style("armour price", background="", icon="icon_coins", icon_at=(26, 384, 34, 34), **price)
    skin = {"box": gui_style("prompt", background="panel", size=44, font="title", alignment="upper_center", padding=46,
                             icon="icon_two-coins", icon_at=(200, 120, 100, 100), icon_colour=GOLD),
            "custom_styles": custom}
    medic_styles, medic_rects = packs("icon_first-aid-kit", [0.95, 0.45, 0.40, 1], row_y[0])
    strike_styles, strike_rects = packs("icon_bomber", ui.INK, row_y[1])
    panel_rect = gui_rect(140, 80, 1000, 600)
    return {"type": "store", "is_game_play": True, "skin": skin,
            "store_bg": "panel_dark", "store_bgR": panel_rect, "total_coins_labelR": gui_rect(870, 105, 240, 70),
            "play_btn": gui_style("play", size=30, icon="icon_play-button", icon_at=(14, 15, 40, 40)),
            "play_btnR": gui_rect(530, 105, 220, 70),
            "medi_pack_screen_btn": medic_styles, "medi_pack_screen_btnR": medic_rects,
            "air_strike_screen_btn": strike_styles, "air_strike_screen_btnR": strike_rects,
            "armour_btn": gui_style("armour", icon="icon_armor-upgrade", icon_at=(30, 110, 140, 140), icon_colour=GOLD),
            "armour_btnR": gui_rect(900, 210, 200, 430),
            "back_btn": gui_style("back", size=28, icon="icon_return-arrow", icon_at=(14, 15, 40, 40)),
            "back_btnR": gui_rect(170, 105, 220, 70),
            "black_trans_bg": "ui/store/black_trans.png",
            "not_coin_main_bg": "panel_dark", "not_coin_main_bgR": panel_rect,
            "not_coin_bg": "panel", "not_coin_bgR": gui_rect(390, 230, 500, 320),
            "ok_btn": gui_style("ok", size=30, icon="icon_check-mark", icon_at=(14, 15, 40, 40)),
            "ok_btnR": gui_rect(540, 460, 200, 70),
            # Blank: the more-games button draws nothing here.
            "generic_more_games_btn": {"name": "more games", "background": ""}}


def gui_fields():
    """The in-mission interface's references into the canvas."""
    play = f"{ROOT}/InGamePanel"
    success = f"{ROOT}/SuccessPanel"
    return {
        "health_image": f"{play}/Health/Bar/Fill", "health_value_count": f"{play}/Health/Value",
        "air_strike_count": f"{play}/AirStrikeButton/Count/Label", "medi_kit_count": f"{play}/MedicKitButton/Count/Label",
        "enemies_killed_count": f"{play}/Kills/Count", "head_shot_count_text": f"{play}/HeadShots/Count",
        "AutoSHootScript": "Player", "AutoShootImage": f"{play}/AutoShootButton/Face",
        "OnAutoShootSprite": "icon_crosshair", "OffAutoShootSprite": "icon_cancel",
        # The weapon button too: it is a play control, not something to show over a panel.
        "GamePlayCanvas": [f"{ROOT}/FireButton", f"{ROOT}/JoyStick", f"{ROOT}/PauseButton", f"{ROOT}/WeaponSwitchButton", play],
        "ingame_penel": play, "pause_panel": f"{ROOT}/PausePanel", "store_panel": f"{ROOT}/StorePanel",
        "loading_obj": f"{ROOT}/LoadingPanel", "not_enough_panel": f"{ROOT}/NotEnoughPanel",
        "reward_panel": f"{ROOT}/RewardPanel",
        "level_success_panel": success, "level_fail_panel": f"{ROOT}/FailPanel",
        "game_end_total_coins": f"{success}/Box/Coins/Value", "game_end_enimies_killed_count": f"{success}/Box/Kills/Value",
        "GiftWeaponPanel": [None, None, None, None, f"{ROOT}/GiftWeaponPanel4"],
        "ArmourUpgradedPanel": f"{ROOT}/ArmourUpgradedPanel", "InGameCanvas": ROOT,
        "want_to_rate": f"{ROOT}/WantToRate", "rate_us_panel": f"{ROOT}/RateUsPanel",
        "share_us_panel": f"{success}/ShareUsPanel", "share_added_coins": f"{success}/ShareAddedCoins",
        "doubled_panel": f"{success}/DoubledPanel", "double_coins_text": f"{success}/DoubledPanel/Box/Coins",
        "Weapons": "FpsPlayer/CameraPivot/Main Camera/Gun", "StarterScript": GUI, "WaveSystem": "WaveSystem",
    }


def subtitles():
    """The radio's words, above the clip display, while a line is heard: the radio voice's and
    the nudges the in-mission interface speaks."""
    base = f"{ROOT}/Subtitles"
    words = ui.text(size=26, color=ui.INK)
    words.update({"wrap": True, "best_fit": True, "min_size": 16, "max_size": 26})
    return obj("Subtitles", [rect((0, 0), anchor=(0, 0), anchor_max=(1, 0)),
                             {"type": "Subtitles", "voices": ["RadioVoice", GUI], "box": f"{base}/Box", "line": f"{base}/Box/Line"}], [
        obj("Box", [rect((760, 60), (0, 112), anchor=(0.5, 0), pivot=(0.5, 0)), image("", [0.04, 0.05, 0.04, 0.72],
                                                                                      raycast_target=False)],
            [obj("Line", [rect((-32, -8), anchor=(0, 0), anchor_max=(1, 1)), words])], active=False)])


def panels():
    """The canvas's children after the start panel and the touch-control stand-ins."""
    success, _ = success_panel()
    fail = fail_panel()
    tester = add_interface_effects(success, fail)
    play = in_game_panel()
    store_button, store_panel = quick_store()
    play["children"].append(store_button)
    return ([play, subtitles(), pause_button(), pause_panel(), success, fail] + rating_panels()
            + gift_panels() + store_panels() + [store_panel, ui.loading_panel(ROOT), tester])


# ---------------------------------------------------------------- first-run tutorials

def hint_text(term, size=26, colour=ui.INK, r=None, name="Label"):
    """A tutorial line: wrapped, shrunk where a language's words would overrun its rect (a line
    spilling out would run into the next one), and clicks pass through it to the game."""
    t = ui.text(term, size=size, color=colour)
    t.update({"wrap": True, "raycast_target": False})
    return ui.fitted(obj(name, [r or fill(), t]))


def hint_card(name, icon, icon_colour, touch_term, keys_term):
    """A hint below the centre, clear of the subtitles: an icon, the touch-screen line and the mouse line."""
    return obj(name, [rect((780, 112), (0, 196), anchor=(0.5, 0), pivot=(0.5, 0)),
                      image("panel_dark", [1, 1, 1, 0.9], raycast_target=False)], [
        obj("Icon", [rect((72, 72), (62, 0), anchor=(0, 0.5)), image(icon, icon_colour, preserve_aspect=True, raycast_target=False)]),
        hint_text(touch_term, 26, r=rect((650, 50), (-20, -12), anchor=(1, 1), pivot=(1, 1)), name="Touch"),
        hint_text(keys_term, 20, GOLD, r=rect((650, 40), (-20, 14), anchor=(1, 0), pivot=(1, 0)), name="Keys")], active=False)


def tutorial():
    """The first-run tutorials' frame (a training banner under the soldiers-left count) with the two
    tutorials' objectives and the look-around and fire hints. Nothing here takes a click."""
    banner = obj("Banner", [rect((300, 56), (0, -182), anchor=(0.5, 1), pivot=(0.5, 1)),
                            image("panel_dark", [1, 1, 1, 0.9], raycast_target=False)], [
        obj("Icon", [rect((40, 40), (36, 0), anchor=(0, 0.5)), image("icon_flag-objective", GOLD, preserve_aspect=True,
                                                                        raycast_target=False)]),
        hint_text("TRAINING", 28, GOLD, r=rect((220, 52), (-16, 0), anchor=(1, 0.5), pivot=(1, 0.5)), name="Title")])

    def objective(name, term):
        return obj(name, [rect((680, 52), (0, -246), anchor=(0.5, 1), pivot=(0.5, 1)),
                          image("", [0.05, 0.06, 0.04, 0.6], raycast_target=False)], [hint_text(term, 24)], active=False)
    first = objective("TutFirstLevel", "ELIMINATE ALL ENEMIES")
    second = objective("TutSecondLevel", "WEAPON SWITCH HINT")
    look = hint_card("JoyStickPanel", "icon_binoculars", ui.INK, "LOOK HINT", "LOOK HINT KEYS")
    # With the mouse held in play, no button is held to look.
    keys = f"{ROOT}/TutorialMian/JoyStickPanel/Keys"
    child(look, "Keys")["components"].append({"type": "OptionTerm", "key": "opt_mouse_look", "label": keys,
                                             "terms": ["LOOK HINT KEYS", "LOOK HINT CAPTURED"]})
    fire = hint_card("FirePanel", "icon_crosshair", RED, "FIRE HINT", "FIRE HINT KEYS")
    return obj("TutorialMian", [fill()], [banner, first, second, look, fire], active=False)


def weapon_switch_button():
    """Changes the rifle, and ends the second tutorial that asks for it."""
    gun = "FpsPlayer/CameraPivot/Main Camera/Gun"
    return obj("WeaponSwitchButton", [rect((96, 96), (-200, -244), anchor=(1, 1), pivot=(1, 1)), image("button", ui.OLIVE),
                                      {"type": "Button", "on_click": [call(gun, "next_weapon"), call(GUI, "WeaponSitched")]}], [
        obj("Icon", [rect((60, 60), (0, 10)), image("icon_rifle", preserve_aspect=True)]),
        label("WEAPON", size=14, r=rect((96, 20), (0, 6), anchor=(0.5, 0), pivot=(0.5, 0)))])


# ---------------------------------------------------------------- small interface effects

def child(o, name):
    return next(c for c in o["children"] if c["name"] == name)


def add_interface_effects(success, fail):
    """A red mark drawn in behind the success title and stretched, a random tip under the failure
    title, and the health-bar tester, left switched off: it would drive the real health bar
    through 70, 35 and 0 (a developer switches it on to try the bar)."""
    mark = obj("ScratchMark", [rect((200, 60), (0, -55), anchor=(0.5, 1), pivot=(0.5, 1)),
                               image("", [1, 1, 1, 0], raycast_target=False), {"type": "scratch_effect",
                                                                            "child_image": f"{ROOT}/SuccessPanel/Box/ScratchMark/Mark"}], [
        obj("Mark", [fill(), image("bar_fill", [0.62, 0.10, 0.08, 0.9], image_type="filled", fill_method="horizontal",
                                   fill_amount=0, raycast_target=False)])])
    child(success, "Box")["children"].insert(0, mark)
    tips = ["TIP COVER", "TIP NOISE", "TIP HEAD", "TIP MEDIC", "TIP AIR STRIKE"]
    tip = hint_text(None, 18, GOLD, r=rect((600, 44), (0, -110), anchor=(0.5, 1), pivot=(0.5, 1)), name="Tip")
    tip["components"].append({"type": "show_random_texts", "texts": tips})
    child(fail, "Box")["children"].insert(1, tip)
    return obj("HealthBarTester", [{"type": "tester", "health_bar_obj": f"{ROOT}/InGamePanel/Health/Bar"}], active=False)
