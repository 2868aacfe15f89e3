"""The house ads of the menus and the mission for tools/generate_menus.py and
tools/mission_interface.py: the house interstitial with its countdown and close button, the
rotating banner, the icon row, the top-new-games button and the outbound links."""
import generate_menus as ui
from generate_menus import obj, rect, fill, image, label, call
from generate_promo_site import GAMES, INST_GAMES, PACKAGE

STORE = "https://play.google.com/store/apps/details?id="
PUBLISHER_GAMES = "https://play.google.com/store/apps/developer?id=Ridgeline+Games"
CREAM = [0.94, 0.90, 0.78, 1]
BANNER_BG = [0.10, 0.11, 0.09, 0.94]
AD_MARK = [0.95, 0.78, 0.30, 1]


def raw_image(**extra):
    c = {"type": "RawImage"}
    c.update(extra)
    return c


def outbound_objects():
    """The game's outbound addresses for an Android build, and the share component beside them."""
    return [share_object(), links_object()]


def links_object():
    return obj("Links", [{"type": "links", "plate_form": 0, "android_app_link": STORE + PACKAGE,
                          "android_more_games": PUBLISHER_GAMES, "amazon_app_link": "https://www.amazon.com/dp/B0RIDGE44",
                          "amazon_more_games": "https://www.amazon.com/s?i=mobile-apps&rh=p_4%3ARidgeline+Games",
                          "ios_rate_app": "1440044044", "ios_more_app": "1440044000"}])


def promoted_games(extra):
    """The sixteen promoted games by slot (slot 0 empty), as the scene carries them until the
    downloads land."""
    extra["game_names"] = [""] + [name for _, name, _, _ in GAMES]
    extra["games_links"] = [""] + [STORE + package for package, _, _, _ in GAMES]
    extra["game_images"] = [None] + [f"house_ads/icons/{k}.png" for k in range(1, 17)]
    return extra


def house_interstitial(root, mission_panels=None):
    """Full screen over everything: the picture (a tap opens its game), the close button under
    its countdown, and the privacy button. Hidden until the mediation raises it."""
    base = f"{root}/HouseInterstitial"
    view = {"type": "Custom_Interstitial", "inst_bg": f"{base}/Picture", "TimerImageObj": f"{base}/Picture/Close/Timer",
            "inst_images": [None] + [f"promo/inst/{n}.jpg" for n in range(1, 6)],
            "links": [""] + [STORE + GAMES[g][0] for g in INST_GAMES]}
    view.update(mission_panels or {})
    # The countdown's own image is the ring that empties as the seconds run out.
    timer = obj("Timer", [fill(), image("round", AD_MARK, image_type="filled", fill_method="radial360", fill_origin=2),
                          {"type": "timer_counter", "counter_text": f"{base}/Picture/Close/Timer/Count"}], [
        obj("Face", [rect((-12, -12), anchor=(0, 0), anchor_max=(1, 1)), image("round", [0.12, 0.12, 0.11, 1])]),
        obj("Count", [fill(), ui.text(value="5", size=34)])], active=False)
    close = obj("Close", [rect((76, 76), (-24, -24), anchor=(1, 1), pivot=(1, 1)), image("round", [0.12, 0.12, 0.11, 0.9]),
                          {"type": "Button", "back_button": True, "on_click": [call(base, "UI_Close_btn")]}], [
        obj("Icon", [rect((40, 40)), image("icon_cancel", preserve_aspect=True)]), timer])
    # The info button slides the privacy button out from the edge, and back on a second press.
    info = obj("Info", [rect((56, 56), (20, 20), anchor=(0, 0), pivot=(0, 0)), image("round", [0.12, 0.12, 0.11, 0.8]),
                        {"type": "i_button_listner_script", "privacy_policy_button": f"{base}/Picture/Privacy"},
                        {"type": "Button", "on_click": [call(f"{base}/Picture/Info", "i_button_listner")]}], [
        label(value="i", size=34)])
    privacy = obj("Privacy", [rect((200, 56), (-220, 20), anchor=(0, 0), pivot=(0, 0)), image("button", [0.12, 0.12, 0.11, 0.9]),
                              {"type": "Animator", "preset": "slide"},
                              {"type": "AnimatorRectPoses", "states": ["back", "out"], "positions": [[-220, 20], [90, 20]]},
                              {"type": "Button", "on_click": [call(base, "open_privacy")]}], [
        label(value="PRIVACY", size=24)])
    mark = obj("AdMark", [rect((64, 30), (-112, -36), anchor=(1, 1), pivot=(1, 1)), image("button", AD_MARK)], [
        label(value="AD", size=20, color=[0.1, 0.1, 0.1, 1])])
    picture = obj("Picture", [fill(), raw_image(color=[1, 1, 1, 1]),
                              {"type": "Button", "on_click": [call(base, "open_game")]}], [mark, close, privacy, info], active=False)
    return obj("HouseInterstitial", [fill(), view], [picture])


