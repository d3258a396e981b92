"""The gacha window's packs of ui_zqlist: the window frame with its banner strip and dots, the page
of a gacha with its flips and pickup, the rolls of a draw, the get and power-up presentations
with their gauges, the skill movie's frame; and the full-screen skip button of ui_dummy.

gen_zqlist.py calls add_packs() while it builds ui_zqlist; gen_projects.py calls
extend_ui_dummy() before it writes ui_dummy. Every name the window asks for is laid out here.
"""
import copy
import json
import os

from gen_projects import BUTTON_FRAMES, BUTTON_LABELS, DESIGN, button_pack, cell, inst, shape_map, window_anim

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The window's drawn pictures (clouds, the capsule, the pager's round dot), one sheet drawn by
# arttool into ui/.
ART = os.path.join(ROOT, "content", "art", "gacha", "ui_zqlist_gacha.json")
ART_IMAGE = "ui_zqlist_gacha.png"
ART_CELLS = {"gacha_cloud": (0, 0, 160, 80), "gacha_capsule": (160, 0, 160, 160), "gacha_dot_on": (0, 96, 40, 40),
             "gacha_dot_off": (48, 96, 40, 40)}
INK = [70, 45, 20, 255]


def half_disc(cx, cy, r, lower, steps=24):
    """The points of a half disc (y grows down in the picture)."""
    import math
    sign = 1 if lower else -1
    return [[cx + r * math.cos(math.pi * k / steps), cy + sign * r * math.sin(math.pi * k / steps)]
            for k in range(steps + 1)]


def art():
    """The sheet: a cloud (its puffs outlined once, as one shape), a capsule of two halves and the
    pager's lit and unlit dots."""
    puffs = [("circle", [52, 46, 26]), ("circle", [84, 34, 30]), ("circle", [116, 46, 24]),
             ("rect", [30, 44, 104, 26])]
    shapes = []
    for kind, geo in puffs:
        shape = {kind: geo, "fill": [170, 195, 225, 255], "stroke": [170, 195, 225], "lineWidth": 8.0}
        if kind == "rect":
            shape["radius"] = 12.0
        shapes.append(shape)
    for kind, geo in puffs:
        shape = {kind: geo, "fill": [255, 255, 255, 255]}
        if kind == "rect":
            shape["radius"] = 12.0
        shapes.append(shape)
    cx, cy, r = 240, 80, 66
    shapes += [{"circle": [cx, cy, r], "fill": [240, 110, 150, 255], "stroke": INK[:3], "lineWidth": 5.0},
               {"poly": half_disc(cx, cy, r - 2.5, True), "fill": [255, 250, 240, 255]},
               {"rect": [cx - r, cy - 5, 2 * r, 10], "fill": INK},
               {"circle": [cx, cy, r], "fill": [0, 0, 0, 0], "stroke": INK[:3], "lineWidth": 5.0},
               {"circle": [cx - 26, cy - 30, 12], "fill": [255, 255, 255, 200]}]
    for (x, y, _, _), colour in ((ART_CELLS["gacha_dot_on"], [250, 150, 40, 255]),
                                 (ART_CELLS["gacha_dot_off"], [235, 225, 205, 255])):
        shapes.append({"circle": [x + 20, y + 20, 15], "fill": colour, "stroke": INK[:3], "lineWidth": 4.0})
    return {"width": 320, "height": 160, "background": [255, 255, 255, 0], "shapes": shapes}


def write_art():
    os.makedirs(os.path.dirname(ART), exist_ok=True)
    with open(ART, "w", encoding="utf-8") as f:
        json.dump(art(), f, indent=1)
        f.write("\n")

PRICE_DIGITS = ["num_set_right_num_%ddigit_1" % n for n in range(1, 5)]
SALE_DIGITS = ["num_shop_sale_%ddigit_1" % n for n in range(1, 5)]
# The window's own art: the book background (the book cell itself belongs to the project's
# "ui_zqlist" map, which the collection draws).
MAPS = [
    ("gacha_bg", 64, 64, [250, 235, 200, 255], ["ui_bg_sky"]),
]
# The opening of a single draw: the capsule turns until the reveal (208), the character comes out
# (to 269), the reveal sound plays over the rest.
ROLL_FRAMES = 300
GET_QURO_FRAMES = 150
SERIAL_FRAMES = 60
FLIP_FRAMES = 10


def image(parts, initial, name, cell_name, x, y, sx=1.0, sy=1.0, hide=False, opacity=255):
    parts.append({"name": name})
    initial[name] = {"cell": cell_name, "x": x, "y": y, "scaleX": sx, "scaleY": sy, "opacity": opacity}
    if hide:
        initial[name]["hide"] = True


