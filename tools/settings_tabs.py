"""The tabs of the main menu's settings panel for tools/generate_menus.py: General (the sound,
sensitivity and language rows), Controls (look options and the rebinding list of
assets/config/bindings.json) and Display (window, frame rate, interface scale, accessibility)."""
import json
import os
import re

import generate_menus as ui
from generate_menus import obj, rect, fill, image, label, call, button, INK, KHAKI, GREY, DIM

BOX = "Canvas/SettingsPanel/Box"
TABS = [("General", "GENERAL"), ("Controls", "CONTROLS"), ("Display", "DISPLAY")]
PAGE_SIZE = (1100, 500)
PAGE_Y = -20
ROW_W = 520
SWITCH = (["OFF", "ON"], None)
FRAME_CAPS = (["30", "60", "120", "144", "UNLIMITED"], [30, 60, 120, 144, 0])
MARKERS = (["STANDARD", "COLOUR-BLIND SAFE"], None)
MOUSE_LOOK = (["HOLD BUTTON", "ALWAYS"], None)
# The rebinding list's captions, by the control names of the bindings table.
CONTROL_TERMS = {
    "move_forward": "MOVE FORWARD", "move_back": "MOVE BACK", "move_left": "MOVE LEFT", "move_right": "MOVE RIGHT",
    "fire": "FIRE", "aim": "AIM", "look": "LOOK", "zoom_in": "ZOOM IN", "zoom_out": "ZOOM OUT",
    "crouch": "CROUCH", "prone": "LIE PRONE", "jump": "JUMP", "sprint": "SPRINT", "reload": "RELOAD",
    "use": "USE", "next_weapon": "NEXT WEAPON", "previous_weapon": "PREVIOUS WEAPON",
    "lean_left": "LEAN LEFT", "lean_right": "LEAN RIGHT", "toggle_camera": "SWITCH CAMERA",
}


def bound_controls():
    """The controls of the shipped bindings table, in its order (the look rates are no controls)."""
    path = os.path.join(os.path.dirname(__file__), "..", "assets", "config", "bindings.json")
    with open(path, encoding="utf-8") as f:
        table = json.loads(re.sub(r"^\s*//.*$", "", f.read(), flags=re.M))
    return [name for name, keys in table.items() if isinstance(keys, list)]


def page(name, children, active):
    """A tab's page; the captions of its option rows share one size."""
    rows = [c["name"] for c in children if any(k["name"] == "Caption" for k in c.get("children", []))]
    return ui.size_group(obj(name, [rect(PAGE_SIZE, (0, PAGE_Y)), {"type": "ActiveSwitch"}], children, active),
                         [f"{BOX}/{name}/{r}/Caption" for r in rows])


def heading(term, x, y):
    return ui.fitted(label(term, size=28, font="title", color=KHAKI, name="Heading", r=rect((ROW_W, 40), (x, y))))


def caption(term):
    """An option's name; a long one takes two lines rather than shrinking its whole column."""
    words = ui.text(term, "", 22, alignment="middle_right")
    words["wrap"] = True
    return ui.fitted(obj("Caption", [rect((290, 56), (-105, 0)), words]))


def choice_row(page_name, name, term, key, choices, x, y):
    base = f"{BOX}/{page_name}/{name}"
    terms, values = choices
    choice = {"type": "SettingChoice", "key": key, "choices": terms, "label": f"{base}/Button/Label"}
    if values:
        choice["values"] = values
    return obj(name, [rect((ROW_W, 56), (x, y)), choice], [
        caption(term),
        button("Button", [call(base, "next")], terms[0], size=(200, 50), pos=(160, 0), font_size=22, color=GREY)])


def slider_row(page_name, name, term, key, x, y, unit="", decimals=0):
    base = f"{BOX}/{page_name}/{name}"
    bar = ui.slider(base, "changed")
    bar["components"][0] = rect((150, 22), (135, 0))
    bar["children"][1]["components"][0] = rect((24, 38), anchor=(0.5, 0.5))
    return obj(name, [rect((ROW_W, 56), (x, y)), {"type": "SettingSlider", "key": key, "slider": f"{base}/Slider",
                                                 "value_text": f"{base}/Value", "unit": unit, "decimals": decimals}], [
        caption(term),
        bar,
        label(value="", size=20, r=rect((80, 56), (255, 0)), name="Value")])


def subtitles_row(page_name, x, y):
    base = f"{BOX}/{page_name}/Subtitles"
    return obj("Subtitles", [rect((ROW_W, 56), (x, y)), {"type": "SubtitlesSwitch", "caption": f"{base}/Button/Label"}], [
        caption("SUBTITLES"),
        button("Button", [call(base, "toggle")], "ON", size=(200, 50), pos=(160, 0), font_size=22, color=GREY)])