def banner(root, pos, anchor):
    """The house banner strip: a promoted game's icon and name, changed every 3 seconds."""
    base = f"{root}/HouseBanner"
    view = promoted_games({"type": "custom_banner_timer", "banner_obj": f"{base}/Strip", "icon": f"{base}/Strip/Icon",
                           "game_name": f"{base}/Strip/Name"})
    # 360 wide: on a 4:3 screen the main menu's coin counter and the level selection's title start
    # not much further in from the left edge.
    strip = obj("Strip", [rect((360, 84), pos, anchor=anchor, pivot=anchor), image("button", BANNER_BG),
                          {"type": "Button", "on_click": [call(base, "open_link")]}], [
        obj("Icon", [rect((68, 68), (12, 0), anchor=(0, 0.5), pivot=(0, 0.5)), raw_image(color=[1, 1, 1, 1])]),
        ui.fitted(obj("Name", [rect((160, 40), (94, 10), anchor=(0, 0.5), pivot=(0, 0.5)),
                               ui.text(value="", size=26, alignment="middle_left", color=CREAM)])),
        ui.fitted(obj("Line", [rect((160, 28), (94, -20), anchor=(0, 0.5), pivot=(0, 0.5)),
                               ui.text("FREE ON THE STORE", size=17, alignment="middle_left", color=[0.75, 0.72, 0.62, 1])]),
                  smallest=10),
        obj("Get", [rect((84, 48), (-14, -8), anchor=(1, 0.5), pivot=(1, 0.5)), image("button", ui.OLIVE)], [
            # A margin inside the button, so a long word ("Скачать") does not run into its edges.
            ui.fitted(label("GET", size=24, r=rect((-12, -6), anchor=(0, 0), anchor_max=(1, 1))))]),
        obj("AdMark", [rect((34, 18), (-8, -3), anchor=(1, 1), pivot=(1, 1)), image("button", AD_MARK)], [
            label(value="AD", size=13, color=[0.1, 0.1, 0.1, 1])])], active=False)
    return obj("HouseBanner", [fill(), view], [strip])


def banner_choice(root, option, banner_type):
    """The BannerHandlerScript a panel carries: 1 shows the banner, 0 or 2 switch it off."""
    return {"type": "BannerHandlerScript", "MyBannerOption": option, "MyBannerTypeToShow": banner_type,
            "banner_script": f"{root}/HouseBanner"}


def icon_row(panel_path, count=3):
    """A column of icon ads at the left of a panel, each rotating through the promoted games."""
    base = f"{panel_path}/GameIcons"
    icons = []
    for i in range(count):
        path = f"{base}/Icon{i + 1}"
        icons.append(obj(f"Icon{i + 1}", [rect((132, 150), (0, 150 - 160 * i)), image("button", [0.12, 0.13, 0.11, 0.9]),
                                          promoted_games({"type": "native_icon_ad", "icon": f"{path}/Picture",
                                                          "game_name": f"{path}/Name"}),
                                          {"type": "Button", "on_click": [call(path, "open_link")]}], [
            obj("Picture", [rect((104, 104), (0, -10), anchor=(0.5, 1), pivot=(0.5, 1)), raw_image(color=[1, 1, 1, 1])]),
            ui.fitted(obj("Name", [rect((128, 30), (0, 6), anchor=(0.5, 0), pivot=(0.5, 0)), ui.text(value="", size=16, color=CREAM)]), smallest=11),
            # The sponsored mark leads to the ad network's privacy page.
            obj("AdMark", [rect((30, 18), (-4, -4), anchor=(1, 1), pivot=(1, 1)), image("button", AD_MARK),
                           {"type": "Button", "on_click": [call(path, "open_sponsored_link")]}], [
                label(value="AD", size=12, color=[0.1, 0.1, 0.1, 1])])]))
    # The heading rides on the first icon, so that it goes when the icons go (offline).
    icons[0]["children"].insert(0, ui.fitted(obj("Heading", [rect((180, 40), (0, 100)),
                                                             ui.text("MORE GAMES", size=22, color=CREAM)])))
    return obj("GameIcons", [rect((180, 560), (130, -20), anchor=(0, 0.5))], icons)