def placed(parts, initial, name, target, frames, x, y, hide=False, **extra):
    part, state = inst(name, target, frames)
    state.update({"x": x, "y": y})
    state.update(extra)
    if hide:
        state["hide"] = True
    parts.append(part)
    initial[name] = state


# Each draw button says what it is paid with: the currency's icon left of the price, on the lower
# half of the face that the word leaves free.
PRICE_ICONS = {"btn_gacha_price_points": "ui_gifticon/ui_gifticon_gachapo", "btn_gacha_price_ruby": "ui_gifticon/ui_gifticon_ruby"}


def price_button(project, name, icon):
    """A draw button: the face, its currency's icon, the price digits and the sale price digits."""
    pack = copy.deepcopy(button_pack())
    pack["name"] = name
    pack["animations"] = [a for a in pack["animations"] if a["name"] == "std"]
    anim = pack["animations"][0]
    pack["parts"].append({"name": "price_icon"})
    anim["initial"]["price_icon"] = {"cell": icon, "x": -34, "y": -15, "scaleX": 0.42, "scaleY": 0.42}
    for n, group in enumerate(PRICE_DIGITS, start=1):
        part, state = inst(group, "num_set_right/num_%ddigit" % n, 2)
        state.update({"x": 56, "y": -4, "scaleX": 0.6, "scaleY": 0.6})
        pack["parts"].append(part)
        anim["initial"][group] = state
    for n, group in enumerate(SALE_DIGITS, start=1):
        part, state = inst(group, "num_set_right/num_%ddigit" % n, 2)
        state.update({"x": -40, "y": 0, "scaleX": 0.5, "scaleY": 0.5, "hide": True})
        pack["parts"].append(part)
        anim["initial"][group] = state
    project.packs.append(pack)


def pager_buttons(project):
    """The banner pager's round dots, lit and unlit, as buttons."""
    for look in ("on", "off"):
        pack = copy.deepcopy(button_pack())
        pack["name"] = "btn_gacha_pager_" + look
        pack["animations"] = [a for a in pack["animations"] if a["name"] == "std"]
        for state in pack["animations"][0]["initial"].values():
            if state.get("cell") == "button/button":
                state.update({"cell": "gacha_dot/gacha_dot_" + look, "scaleX": 1.0, "scaleY": 1.0})
        project.packs.append(pack)


def holder(project, name, kids, frames=1):
    """A plain one-frame pack 'holder_<name>/<name>' of images and instances."""
    target = "holder_%s/%s" % (name, name)
    if any(p["name"] == "holder_" + name for p in project.packs):
        return target
    parts, initial = [{"name": "root"}], {}
    for kid in kids:
        if kid[0] == "image":
            image(parts, initial, *kid[1:])
        elif kid[0] == "part":
            parts.append({"name": kid[1]})
            initial[kid[1]] = dict({"x": kid[2], "y": kid[3]}, **(kid[4] if len(kid) > 4 else {}))
        else:
            placed(parts, initial, *kid[1:])
    project.pack("holder_" + name, parts, [{"name": name, "fps": 30, "frames": frames, "initial": initial}])
    return target


def gachapoint(project):
    """The player's draw points and what one draw costs, each named on its left."""
    return holder(project, "gacha_wnd_point", [
        ("image", "ui_txt_gachapo_have", "dot/dot", -190, -18, 200 / 8.0, 46 / 8.0),
        # Where the results hang their counter; the page draws its number in the group beside it.
        ("part", "num_gachapo", -10, 0),
        ("inst", "num_set_right_num_3digit_1", "num_set_right/num_3digit", 2, -10, 0),
        ("image", "ui_txt_gachapo_cost", "dot/dot", 110, -18, 180 / 8.0, 46 / 8.0),
        ("inst", "num_set_right_num_2digit_1", "num_set_right/num_2digit", 2, 280, 0)])


PICKUP_FADE = 15
PICKUP_WAIT = 60


def name_plate(project):
    return holder(project, "gacha_wnd_name_plate", [
        ("image", "name_plate_base", "panel/panel", 0, 0, 4.2, 1.1),
        ("part", "ui_dummy_systemfont_name1", 0, 12, {"sizeX": 250, "sizeY": 34}),
        ("part", "systemfont_name_1", 0, 12),
        # The work's name, under the character's, drawn larger than its label is made, to be read.
        ("part", "systemfont_name_2", 0, -18, {"scaleX": 1.7, "scaleY": 1.7})])