def bindings(x):
    """One row per control: its caption and a button with its keys that waits for a new one."""
    base = f"{BOX}/Controls/Bindings"
    controls = bound_controls()
    # The rows share the list's height; past twenty controls they draw closer.
    step = min(22, 440 / len(controls))
    rows = []
    for i, control in enumerate(controls):
        rows.append(obj(control, [rect((ROW_W, step), (0, round(205 - step * i, 2)))], [
            ui.fitted(obj("Caption", [rect((190, 22), (-160, 0)), ui.text(CONTROL_TERMS.get(control, control.upper().replace("_", " ")),
                                                                           "", 17, alignment="middle_right")]), smallest=10),
            obj("Keys", [rect((320, step - 2), (100, 0)), image("button", [0.24, 0.26, 0.22, 1]),
                         {"type": "Button", "on_click": [call(base, "choose", i)]}],
                [label(value="", size=15, font="body", r=fill())])]))
    component = {"type": "KeyBindingList", "controls": controls,
                 "keys_labels": [f"{base}/{c}/Keys/Label" for c in controls], "waiting": "Canvas/SettingsPanel/Waiting"}
    return ui.size_group(obj("Bindings", [rect((ROW_W, 470), (x, 0)), component], [heading("KEY BINDINGS", 0, 232)] + rows),
                         [f"{base}/{c}/Caption" for c in controls])


def controls_page():
    left, right = -290, 290
    p = "Controls"
    return page(p, [
        heading("LOOK", left, 232),
        choice_row(p, "MouseLook", "MOUSE LOOK", "opt_mouse_look", MOUSE_LOOK, left, 182),
        choice_row(p, "InvertMouse", "INVERT MOUSE LOOK", "opt_invert_mouse_y", SWITCH, left, 128),
        choice_row(p, "InvertPad", "INVERT GAMEPAD LOOK", "opt_invert_pad_y", SWITCH, left, 74),
        slider_row(p, "ScopeSensitivity", "SCOPE SENSITIVITY", "opt_scope_sensitivity", left, 20, "x", 2),
        slider_row(p, "PadLookSpeed", "GAMEPAD LOOK SPEED", "opt_pad_look_speed", left, -34, "x", 2),
        slider_row(p, "PadDeadZone", "STICK DEAD ZONE", "opt_pad_dead_zone", left, -88, "", 2),
        slider_row(p, "FieldOfView", "FIELD OF VIEW", "opt_field_of_view", left, -142, "°"),
        button("ResetKeys", [call(f"{BOX}/Controls/Bindings", "reset_to_defaults")], "RESET TO DEFAULTS",
               size=(340, 56), pos=(left, -215), color=GREY, font_size=24),
        bindings(right),
    ], active=False)


def display_page():
    left, right = -290, 290
    p = "Display"
    return page(p, [
        heading("DISPLAY", left, 232),
        choice_row(p, "Fullscreen", "FULL SCREEN", "opt_fullscreen", SWITCH, left, 180),
        choice_row(p, "Vsync", "VSYNC", "opt_vsync", SWITCH, left, 120),
        choice_row(p, "FrameRateCap", "FRAME RATE CAP", "opt_frame_rate_cap", FRAME_CAPS, left, 60),
        slider_row(p, "InterfaceScale", "INTERFACE SCALE", "opt_interface_scale", left, 0, "%"),
        heading("ACCESSIBILITY", right, 232),
        choice_row(p, "MarkerColours", "CROSSHAIR COLOUR", "opt_marker_colours", MARKERS, right, 180),
        choice_row(p, "ReducedShake", "REDUCED CAMERA SHAKE", "opt_reduced_shake", SWITCH, right, 120),
        subtitles_row(p, right, 60),
    ], active=False)


def tab_bar(general_rows):
    """Each tab button shows its page and hides the others; General's page is the rows themselves."""
    buttons = []
    for i, (name, term) in enumerate(TABS):
        calls = []
        for other, _ in TABS:
            shown = other == name
            targets = [f"{BOX}/{r}" for r in general_rows] if other == "General" else [f"{BOX}/{other}"]
            targets.append(f"{BOX}/Tabs/{other}/Selected")
            calls += [call(t, "show" if shown else "hide") for t in targets]
        calls.append(call("Main Camera", "Click"))
        # One colour for every tab: the gold bar alone marks the page shown, as in the store.
        buttons.append(button(name, calls, term, size=(250, 50), pos=(-270 + 270 * i, 0), color=GREY,
                              font_size=24, children=[obj("Selected", [rect((250, 6), (0, -26)), image("white", ui.GOLD),
                                                                       {"type": "ActiveSwitch"}], active=i == 0)]))
    return ui.size_group(obj("Tabs", [rect((800, 50), (0, 262))], buttons), [f"{BOX}/Tabs/{name}/Label" for name, _ in TABS])


def waiting_overlay():
    """Over the whole panel while a binding waits for its key: a click lands here, not on a button."""
    return obj("Waiting", [fill(), image("", [0.02, 0.03, 0.02, 0.8])], [
        label("PRESS A KEY OR BUTTON", size=40, font="title", r=rect((900, 70), (0, 30))),
        label("ESCAPE CANCELS", size=26, r=rect((900, 50), (0, -40)))], active=False)


def with_switch(row):
    row["components"].append({"type": "ActiveSwitch"})
    return row
