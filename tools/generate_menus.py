#!/usr/bin/env python3
"""Writes the start-up scene (assets/scenes/startup.scene.json) and the main menu
(assets/scenes/main_menu.scene.json): canvases of panels, their buttons bound to the menu's
methods, the level grid and the loading panels.

    python3 tools/generate_menus.py [--out-dir DIR]
"""
import argparse
import json
import os

LEVEL_BUTTONS = 20          # the first page of levels; longer lists scroll
LEVEL_COLUMNS = 5
LIST_LEVELS = 520           # the flat list: one button for every level of a mission
LANGUAGES = [("English", "en"), ("Deutsch", "de"), ("Français", "fr"), ("Español", "es"),
             ("Italiano", "it"), ("Português", "pt"), ("Русский", "ru"), ("Türkçe", "tr")]

INK = [0.98, 0.94, 0.82, 1]
DIM = [0.06, 0.07, 0.06, 0.92]
OLIVE = [0.36, 0.40, 0.24, 1]
KHAKI = [0.62, 0.56, 0.38, 1]
BRICK = [0.55, 0.22, 0.16, 1]
GREY = [0.32, 0.32, 0.30, 1]
SKY = [0.18, 0.21, 0.19, 1]


def obj(name, components=None, children=None, active=True, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def rect(size=(100, 100), pos=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "UiRect", "anchor_min": list(anchor), "anchor_max": list(anchor_max or anchor),
            "pivot": list(pivot), "anchored_position": list(pos), "size_delta": list(size)}


def fill():
    return rect((0, 0), anchor=(0, 0), anchor_max=(1, 1))


def image(sprite="", color=None, **extra):
    c = {"type": "Image", "sprite": sprite}
    if sprite in ("button", "button_pressed", "panel", "panel_dark", "bar_bg", "bar_fill"):
        c["image_type"] = "sliced"
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(term=None, value="", size=30, font="bold", color=INK, alignment="middle_center"):
    c = {"type": "Text", "text": value, "font": font, "font_size": size, "alignment": alignment, "color": color}
    if term:
        c["term"] = term
    return c


def label(term=None, value="", size=30, font="bold", color=INK, name="Label", r=None):
    return obj(name, [r or fill(), text(term, value, size, font, color)])


def fitted(o, smallest=12):
    """The label's text shrinks, down to `smallest`, where a language's words would overrun its rect."""
    for c in o["components"]:
        if c["type"] == "Text":
            c.update({"best_fit": True, "min_size": min(smallest, c["font_size"]), "max_size": c["font_size"]})
    return o


def wrapped(o, smallest=16):
    """A line that breaks between words and shrinks, down to `smallest`, to stay inside its rect."""
    for c in o["components"]:
        if c["type"] == "Text":
            c["wrap"] = True
    return fitted(o, smallest)


def size_group(o, labels):
    """The best-fit labels at the paths `labels` take one size, the largest at which all of them
    fit, so that side by side none stands out smaller in a language with longer words."""
    o["components"].append({"type": "TextSizeGroup", "labels": labels})
    return o


def call(target, method, argument=None):
    c = {"target": target, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, calls, term=None, value="", size=(360, 78), pos=(0, 0), anchor=(0.5, 0.5), icon=None,
           color=OLIVE, font_size=32, extra=None, children=None):
    kids = []
    if icon:
        kids.append(obj("Icon", [rect((46, 46), (42, 0), anchor=(0, 0.5)), image(icon, preserve_aspect=True)]))
    if term or value:
        kids.append(fitted(label(term, value, font_size,
                                 r=rect((-(96 if icon else 24), 0), (28 if icon else 0, 0), anchor=(0, 0), anchor_max=(1, 1)))))
    components = [rect(size, pos, anchor), image("button", color), {"type": "Button", "on_click": calls}]
    return obj(name, components + (extra or []), kids + (children or []))


def escapes(b):
    """Escape and B press this button while it shows, rather than quitting the game."""
    for c in b["components"]:
        if c["type"] == "Button":
            c["back_button"] = True
    return b


def title(term=None, value="", pos=(0, -60), size=64):
    return obj("Title", [rect((1000, 110), pos, anchor=(0.5, 1), pivot=(0.5, 1)),
                         text(term, value, size, "title", INK)])


def panel(name, children, active=True, extra=None, tag=None):
    return obj(name, [fill()] + (extra or []), children, active, tag)


def backdrop():
    """The village as seen from the road in (tools/generate_menu_backdrop.py), dimmed for the menus."""
    return obj("Backdrop", [fill(), {"type": "RawImage", "texture": "ui/menu_backdrop.png", "raycast_target": False}])


def fx(stem):
    return f"audio/fx/{stem}.ogg"


def camera():
    """The camera carries the listener and the effect player every button's "Click" reaches."""
    effects = {"type": "play_fx", "click": fx("click"), "back_btn": fx("back"), "buy_btn": fx("buy"),
               "upgrade_btn": fx("upgrade"), "weapon_equip_btn": fx("equip"), "medic_sound": fx("medic"),
               "request_air_strike": fx("jet"), "play_sound": fx("play"), "Lock": fx("lock")}
    return obj("Main Camera", [{"type": "Camera", "clear_color": SKY}, {"type": "AudioListener"}, {"type": "AudioSource"},
                               effects, {"type": "music_sound_on_off"}], tag="MainCamera")


def music():
    """The menu's march, at the stored music volume."""
    return obj("Music", [{"type": "AudioSource", "clip": "audio/music/menu.ogg", "loop": True},
                         {"type": "ingame_music", "clip1": "audio/music/menu.ogg", "clip2": "audio/music/mission.ogg"},
                         {"type": "music_sound_on_off", "isMusic": True}])


def canvas(children, extra=None):
    return obj("Canvas", [{"type": "Canvas", "reference_resolution": [1280, 800], "match_width_or_height": 0.5}]
               + (extra or []), children)


def progress_bar(name, fill_path_name="Fill"):
    return obj(name, [rect((700, 34), (0, 150), anchor=(0.5, 0)), image("bar_bg")], [
        obj(fill_path_name, [rect((-8, -8), anchor=(0, 0), anchor_max=(1, 1)),
                             image("bar_fill", KHAKI, image_type="filled", fill_method="horizontal", fill_amount=0)])])


# ---------------------------------------------------------------- start-up

def startup_scene():
    consent = panel("Consent", [
        obj("Shade", [fill(), image("", DIM)]),
        # Below the game's title, which stays in view over the question.
        obj("Box", [rect((760, 380), (0, -80)), image("panel", [0.85, 0.82, 0.72, 1])], [
            wrapped(label("PERSONALISED ADS", size=34, r=rect((680, 140), (0, -40), anchor=(0.5, 1), pivot=(0.5, 1)))),
            button("Allow", [call("Starter", "yes_consent", True)], "ALLOW", pos=(-170, -110), size=(300, 84),
                   icon="icon_check-mark"),
            button("Deny", [call("Starter", "yes_consent", False)], "DENY", pos=(170, -110), size=(300, 84),
                   icon="icon_cross-mark", color=GREY),
        ])], active=False)
    waiting = panel("Waiting", [
        label("LOADING", size=34, r=rect((600, 60), (0, 210), anchor=(0.5, 0))),
        progress_bar("Bar"),
    ], active=False, extra=[{"type": "fake_loading", "buttonToLoad": "Canvas/Waiting/Bar/Fill",
                             "preloadingscene_script": "Starter"}])
    return {"objects": [
        camera(),
        # No second banner network comes with the game, so banners are the house banner's.
        obj("AdsObject", [{"type": "AdManager", "IsAdmobAvailable": False}, {"type": "OrviaAds"}, {"type": "Get_Data_From_Server", "account_is": 0},
                           {"type": "Ads_Count_Analytics"}], tag="ads_obj"),
        obj("DateChecker", [{"type": "read_date_starter"}, {"type": "read_date"}]),
        obj("Starter", [{"type": "preloadingscene", "ads_obj": "AdsObject", "date_checker": "DateChecker",
                         "loading_panel": "Canvas/Waiting", "dialog": "Canvas/Consent"}]),
        canvas([backdrop(), title(value="RIDGELINE '44", pos=(0, -150), size=120), waiting, consent]),
    ]}


# ---------------------------------------------------------------- main menu

MENU = "Canvas"  # carries main_menu_1


def main_panel():
    import weapon_panels  # it builds on this module, so it is loaded only once this one is
    rows = [("Play", "play_btn_presssed", None, "PLAY", "icon_play-button"),
            ("Weapons", None, None, "WEAPONS", "icon_rifle"),
            ("Store", "store_open", 0, "STORE", "icon_shopping-cart"),
            ("Settings", "setting_btn_pressed", None, "SETTINGS", "icon_cog")]
    buttons = [button(n, [call(MENU, m, a)] if m else weapon_panels.open_selection_calls(MENU), t, pos=(0, 120 - 96 * i),
                      icon=icon, color=OLIVE if i == 0 else GREY)
               for i, (n, m, a, t, icon) in enumerate(rows)]
    corner = [("Language", "language_change", "icon_globe", -1),
              ("MoreGames", "more_game_pressed", "icon_stars-stack", 0),
              ("Rate", "rate_us_btn_pressed", "icon_round-star", 1),
              ("Exit", "exit", "icon_exit-door", 2)]
    small = [obj(n, [rect((84, 84), (-60 - 100 * (2 - k), 50), anchor=(1, 0)), image("round", GREY),
                     {"type": "Button", "on_click": [call(MENU, m)]}],
                 [obj("Icon", [rect((48, 48)), image(icon, preserve_aspect=True)])]) for n, m, icon, k in corner]
    escapes(small[-1])  # Escape on the main menu asks as the exit button does, rather than quitting at once
    return panel("MainPanel", [header(f"{MENU}/MainPanel"), title(value="RIDGELINE '44", pos=(0, -104), size=120),
                               obj("Buttons", [rect((400, 420), (0, -10))], buttons)] + small,
                 extra=[{"type": "ActiveSwitch"}])  # the weapons button hides it


def slider(base, method, value=0.5):
    """A bar with a handle; dragging it calls `method` on the object at `base`."""
    return obj("Slider", [rect((240, 28), (160, 0)), image("bar_bg"),
                          {"type": "Slider", "fill_rect": f"{base}/Slider/Fill", "handle_rect": f"{base}/Slider/Handle",
                           "value": value, "on_value_changed": [call(base, method)]}], [
        obj("Fill", [rect((0, -8), anchor=(0, 0), anchor_max=(0.5, 1), pivot=(0, 0.5)), image("bar_fill", KHAKI)]),
        obj("Handle", [rect((34, 50), anchor=(0.5, 0.5)), image("slider_handle")])])


def slider_row(name, term, component, y):
    """A caption and a slider whose component binds it to a stored value."""
    base = f"{MENU}/SettingsPanel/Box/{name}"
    return obj(name, [rect((560, 64), (0, y)), {"type": component, "sen_slider": f"{base}/Slider"}], [
        fitted(label(term, size=26, r=rect((260, 64), (-150, 0)))),
        slider(base, "on_slider_change")])


def toggle_row(name, method, term, y):
    path = f"{MENU}/SettingsPanel/Box/{name}/Toggle/Label"
    return obj(name, [rect((560, 64), (0, y))], [
        fitted(label(term, size=30, r=rect((260, 64), (-150, 0)))),
        button("Toggle", [call(MENU, method, {"object": path})], "ON", size=(200, 60), pos=(160, 0),
               extra=[{"type": "switch_caption", "key": name, "label": path}])])


def subtitles_row(y):
    """The radio voice's subtitles on or off; the switch keeps its own stored setting."""
    base = f"{MENU}/SettingsPanel/Box/Subtitles"
    return obj("Subtitles", [rect((560, 64), (0, y)), {"type": "SubtitlesSwitch", "caption": f"{base}/Toggle/Label"}], [
        fitted(label("SUBTITLES", size=30, r=rect((260, 64), (-150, 0)))),
        button("Toggle", [call(base, "toggle")], "ON", size=(200, 60), pos=(160, 0))])


def settings_panel():
    import settings_tabs  # it builds on this module, so it is loaded only once this one is
    rows = [toggle_row("Music", "music_clicked", "MUSIC", 200),
            slider_row("MusicVolume", "MUSIC VOLUME", "music_value", 130),
            toggle_row("Sound", "sound_clicked", "SOUND", 60),
            slider_row("SoundVolume", "SOUND VOLUME", "sound_value", -10),
            slider_row("Sensitivity", "SENSITIVITY", "sensitivity_value", -80),
            subtitles_row(-150),
            button("Language", [call(MENU, "back_of_setting_pressed"), call(MENU, "language_change")], "LANGUAGE", size=(300, 64), pos=(-160, -305),
                   icon="icon_globe", color=GREY)]
    general = [settings_tabs.with_switch(r) for r in rows]
    back = button("Back", [call(MENU, "back_of_setting_pressed")], "BACK", size=(300, 64), pos=(160, -305),
                  icon="icon_return-arrow", color=GREY)
    back["components"][2]["back_button"] = True  # Escape and B leave the settings
    # 1120 wide: the canvas is 1168 units across on a 4:3 screen, the narrowest the game supports.
    captions = [f"{MENU}/SettingsPanel/Box/{r['name']}/Label" for r in rows if r["name"] != "Language"]
    box = size_group(obj("Box", [rect((1120, 720)), image("panel_dark", [0.9, 0.9, 0.85, 1])],
              [label("SETTINGS", size=44, font="title", r=rect((600, 60), (0, -8), anchor=(0.5, 1), pivot=(0.5, 1))),
               settings_tabs.tab_bar([r["name"] for r in general])] + general
              + [settings_tabs.controls_page(), settings_tabs.display_page(), back]), captions)
    return panel("SettingsPanel", [obj("Shade", [fill(), image("", DIM)]), box, settings_tabs.waiting_overlay()], active=False)


def languages_panel():
    buttons = []
    for i, (name, code) in enumerate(LANGUAGES):
        col, row = i % 2, i // 2
        path = f"{MENU}/LanguagesPanel/Grid/{code}"
        buttons.append(button(code, [call(path, "apply"), call(MENU, "language_selection_panel", i + 1)],
                              value=name, size=(330, 74), pos=(-180 + 360 * col, 135 - 90 * row), color=GREY,
                              extra=[{"type": "LanguageSwitcher", "language": code}]))
    return panel("LanguagesPanel", [
        obj("Shade", [fill(), image("", DIM)]),
        title("SELECT LANGUAGE", pos=(0, -40)),
        obj("Grid", [rect((760, 400), (0, -20))], buttons),
        escapes(button("Back", [call(MENU, "language_has_been_changed")], "BACK", size=(260, 72), pos=(0, 70),
                       anchor=(0.5, 0), icon="icon_return-arrow", color=GREY)),
    ], active=False)


def mission_cards():
    cards = []
    for m in range(3):
        base = f"{MENU}/LevelSelectionPanel/Missions/Mission{m + 1}"
        cards.append(obj(f"Mission{m + 1}", [rect((300, 80), (-330 + 330 * m, 0))], [
            obj("Open", [fill(), image("button", KHAKI)], [label(f"MISSION {m + 1}", size=34)]),
            obj("Locked", [fill(), image("button", GREY)], [
                obj("Padlock", [rect((40, 40), (-112, 0)), image("icon_padlock", preserve_aspect=True)]),
                label(f"MISSION {m + 1}", size=30, color=[0.7, 0.7, 0.66, 1],
                      r=rect((-70, 0), (26, 0), anchor=(0, 0), anchor_max=(1, 1)))]),
        ]))
    return obj("Missions", [rect((1000, 80), (0, -130), anchor=(0.5, 1), pivot=(0.5, 1))], cards)


def level_grid():
    grid = f"{MENU}/LevelSelectionPanel/Grid"
    kids = []
    for k in range(1, LEVEL_BUTTONS + 1):
        col, row = (k - 1) % LEVEL_COLUMNS, (k - 1) // LEVEL_COLUMNS
        kids += level_button(grid, k, (-300 + 150 * col, 165 - 110 * row))
    # Two page backgrounds; the stored choice of each page picks one.
    pages = [obj(f"Page{b}", [rect((790, 460)), image("panel", colour)], active=b == 1)
             for b, colour in enumerate([[0.30, 0.32, 0.26, 0.45], [0.36, 0.34, 0.24, 0.45]])]
    # "page / pages" under the grid, midway between its arrows; it hides with the grid.
    caption = obj("PageCaption", [rect((160, 40), (0, -34), anchor=(0.5, 0), pivot=(0.5, 0.5)), image("round", [0.05, 0.06, 0.05, 0.7]),
                                  {"type": "page_caption", "grid": f"{MENU}/LevelSelectionPanel",
                                   "label": f"{grid}/PageCaption/Label"}],
                  [label(value="1 / 1", size=26)])
    return obj("Grid", [rect((760, 440), (0, -80)), {"type": "ActiveSwitch"}], pages + kids + [caption])


def level_button(path, k, pos, anchor=(0.5, 0.5)):
    """Level k's button and its locked cover, as both forms of the level grid show them."""
    button_obj = obj(f"Level{k}", [rect((124, 96), pos, anchor=anchor), image("button", OLIVE),
                                   {"type": "Button", "on_click": [call(MENU, "LevelButtonPressed", {"object": f"{path}/Level{k}"})]},
                                   {"type": "LevelUnlockedHandler", "MyText": f"{path}/Level{k}/Label",
                                    "RECENT": f"{path}/Level{k}/Recent"}],
                     [obj("Recent", [rect((0, 8), (0, 6), anchor=(0.1, 0), anchor_max=(0.9, 0), pivot=(0.5, 0)),
                                     image("white", [0.95, 0.78, 0.30, 1])], active=False),
                      label(value=str(k), size=40, font="title")])
    cover = obj(f"Cover{k}", [rect((124, 96), pos, anchor=anchor), image("button", [0.22, 0.22, 0.21, 1])],
                [obj("Padlock", [rect((44, 44)), image("icon_padlock", [0.75, 0.72, 0.62, 1], preserve_aspect=True)])])
    return [button_obj, cover]


def level_list():
    """The flat form of the level grid: every level of the mission in one row that scrolls
    sideways, and slides to the current level when it opens."""
    base = f"{MENU}/LevelSelectionPanel/LevelList"
    content = f"{base}/Viewport/Content"
    kids = []
    for k in range(1, LIST_LEVELS + 1):
        kids += level_button(content, k, (72 + 134 * (k - 1), 0), anchor=(0, 0.5))
    levels = [None] + [f"{content}/Level{k}" for k in range(1, LIST_LEVELS + 1)]
    scroll = {"type": "ScrollView", "content": content, "viewport": f"{base}/Viewport", "horizontal": True,
              "vertical": False, "movement_type": "clamped",
              "on_drag_begun": [call(base, "StartDrag")]}
    locking = {"type": "level_selection_locking", "unlocked_levels": levels,
               "locked_levels": [None] + [f"{content}/Cover{k}" for k in range(1, LIST_LEVELS + 1)]}
    # The slide moves the list towards its end until the current level stands where level 1 starts.
    # It takes the buttons from the list's locking when it opens.
    slide = {"type": "LevelSelectionScroll", "Scroll_Type": 0, "Com1": f"{base}/CurrentSpot", "panel": content}
    viewport = obj("Viewport", [fill(), {"type": "RectMask"}], [
        obj("Content", [rect((134 * LIST_LEVELS + 10, 110), anchor=(0, 0.5), pivot=(0, 0.5))], kids)])
    return obj("LevelList", [rect((1000, 130), (0, -80)), image("panel", [0.30, 0.32, 0.26, 0.45]), scroll, locking, slide,
                             {"type": "ActiveSwitch"}],
               [viewport, obj("CurrentSpot", [rect((10, 10), (72, 0), anchor=(0, 0.5))])], active=False)


def level_forms_switch():
    """Swaps the paged grid and the flat list."""
    panel_path = f"{MENU}/LevelSelectionPanel"
    paged = ["Grid", "Previous", "Next"]  # the page arrows belong to the paged grid
    to_list = button("AllLevels", [call(f"{panel_path}/{o}", "hide") for o in paged] +
                     [call(f"{panel_path}/LevelList", "show"), call(f"{panel_path}/AllLevels", "hide"),
                      call(f"{panel_path}/Pages", "show")],
                     "ALL LEVELS", size=(240, 72), pos=(-160, 60), anchor=(1, 0), color=GREY,
                     extra=[{"type": "ActiveSwitch"}])
    to_pages = button("Pages", [call(f"{panel_path}/LevelList", "hide")] +
                      [call(f"{panel_path}/{o}", "show") for o in paged] +
                      [call(f"{panel_path}/Pages", "hide"), call(f"{panel_path}/AllLevels", "show")],
                      "PAGES", size=(240, 72), pos=(-160, 60), anchor=(1, 0), color=GREY,
                      extra=[{"type": "ActiveSwitch"}])
    to_pages["active"] = False
    return [to_list, to_pages]


def level_selection_panel():
    grid = f"{MENU}/LevelSelectionPanel/Grid"
    missions = f"{MENU}/LevelSelectionPanel/Missions"
    # Twenty buttons relabelled page by page reach every level of the mission.
    panel_path = f"{MENU}/LevelSelectionPanel"
    locking = {"type": "level_next_controller", "panels": [f"{grid}/Page0", f"{grid}/Page1"],
               "unlocked_levels": [None] + [f"{grid}/Level{k}" for k in range(1, LEVEL_BUTTONS + 1)],
               "locked_levels": [None] + [f"{grid}/Cover{k}" for k in range(1, LEVEL_BUTTONS + 1)]}
    turns = [button(name, [call(panel_path, method)], size=(96, 120), pos=(x, -80), color=GREY,
                    children=[obj("Icon", [rect((56, 56)), image(icon, preserve_aspect=True)])],
                    extra=[{"type": "ActiveSwitch"}])
             for name, method, icon, x in [("Previous", "pre_btn_click", "icon_previous-button", -470),
                                           ("Next", "next_btn_click", "icon_next-button", 470)]]
    cards = {"type": "mission_sel_locking",
             "mission_unlocked": [f"{missions}/Mission{m}/Open" for m in (1, 2, 3)],
             "mission_locked": [f"{missions}/Mission{m}/Locked" for m in (1, 2, 3)]}
    return panel("LevelSelectionPanel", [
        obj("Shade", [fill(), image("", [0.05, 0.06, 0.05, 0.55])]),
        title("SELECT LEVEL", pos=(0, -30)),
        mission_cards(),
        level_grid(),
        level_list(),
        *level_forms_switch(),
        *turns,
        escapes(button("Back", [call(MENU, "back_of_level_selection_pressed")], "BACK", size=(240, 72), pos=(160, 60),
                       anchor=(0, 0), icon="icon_return-arrow", color=GREY)),
    ], active=False, extra=[locking, cards])


def close_cross(prompt):
    """The prompt's corner cross: closes it without an answer, so the player stays in the game."""
    return escapes(obj("Close", [rect((64, 64), (-14, -14), anchor=(1, 1), pivot=(1, 1)), image("round", GREY),
                                 {"type": "Button", "on_click": [call(prompt, "hide"), call("Main Camera", "Click")]}],
                       [obj("Icon", [rect((34, 34)), image("icon_cancel", preserve_aspect=True)])]))


def exit_prompts():
    want = panel("WantToRate", [obj("Shade", [fill(), image("", DIM)]),
                                obj("Box", [rect((700, 320)), image("panel_dark", [0.9, 0.9, 0.85, 1])], [
                                    label("ENJOYING THE GAME", size=38, r=rect((640, 100), (0, 60))),
                                    button("Yes", [call(MENU, "yes_or_no", 1)], "YES", size=(240, 76), pos=(-140, -80)),
                                    button("No", [call(MENU, "yes_or_no", 0)], "NO", size=(240, 76), pos=(140, -80), color=GREY),
                                    close_cross(f"{MENU}/WantToRate")])],
                 active=False, extra=[{"type": "ActiveSwitch"}])
    rate = panel("RateUsPanel", [obj("Shade", [fill(), image("", DIM)]),
                                 obj("Box", [rect((700, 320)), image("panel_dark", [0.9, 0.9, 0.85, 1])], [
                                     label("RATE US", size=44, font="title", r=rect((640, 100), (0, 70))),
                                     button("Rate", [call(MENU, "rate_us_btn_pressed")], "RATE US", size=(260, 76),
                                            pos=(-150, -80), icon="icon_thumb-up"),
                                     escapes(button("Close", [call(MENU, "share_close_main_menu_pressed")], "EXIT", size=(260, 76),
                                                    pos=(150, -80), color=GREY, icon="icon_exit-door"))])],
                 active=False)
    return [want, rate]


# ---------------------------------------------------------------- store and value displays

GOLD = [0.95, 0.78, 0.30, 1]
VALUE_TYPES = {"coins": 0, "stars": 1, "medic": 2, "airstrike": 3}
# (tab name, caption, icon, buy method, packs of (items, price))
STORE_TABS = [("Medic", "MEDIC KITS", "icon_first-aid-kit", "buy_medic_pack", [(1, 300), (3, 800), (6, 1500)]),
              ("AirStrike", "AIR STRIKES", "icon_bombing-run", "buy_air_strike_pack", [(1, 400), (3, 1000), (6, 1800)]),
              ("Armour", "ARMOUR", "icon_armor-upgrade", "buy_armour_pack", [(1, 1200)])]


def value_display(name, kind, icon, path, pos, anchor=(1, 1), width=170):
    """An icon and the stored count it shows; `path` is this object's own path."""
    return obj(name, [rect((width, 50), pos, anchor=anchor, pivot=anchor), image("round", [0.05, 0.06, 0.05, 0.7])], [
        obj("Icon", [rect((40, 40), (26, 0), anchor=(0, 0.5)), image(icon, GOLD if kind in ("coins", "stars") else None,
                                                                       preserve_aspect=True)]),
        obj("Value", [rect((width - 60, 50), (52, 0), anchor=(0, 0.5), pivot=(0, 0.5)),
                      text(value="0", size=28, alignment="middle_left"),
                      {"component": "show_values", "type": VALUE_TYPES[kind], "text": f"{path}/Value"}])])


def header(root):
    """The player's coins, stars, medic kits and air strikes along the top of the main menu."""
    base = f"{root}/Header"
    shown = [("Coins", "coins", "icon_coins"), ("Stars", "stars", "icon_round-star"),
             ("Medic", "medic", "icon_first-aid-kit"), ("AirStrike", "airstrike", "icon_bombing-run")]
    return obj("Header", [fill()], [value_display(n, k, icon, f"{base}/{n}", (-20 - 185 * (3 - i), -20))
                                    for i, (n, k, icon) in enumerate(shown)])


def pack_button(store, tab, method, icon, items, price, x):
    path = f"{store}/Box/Tabs/{tab}/Content/Pack{items}"
    return obj(f"Pack{items}", [rect((220, 250), (x, 0)), image("button", OLIVE),
                                {"type": "Button", "on_click": [call(store, method, {"object": path})]},
                                {"type": "purchase_meta", "text_label": f"{path}/Price/Value", "number_of_items": items,
                                 "price": price}], [
        obj("Icon", [rect((96, 96), (0, 50)), image(icon, preserve_aspect=True)]),
        label(value=f"x{items}", size=36, font="title", name="Count", r=rect((200, 50), (0, -30))),
        obj("Price", [rect((180, 50), (0, -90)), image("round", [0.05, 0.06, 0.05, 0.7])], [
            obj("Icon", [rect((34, 34), (24, 0), anchor=(0, 0.5)), image("icon_coins", GOLD, preserve_aspect=True)]),
            obj("Value", [rect((120, 50), (48, 0), anchor=(0, 0.5), pivot=(0, 0.5)), text(value=str(price), size=28,
                                                                                      alignment="middle_left")])])])


def store_tab(store, i, tab, caption, icon, method, packs):
    base = f"{store}/Box/Tabs/{tab}"
    width = 240 * len(packs)
    content = obj("Content", [rect((width, 260), (0, -30))],
                  [pack_button(store, tab, method, icon, n, price, -width / 2 + 120 + 240 * k)
                   for k, (n, price) in enumerate(packs)])
    frame = obj("Highlight", [rect((width + 20, 280), (0, -30)), image("panel", [0.95, 0.78, 0.30, 0.25])])
    tab_button = button("Button", [call(store, "panel_active_click", i), call(store, "button_active_click", i)],
                        caption, size=(250, 64), pos=(-265 + 265 * i, 150), color=GREY, font_size=26,
                        children=[obj("Selected", [rect((250, 8), (0, -34)), image("white", GOLD)])])
    return obj(tab, [fill()], [tab_button, frame, content])


def store_panel(root, nec_path):
    """The store: a tab each for medic kits, air strikes and armour, packs bought with coins."""
    store = f"{root}/StorePanel"
    tabs = [store_tab(store, i, *t) for i, t in enumerate(STORE_TABS)]
    displays = [value_display(n, k, icon, f"{store}/Box/{n}", (30 + 190 * i, -26), anchor=(0, 1))
                for i, (n, k, icon) in enumerate([("Coins", "coins", "icon_coins"), ("Medic", "medic", "icon_first-aid-kit"),
                                                 ("AirStrike", "airstrike", "icon_bombing-run")])]
    selection = {"type": "store_selection", "nec_panel": nec_path, "loading_panel": f"{root}/LoadingPanel",
                 "highlight_btn": [f"{store}/Box/Tabs/{t[0]}/Button/Selected" for t in STORE_TABS],
                 "active_panel": [f"{store}/Box/Tabs/{t[0]}/Content" for t in STORE_TABS],
                 "highlight_panel": [f"{store}/Box/Tabs/{t[0]}/Highlight" for t in STORE_TABS]}
    box = obj("Box", [rect((860, 560)), image("panel_dark", [0.9, 0.9, 0.85, 1])], [
        label("STORE", size=44, font="title", r=rect((220, 70), (-40, -16), anchor=(1, 1), pivot=(1, 1))),
        size_group(obj("Tabs", [fill()], tabs), [f"{store}/Box/Tabs/{t[0]}/Button/Label" for t in STORE_TABS]),
        escapes(button("Back", [call(store, "back_pressed")], "BACK", size=(260, 70), pos=(-150, 50), anchor=(0.5, 0),
                       icon="icon_return-arrow", color=GREY)),
        button("Play", [call(store, "play_btn_pressed")], "PLAY", size=(260, 70), pos=(150, 50), anchor=(0.5, 0),
               icon="icon_play-button"),
    ] + displays)
    return panel("StorePanel", [obj("Shade", [fill(), image("", DIM)]), box], active=False, extra=[selection], tag="store")


def message_box(root, name, term, button_term, calls_of, icon, extra=None):
    """A dimmed box with a line of text and one button."""
    path = f"{root}/{name}"
    return panel(name, [obj("Shade", [fill(), image("", DIM)]),
                        obj("Box", [rect((640, 300)), image("panel_dark", [0.9, 0.9, 0.85, 1])], [
                            wrapped(label(term, size=38, r=rect((600, 100), (0, 60)))),
                            escapes(button("Ok", calls_of(path), button_term, size=(240, 76), pos=(0, -80), icon=icon))])],
                 active=False, extra=extra)


def not_enough_coins_panel(root):
    return message_box(root, "NotEnoughCoinsPanel", "NOT ENOUGH COINS", "OK",
                       lambda path: [call(path, "ok_pressed")], "icon_coins", extra=[{"type": "nec_selection"}])


def reward_panel(root):
    return message_box(root, "RewardPanel", "REWARD", "OK", lambda path: [call(MENU, "close_reward_panel")],
                       "icon_present")


LOADING_WORD_END = 51  # right of the bar's centre: half of what "Loading" is wider than " ..."


def loading_panel(root, hides=None):
    base = f"{root}/LoadingPanel"
    return panel("LoadingPanel", [
        obj("Shade", [fill(), image("", SKY)]),
        # The word ends where the dots begin, the two centred over the bar as "Loading ..." reads
        # in English; the dots grow rightwards without moving the word.
        obj("Word", [rect((600, 60), (0, 210), anchor=(0.5, 0))], [
            obj("Label", [rect((300, 60), (LOADING_WORD_END - 150, 0)), text("LOADING", size=34, alignment="middle_right")]),
            obj("Dots", [rect((80, 60), (LOADING_WORD_END + 40, 0)), text(value="", size=34, alignment="middle_left")])]),
        progress_bar("Bar"),
        label(value="0%", size=28, name="Percent", r=rect((200, 40), (0, 100), anchor=(0.5, 0))),
    ], active=False, extra=[{"type": "loading_text", "loading_string": f"{base}/Word/Dots",
                             "percentage_loaded": f"{base}/Percent", "loading_bar": f"{base}/Bar/Fill",
                             **({"objs": hides} if hides else {})}])


def main_menu_scene():
    refs = {"type": "main_menu_1", "main_menu_panel": f"{MENU}/MainPanel",
            "setting_menu_panel": f"{MENU}/SettingsPanel", "level_selection_panel": f"{MENU}/LevelSelectionPanel",
            "Weapon_Selection": f"{MENU}/WeaponSelectionPanel", "Weapon_Upgrade_panel": f"{MENU}/WeaponUpgradePanel",
            "languages_panel": f"{MENU}/LanguagesPanel", "store_panel": f"{MENU}/StorePanel",
            "rate_us_panel": f"{MENU}/RateUsPanel", "want_to_rate": f"{MENU}/WantToRate",
            "reward_panel": f"{MENU}/RewardPanel", "loading_panel": f"{MENU}/LoadingPanel"}
    nec = f"{MENU}/NotEnoughCoinsPanel"
    import weapon_panels
    # The screens first, then the dialogs opened over them: the house banner goes between the two.
    children = ([backdrop(), main_panel(), languages_panel(), level_selection_panel(), settings_panel(),
                 store_panel(MENU, nec), weapon_panels.selection_panel(MENU, nec), weapon_panels.upgrade_panel(MENU, nec),
                 not_enough_coins_panel(MENU), reward_panel(MENU)]
                + exit_prompts() + [loading_panel(MENU, hides=[f"{MENU}/MainPanel/Header"])])
    import house_ads  # it builds on this module, so it is loaded only once this one is
    return {"objects": [
        camera(),
        music(),
        canvas(house_ads.main_menu(MENU, children), extra=[refs]),
        *house_ads.outbound_objects(),
        # Asks again for the house ads' content that has not arrived yet.
        obj("ServerCalling", [{"type": "ServerCalling"}]),
    ]}


def write(path, scene, what):
    body = ",\n".join(json.dumps(o, ensure_ascii=False, separators=(",", ":")) for o in scene["objects"])
    with open(path, "w", encoding="utf-8") as out:
        out.write(f"// {what}, written by tools/generate_menus.py; change the generator, not this file.\n")
        out.write('{"objects":[\n' + body + "\n]}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out-dir", default=os.path.join(os.path.dirname(__file__), "..", "assets", "scenes"))
    args = parser.parse_args()
    write(os.path.join(args.out_dir, "startup.scene.json"), startup_scene(), "The start-up scene")
    write(os.path.join(args.out_dir, "main_menu.scene.json"), main_menu_scene(), "The main menu")


if __name__ == "__main__":
    main()