def pickup(project):
    """The featured character: fading in, waiting, fading out; its name plate and badges."""
    parts, initial = [{"name": "root"}], {}
    image(parts, initial, "ch_dummy", "gacha_ch_dummy/gacha_ch_dummy", 0, 0, 2.0, 2.0)
    # The character stands for itself here: its pose and the delivery marks draw nothing.
    for name in ("anm_zqlist_ch_wait_gacha_1", "anm_zqlist_ch_wait_gacha_2", "ui_badge_get_zqlist",
                 "ui_badge_recomend", "ui_badge_gacha_1", "ui_badge_gacha_2"):
        parts.append({"name": name})
        initial[name] = {"x": 0, "y": 0, "hide": True}
    # The lineup's marks say what they are (content/labels.json), on the character's upper left.
    for name, x, y in [("ui_badge_event_2", -150, 100), ("ui_badge_new_2", -150, 100),
                       ("ui_badge_fever_zqlist", -150, 50)]:
        image(parts, initial, name, "dot/dot", x, y, 120 / 8.0, 44 / 8.0, True)
    # Under the character, clear of its lowest bob.
    placed(parts, initial, "gacha_name_gacha_name_1", name_plate(project), 1, 0, -150)
    anims = []
    for name, frames, fade in (("fadein", PICKUP_FADE, [[0, 0], [PICKUP_FADE - 1, 255]]),
                               ("wait", PICKUP_WAIT, [[0, 255]]),
                               ("fadeout", PICKUP_FADE, [[0, 255], [PICKUP_FADE - 1, 0]])):
        keys = {"root": {"opacity": fade}}
        if name == "wait":
            keys["ch_dummy"] = {"y": [[0, 0], [PICKUP_WAIT // 2, 8], [PICKUP_WAIT - 1, 0]]}
        anims.append({"name": name, "fps": 30, "frames": frames, "initial": copy.deepcopy(initial), "keys": keys})
    project.pack("anm_gacha_pickup", parts, anims)
    return "anm_gacha_pickup/wait"


def lineup_count(project):
    """How many characters the gacha holds and how many of them the player owns, each named."""
    return holder(project, "gacha_wnd_vol", [
        ("image", "ui_txt_gacha_vol_all", "dot/dot", -150, -18, 220 / 8.0, 56 / 8.0),
        ("inst", "num_set_left_2digit", "num_set_right/num_2digit", 2, 20, 0),
        ("inst", "num_set_left_1digit", "num_set_right/num_1digit", 2, 20, 0),
        ("image", "ui_txt_gacha_vol_owned", "dot/dot", 105, -18, 170 / 8.0, 56 / 8.0),
        ("inst", "num_set_right_2digit", "num_set_right/num_2digit", 2, 255, 0),
        ("inst", "num_set_right_1digit", "num_set_right/num_1digit", 2, 255, 0)])


def page_pack(project, vol_ids):
    """One page of a character gacha; its flips move the same parts sideways."""
    parts, initial = [{"name": "root"}], {}
    image(parts, initial, "page_panel", "panel/panel", 0, 60, 10.5, 14)
    placed(parts, initial, "anm_gacha_pickup_wait_1", pickup(project), PICKUP_WAIT, 0, 260)
    for name, x, y in [("button_gacha_qurogami_1", -170, -330), ("button_gacha_qurogami_1-sale", -170, -330),
                       ("button_gacha_qurogami_10", 170, -330), ("button_gacha_qurogami_10-sale", 170, -330),
                       ("button_gacha_gachapo_act_1", -170, -330), ("button_gacha_gachapo_not_1", -170, -330)]:
        look = "btn_gacha_price_points" if "gachapo" in name else "btn_gacha_price_ruby"
        placed(parts, initial, name, look + "/std", BUTTON_FRAMES, x, y,
               hide=name.endswith("-sale") or "gachapo" in name, scaleX=1.6, scaleY=1.6)
    placed(parts, initial, "button_zqlist_close_s", "btn/std", BUTTON_FRAMES, 280, 470, scaleX=0.6, scaleY=0.6)
    placed(parts, initial, "button_chara_all_event_qurogami", "btn/std", BUTTON_FRAMES, -220, 60)
    placed(parts, initial, "button_zqlist_quro_detail_1", "btn/std", BUTTON_FRAMES, 220, 60, hide=True)
    # The page stands still on its "opened" frame; its buttons, which follow its frame until they
    # are made buttons, rest on their first look there, not on whichever look that frame reaches.
    for name, state in initial.items():
        if name.startswith("button_"):
            state["instance"]["end"] = state["instance"]["start"]
    # The points stand over the draw buttons, inside the page.
    placed(parts, initial, "layout_gachapoint_1", gachapoint(project), 1, 0, -200, hide=True)
    placed(parts, initial, "layout_gachapoint", gachapoint(project), 1, 0, -200)
    vol = lineup_count(project)
    placed(parts, initial, "set_quro_kind_vol_1", vol, 1, 0, -60, hide=True)
    for v in vol_ids:
        name = "set_quro_kind_vol_%d" % v
        if name not in initial:
            # The first gacha's count is never filled: its place shows nothing rather than
            # words without numbers.
            placed(parts, initial, name, holder(project, "gacha_wnd_vol_none", []) if v == 0 else vol, 1, 0, -60,
                   hide=True)
    for n in range(3, 13):
        image(parts, initial, "badge_icon_event_%d" % n, "badge/badge", -280, 470, hide=True)
    image(parts, initial, "badge_icon_new", "badge/badge", -240, 470, hide=True)
    for name in ["anm_badge_pointget_1", "anm_badge_pointget_1-double", "anm_badge_pointget_1_triple",
                 "anm_badge_pointget_10", "anm_badge_pointget_10-double", "anm_badge_pointget_10_triple"]:
        image(parts, initial, name, "badge/badge", -100, -280, hide=True)
    labels = [["open", 0], ["opened", 6], ["close", 8], ["closed", 14]]
    anims = [{"name": "main_qurogami", "fps": 30, "frames": 15, "labels": labels, "initial": initial,
              "keys": {"root": {"opacity": [[0, 0], [6, 255], [8, 255], [14, 0]]}}}]
    for side, out_x, in_x in (("left", -750, 750), ("right", 750, -750)):
        anims.append({"name": "flip_qurogami_%s_out" % side, "fps": 30, "frames": FLIP_FRAMES,
                      "labels": [["close", 0], ["closed", FLIP_FRAMES - 1]], "initial": copy.deepcopy(initial),
                      "keys": {"root": {"x": [[0, 0], [FLIP_FRAMES - 1, out_x]]}}})
        anims.append({"name": "flip_qurogami_%s_in" % side, "fps": 30, "frames": FLIP_FRAMES,
                      "labels": [["open", 0], ["opened", FLIP_FRAMES - 1]], "initial": copy.deepcopy(initial),
                      "keys": {"root": {"x": [[0, in_x], [FLIP_FRAMES - 1, 0]]}}})
    for a in anims:
        a["canvas"] = DESIGN
        a["pivot"] = [0.5, 0.5]
    project.pack("anm_gacha_main_inside_ac", parts, anims)


def main_pack(project):
    parts, initial = [{"name": "root"}], {}
    image(parts, initial, "ui_bg_gacha", "gacha_bg/ui_bg_sky", 0, 0, 750 / 64.0, 1334 / 64.0)
    # Below the currency header, so that its counts stand on their own plates.
    for n, (x, y) in enumerate([(-250, 520), (60, 540), (260, 470)], start=1):
        image(parts, initial, "ui_bg_cloud_%d" % n, "gacha_cloud/gacha_cloud", x, y, hide=True)
    # The shop banner's place lies behind the page: the banner strip over the page shows the banners.
    image(parts, initial, "ui_banner_shop_dummy", "ui_news_s/ui_news_s", 0, 300, 1.6, 0.7, hide=True)
    # The flick area lies behind the page: the page's buttons take their own touches first.
    placed(parts, initial, "button_zqlist_gacha_area_flick_1", "btn/std", BUTTON_FRAMES, 0, 160,
           scaleX=4.6, scaleY=9.0, opacity=0)
    parts.append({"name": "inside"})
    # The page stands a little low: the banner strip and its dots take the room above it.
    initial["inside"] = {"x": 0, "y": -60}
    placed(parts, initial, "layout_news", news_strip(project), 1, 0, 535, hide=True)
    # A line under the page saying what a draw gives (content/labels.json), right of the list button.
    image(parts, initial, "ui_txt_quro_attention", "dot/dot", 80, -560, 500 / 8.0, 44 / 8.0, hide=True)
    placed(parts, initial, "button_zqlist_gacha_list_1", "btn/std", BUTTON_FRAMES, -260, -560,
           scaleX=1.0, scaleY=1.0)
    # The game builds the currency header (coins with their icon, rubies, clovers) on the map's
    # header pack, which the character list's generator copies into this project.
    placed(parts, initial, "menu_header_menu_header_1", "menu_header/menu_header", 2, 0, 620)
    project.pack("anm_gacha_main", parts, [window_anim("main_gacha", initial)])


def roll_packs(project):
    reveal = holder(project, "gacha_wnd_reveal", [("image", "ch_dummy_1", "gacha_capsule/gacha_capsule", 0, 0)])
    parts, initial = [{"name": "root"}], {}
    image(parts, initial, "roll_bg", "panel/panel", 0, 0, 750 / 64.0, 1334 / 64.0, opacity=230)
    placed(parts, initial, "ch_gacha_2_ch_gacha_open_1", reveal, 1, 0, 0)
    capsule = {"scaleX": [[0, 0.2], [208, 1.5], [269, 1.0]], "rotZ": [[0, 0], [208, 720]]}
    single = ["gacha_open_quro", "gacha_open_tapi", "gacha_open_beginner", "gacha_open_event_a",
              "gacha_open_event_b", "gacha_open_event_c"]
    project.pack("anm_gacha_open", parts, [
        {"name": n, "fps": 30, "frames": ROLL_FRAMES, "initial": copy.deepcopy(initial), "canvas": DESIGN,
         "pivot": [0.5, 0.5], "keys": {"ch_gacha_2_ch_gacha_open_1": capsule}} for n in single])

    serial_parts, serial_initial = [{"name": "root"}], {}
    image(serial_parts, serial_initial, "roll_bg", "panel/panel", 0, 0, 750 / 64.0, 1334 / 64.0, opacity=230)
    image(serial_parts, serial_initial, "roll_capsules", "gacha_capsule/gacha_capsule", 0, 0)
    placed(serial_parts, serial_initial, "button_skip_all_skip_all_1", "btn/std", BUTTON_FRAMES, 250, -560)
    serial = ["gacha_open_quro_10", "gacha_open_beginner_10", "gacha_open_event_a_10", "gacha_open_event_b_10",
              "gacha_open_event_c_10"]
    project.pack("anm_gacha_open_10", serial_parts, [
        {"name": n, "fps": 30, "frames": SERIAL_FRAMES, "initial": copy.deepcopy(serial_initial), "canvas": DESIGN,
         "pivot": [0.5, 0.5], "keys": {"roll_capsules": {"rotZ": [[0, 0], [SERIAL_FRAMES - 1, 1080]]}}}
        for n in serial])

    one_parts, one_initial = [{"name": "root"}], {}
    image(one_parts, one_initial, "roll_bg", "panel/panel", 0, 0, 750 / 64.0, 1334 / 64.0, opacity=230)
    placed(one_parts, one_initial, "ch_gacha_2_ch_gacha_open_1", reveal, 1, 0, 0)
    placed(one_parts, one_initial, "button_skip_all_skip_all_1", "btn/std", BUTTON_FRAMES, 250, -560)
    one = ["gacha_open_quro10_2", "gacha_open_beginner_2", "gacha_open_event_a10_2", "gacha_open_event_b10_2",
           "gacha_open_event_c10_2"]
    project.pack("anm_gacha_open_10_2", one_parts, [
        {"name": n, "fps": 30, "frames": GET_QURO_FRAMES, "initial": copy.deepcopy(one_initial), "canvas": DESIGN,
         "pivot": [0.5, 0.5], "keys": {"ch_gacha_2_ch_gacha_open_1": {"rotZ": [[0, 0], [113, 360]]}}}
        for n in one])


BOX_PLACES = 12
BOX_FRAMES = 460


def box_packs(project):
    """The box roll (turn to 259, open to 332, the board to the end), its places and flare."""
    pparts, pinit = [{"name": "root"}], {}
    image(pparts, pinit, "ui_dummy_bx", "ui_dummy_bx/ui_dummy_bx", 0, 0, 0.6, 0.6)
    image(pparts, pinit, "ch_dummy", "ch_dummy/ch_0000_r", 0, 10, 0.5, 0.5)
    placed(pparts, pinit, "num_box_kuji_1", "num_badge_max_score/num", 1, 0, -30, scaleX=0.5, scaleY=0.5)
    image(pparts, pinit, "badge_icon_event", "badge/badge", 25, 25, 0.6, 0.6, hide=True)
    placed(pparts, pinit, "button_dummy_chara", "btn/std", BUTTON_FRAMES, 0, 0, scaleX=0.45, scaleY=1.2, opacity=0)
    places = []
    for name, tint in (("box_quro_act", 255), ("box_quro_got", 140), ("box_quro_wait", 255)):
        init = copy.deepcopy(pinit)
        init["ch_dummy"]["opacity"] = tint
        if name == "box_quro_wait":
            init["ch_dummy"]["hide"] = True
        places.append({"name": name, "fps": 30, "frames": 10, "initial": init})
    project.pack("set_box_quro", pparts, places)

    project.pack("eff_flare_get_box", [{"name": "root"}, {"name": "flare"}], [{
        "name": "eff_flare_get_box", "fps": 30, "frames": 30,
        "initial": {"flare": {"cell": "badge/badge", "x": 0, "y": 0, "scaleX": 2, "scaleY": 2}},
        "keys": {"flare": {"rotZ": [[0, 0], [29, 360]]}}}])

    board_kids = []
    for n in range(1, BOX_PLACES + 1):
        x, y = -250 + 100 * ((n - 1) % 6), 100 - 110 * ((n - 1) // 6)
        board_kids.append(("image", "set_box_quro_%d" % n, "dot/dot", x, y, 0.1, 0.1))
        board_kids.append(("image", "eff_flare_get_box_%d" % n, "dot/dot", x, y, 0.1, 0.1))
    board = holder(project, "gacha_wnd_box_board", board_kids)

    parts, initial = [{"name": "root"}], {}
    image(parts, initial, "roll_bg", "panel/panel", 0, 0, 750 / 64.0, 1334 / 64.0, opacity=230)
    image(parts, initial, "ui_dummy_bx", "ui_dummy_bx/ui_dummy_bx", 0, 200, 2, 2)
    placed(parts, initial, "num_box_kuji_num_box_kuji_1", "num_badge_max_score/num", 1, 0, 60)
    placed(parts, initial, "set_box_list_box_1", board, 1, 0, -250, hide=True)
    project.pack("anm_gacha_open_box", parts, [{
        "name": "gacha_open_box", "fps": 30, "frames": BOX_FRAMES, "initial": initial, "canvas": DESIGN,
        "pivot": [0.5, 0.5], "keys": {"ui_dummy_bx": {"rotZ": [[0, 0], [259, 30], [332, 0]]},
                                      "set_box_list_box_1": {"hide": [[0, True], [332, False]]}}}])


NEWS_FRAMES = 10
NEWS_SLOTS = [("news_s_not_selected_l", -250, 0.32), ("layout_news_s", 0, 0.5), ("news_s_not_selected_r", 250, 0.32)]
PAGER_STEP = 24


def news_slot(project):
    return holder(project, "gacha_wnd_news_slot", [
        ("image", "ui_banner_shop_dummy", "ui_news_s/ui_news_s", 0, 0),
        ("part", "ui_dummy_systemfont_3", 0, -46, {"sizeX": 300, "sizeY": 24}),
        ("part", "ui_systemfont_date", 0, -46),
        ("image", "ui_txt_news_expire", "badge/badge", 170, 40, 1, 1, True)])


def news_inside(project):
    """The three banner slots: standing (labels "opne" to "opened"), and sliding out and in."""
    slot = news_slot(project)
    parts, initial = [{"name": "root"}], {}
    for name, x, scale in NEWS_SLOTS:
        placed(parts, initial, name, slot, 1, x, 0, scaleX=scale, scaleY=scale)
    last = NEWS_FRAMES - 1
    anims = [{"name": "main_news", "fps": 30, "frames": NEWS_FRAMES, "labels": [["opne", 0], ["opened", last]],
              "initial": copy.deepcopy(initial), "keys": {"root": {"opacity": [[0, 0], [last, 255]]}}}]
    for name, start, end in (("flip_news_left_out", 0, -250), ("flip_news_right_in", 250, 0),
                             ("flip_news_right_out", 0, 250), ("flip_news_left_in", -250, 0)):
        anims.append({"name": name, "fps": 30, "frames": NEWS_FRAMES, "initial": copy.deepcopy(initial),
                      "keys": {"root": {"x": [[0, start], [last, end]]}}})
    project.pack("anm_news_main_inside", parts, anims)
    return "anm_news_main_inside/main_news"


def pager_row(project, dots):
    kids = []
    for k in range(1, dots + 1):
        x = (k - (dots + 1) / 2.0) * PAGER_STEP
        kids.append(("inst", "button_page_news_pager_off_%d" % k, "btn_gacha_pager_off/std", BUTTON_FRAMES, x, 0,
                     True, {"scaleX": 0.5, "scaleY": 0.5}))
        kids.append(("inst", "button_page_news_pager_on_%d" % k, "btn_gacha_pager_on/std", BUTTON_FRAMES, x, 0,
                     True, {"scaleX": 0.6, "scaleY": 0.6}))
    return pager_pack(project, dots, kids)


def pager_pack(project, dots, kids):
    name = "gacha_wnd_pager_%d" % dots
    parts, initial = [{"name": "root"}], {}
    for _, part, target, frames, x, y, hide, extra in kids:
        placed(parts, initial, part, target, frames, x, y, hide=hide, **extra)
    project.pack("holder_" + name, parts, [{"name": name, "fps": 30, "frames": 1, "initial": initial}])
    return "holder_%s/%s" % (name, name)


def news_strip(project):
    """The banner strip over the pages: slots, the scroll host, two arrows and both dot rows."""
    parts, initial = [{"name": "root"}], {}
    placed(parts, initial, "anm_news_main_inside", news_inside(project), NEWS_FRAMES, 0, 0)
    parts.append({"name": "anm_news_scroll"})
    initial["anm_news_scroll"] = {"x": 0, "y": 0}
    placed(parts, initial, "button_page_news_left", "btn/std", BUTTON_FRAMES, -345, 0, scaleX=0.4, scaleY=0.6)
    placed(parts, initial, "button_page_news_right", "btn/std", BUTTON_FRAMES, 345, 0, scaleX=0.4, scaleY=0.6)
    placed(parts, initial, "layout_news_pager_even_14", pager_row(project, 14), 1, 0, -48)
    placed(parts, initial, "layout_news_pager_odd_15", pager_row(project, 15), 1, 0, -48)
    project.pack("holder_gacha_wnd_news", parts, [{"name": "gacha_wnd_news", "fps": 30, "frames": 1,
                                                    "initial": initial}])
    return "holder_gacha_wnd_news/gacha_wnd_news"


# The get and power-up presentations: the gauges wait 60 frames of the screen, then fill.
AFTER_FRAMES = 120
AFTER_FORMS = ["gacha_get_quro", "gacha_get_tapi", "gacha_powerup_quro", "gacha_powerup_tapi"]
LEVELUP_FRAMES = 30


def gauge_holder(project, kind, word):
    """A skill's gauge between its level and its top level, each named by a word above it."""
    return holder(project, "gacha_wnd_guage_" + kind, [
        ("image", "guage_base", "panel/panel", 0, 0, 4.2, 1.1),
        ("image", "ui_gacha_guage", "ui_gacha_guage/ui_gacha_guage_mask", 0, 0, 1.0, 1.0),
        ("image", word, "dot/dot", -225, 62, 260 / 8.0, 46 / 8.0),
        ("inst", "num_quro_level_now", "num_set_right/num_2digit", 2, -142, 30),
        ("inst", "num_quro_level_after", "num_set_right/num_2digit", 2, -142, 30, True),
        ("image", "ui_txt_gacha_skill_max", "dot/dot", 235, 62, 150 / 8.0, 46 / 8.0),
        ("inst", "num_quro_level_max", "num_set_right/num_2digit", 2, 270, 30)])


def after_forms(project):
    """The get and power-up forms of anm_gacha_after, beside the result layouts already there."""
    project.pack("eff_txt_levelup", [{"name": "root"}, {"name": "levelup"}], [{
        "name": "eff_txt_levelup", "fps": 30, "frames": LEVELUP_FRAMES,
        "initial": {"levelup": {"cell": "badge/badge", "x": 0, "y": 0, "scaleX": 3, "scaleY": 1.5}},
        "keys": {"levelup": {"y": [[0, 0], [LEVELUP_FRAMES - 1, 40]],
                             "opacity": [[0, 255], [LEVELUP_FRAMES - 1, 0]]}}}])
    pack = next(p for p in project.packs if p["name"] == "anm_gacha_after")
    have = {p["name"] for p in pack["parts"]}
    parts, initial = [], {}
    image(parts, initial, "after_bg", "panel/panel", 0, 0, 750 / 64.0, 1334 / 64.0, opacity=230)
    for name, y, kind, word in (("gacha_guage_skill", -110, "skill", "ui_txt_skill_puzzle"),
                                ("gacha_guage_rolling", -230, "rolling", "ui_txt_skill_map")):
        placed(parts, initial, name, gauge_holder(project, kind, word), 1, 0, y)
    for name, y in (("eff_txt_levelup_1", -70), ("eff_txt_levelup_2", -190)):
        placed(parts, initial, name, "eff_txt_levelup/eff_txt_levelup", LEVELUP_FRAMES, 0, y)
    for name, y in (("eff_txt_levelup_skill", -70), ("eff_txt_levelup_rolling", -190)):
        parts.append({"name": name})
        initial[name] = {"x": 0, "y": y}
    new = [p for p in parts if p["name"] not in have]
    # The backdrop goes under the character, its name and skip-all the forms show over it.
    pack["parts"][1:1] = new[:1]
    pack["parts"] += new[1:]
    for a in pack["animations"]:
        for p in new:
            a["initial"].setdefault(p["name"], {"hide": True})
    # The character, its name and skip-all, where the result layouts have them, moved into place.
    # The character over its gauges, its name under them, read at the default window.
    shared = {"ch_gacha_2_ch_gacha_wait_1": (0, 20), "gacha_name": (0, -335, 1.2),
              "button_skip_all_skip_all_1": (250, -560)}
    old = [p["name"] for p in pack["parts"] if p["name"] != "root"]
    for form in AFTER_FORMS:
        init = copy.deepcopy(initial)
        for name in old:
            if name in shared:
                source = next(a for a in pack["animations"] if name in a["initial"]
                              and not a["initial"][name].get("hide"))
                state = copy.deepcopy(source["initial"][name])
                state["x"], state["y"] = shared[name][:2]
                if len(shared[name]) > 2:
                    state["scaleX"] = state["scaleY"] = shared[name][2]
                init[name] = state
            else:
                init.setdefault(name, {"hide": True})
        pack["animations"].append({"name": form, "fps": 30, "frames": AFTER_FRAMES, "initial": init,
                                   "canvas": list(DESIGN), "pivot": [0.5, 0.5],
                                   "keys": {"root": {"opacity": [[0, 0], [8, 255]]}}})


def skill_movie(project):
    """The skill movie's frame on start and event pages, and the stand-in when no movie is there."""
    project.pack("set_gacha", [{"name": "root"}, {"name": "capsule"}], [{
        "name": "gacha_3", "fps": 30, "frames": 60,
        "initial": {"capsule": {"cell": "gacha_capsule/gacha_capsule", "x": 0, "y": 0}},
        "keys": {"capsule": {"rotZ": [[0, 0], [59, 360]]}}}])
    parts, initial = [{"name": "root"}], {}
    image(parts, initial, "ui_skill_movie_base", "panel/panel", 0, 0, 274 / 64.0, 488 / 64.0)
    image(parts, initial, "ui_txt_skill_movie", "badge/badge", 0, 270, 4, 1)
    parts.append({"name": "anc_movie"})
    initial["anc_movie"] = {"x": 0, "y": 0}
    project.pack("set_zqlist_skill_movie", parts, [{"name": "dlg_zqlist_skill_movie", "fps": 30, "frames": 1,
                                                    "initial": initial}])


def add_maps(project):
    write_art()
    have = {m["name"] for m in project.maps}
    for name in ("gacha_cloud", "gacha_capsule", "gacha_dot"):
        if name not in have:
            cells = [cell(c, w, h, x, y) for c, (x, y, w, h) in ART_CELLS.items() if c.startswith(name)]
            project.maps.append({"name": name, "image": ART_IMAGE, "wrap": 0, "filter": 1, "cells": cells})
    for name, w, h, color, cells in MAPS:
        if name not in have:
            project.maps.append(shape_map(name, "ui_zqlist_%s.png" % name, w * len(cells), h, color,
                                          [cell(c, w, h, w * i) for i, c in enumerate(cells)], 2))
    if "ui_gacha_guage" not in have:
        # The bar over its empty track.
        project.maps.append(shape_map("ui_gacha_guage", "ui_zqlist_gacha_guage.png", 240, 40, [250, 190, 60, 255],
                                      [cell("ui_gacha_guage", 240, 20), cell("ui_gacha_guage_mask", 240, 20, 0, 20)]))


def add_packs(project, vol_ids=range(0, 16)):
    add_maps(project)
    for name, icon in PRICE_ICONS.items():
        price_button(project, name, icon)
    pager_buttons(project)
    page_pack(project, vol_ids)
    main_pack(project)
    roll_packs(project)
    box_packs(project)
    after_forms(project)
    skill_movie(project)


def extend_ui_dummy(project):
    """ui_dummy's full-screen, see-through button that skips a roll."""
    project.maps.append(shape_map("clear", "ui_dummy_clear.png", 8, 8, [255, 255, 255, 0], [cell("clear", 8, 8)]))
    project.pack("btn_clear", [{"name": "root"}, {"name": "_hit_area"}], [{
        "name": "std", "role": "button", "fps": 30, "frames": BUTTON_FRAMES, "labels": BUTTON_LABELS,
        "initial": {"_hit_area": {"cell": "clear/clear", "opacity": 0, "x": 0, "y": 0,
                                  "scaleX": DESIGN[0] / 8.0, "scaleY": DESIGN[1] / 8.0}}}])
    part, state = inst("button_dummy_dummy_all_1", "btn_clear/std", BUTTON_FRAMES)
    state.update({"x": 0, "y": 0})
    project.pack("layout_button_dummy", [{"name": "root"}, part], [{
        "name": "dummy_all", "fps": 30, "frames": 2, "initial": {"button_dummy_dummy_all_1": state},
        "canvas": DESIGN, "pivot": [0.5, 0.5]}])
    return project