def top_new_games(target_path):
    return obj("TopNewGames", [rect((220, 64), (130, 50), anchor=(0, 0)), image("button", ui.BRICK),
                               {"type": "Top_new_games"}, {"type": "Button", "on_click": [call(target_path, "open_top_new_game")]}], [
        obj("Icon", [rect((36, 36), (30, 0), anchor=(0, 0.5)), image("icon_stars-stack", preserve_aspect=True)]),
        ui.fitted(label("NEW GAMES", size=22, r=rect((-60, 0), (24, 0), anchor=(0, 0), anchor_max=(1, 1))))])


def add_components(objects, name, components):
    """Adds components to the first object called `name` among `objects` and their children."""
    for o in objects:
        if o["name"] == name:
            o["components"].extend(components)
            return True
        if add_components(o.get("children", []), name, components):
            return True
    return False


def above(children, last_screen, o):
    """`children` with `o` drawn just after `last_screen`: over the screens that ask for the house
    banner and under every dialog opened over them, which it would otherwise cover at some sizes."""
    at = next(i for i, c in enumerate(children) if c["name"] == last_screen) + 1
    return children[:at] + [o] + children[at:]


def main_menu(root, children):
    """The menu's house ads: a banner over the main panel and the level selection, the icon row and
    the top-new-games button on the main panel, and the house interstitial of the settings and exit
    placements."""
    add_components(children, "MainPanel", [banner_choice(root, 1, 7)])
    add_components(children, "LevelSelectionPanel", [banner_choice(root, 1, 6)])
    for o in children:
        if o["name"] == "MainPanel":
            o["children"] += [icon_row(f"{root}/MainPanel"), top_new_games(f"{root}/MainPanel/TopNewGames")]
    rating_and_sharing(root, children, "MainPanel/Rate", in_mission=False)
    at = next(i for i, o in enumerate(children) if o["name"] == "LoadingPanel")
    children = children[:at] + [house_interstitial(root)] + children[at:]
    return above(children, "LevelSelectionPanel", banner(root, (16, -16), (0, 1)))


def mission(root, children):
    """The mission's house ads: each mission panel asks for the banner (which stays up in play),
    the house interstitial of the level-start, pause and level-end placements gives the shown
    panel its banner back when it closes, and the result panels report the level's outcome."""
    for name, banner_type in (("StartPanel", 1), ("PausePanel", 2), ("SuccessPanel", 3), ("FailPanel", 3)):
        add_components(children, name, [banner_choice(root, 1, banner_type)])
    add_components(children, "SuccessPanel", [{"type": "level_complete_analytics"}])
    add_components(children, "FailPanel", [{"type": "Level_Fail_Analytics"}])
    rating_and_sharing(root, children, "SuccessPanel/Box/Rate", in_mission=True)
    panels = {"LevelStartPanel": f"{root}/StartPanel", "PausePanel": f"{root}/PausePanel",
              "VictoryPanel": f"{root}/SuccessPanel", "FailPanel": f"{root}/FailPanel"}
    at = next(i for i, o in enumerate(children) if o["name"] == "LoadingPanel")
    children = children[:at] + [house_interstitial(root, panels)] + children[at:]
    return above(children, "FailPanel", banner(root, (16, 16), (0, 0)))


def find(objects, path):
    """The object at `path` (names joined by "/") among `objects`, or None."""
    head, _, rest = path.partition("/")
    for o in objects:
        if o["name"] == head:
            return o if not rest else find(o.get("children", []), rest)
    return None


def bind(objects, path, calls):
    """Replaces what the button at `path` calls."""
    for c in find(objects, path)["components"]:
        if c["type"] == "Button":
            c["on_click"] = calls


def rating_and_sharing(root, children, rate_button, in_mission):
    """The rating panel's own buttons, the rate-or-more-games button and the share component
    that the share buttons reach."""
    panel = f"{root}/RateUsPanel"
    find(children, "RateUsPanel")["components"].append({"type": "rate_us_panel"})
    if in_mission:
        bind(children, "RateUsPanel/Box/Rate", [call(panel, "rate_us_ingame_pressed"), call("GameUI", "GiftOkPressed", {"object": panel})])
        bind(children, "RateUsPanel/Box/Later", [call(panel, "close_ingame_pressed"), call("GameUI", "GiftOkPressed", {"object": panel})])
    else:
        bind(children, "RateUsPanel/Box/Rate", [call(panel, "rate_us_pressed")])
        bind(children, "RateUsPanel/Box/Close", [call(panel, "close_main_menu_pressed")])
    find(children, rate_button)["components"].append(
        {"type": "rate_us_check", "icon": f"{root}/{rate_button}/Icon", "more_Games": "icon_stars-stack"})
    return children


def share_object():
    return obj("Share", [{"type": "Share"}])
