#!/usr/bin/env python3
"""The board game's layouts: the board menu, dice, treasure, effects, dialogs and list cells in
ui_menu_sugoroku; the board project and its picture of the sample event (ma/ma_sg001); the board
icons of ui_map_user; the lap ranking of ui_menu_friendranking.

Added to the projects the boot path's and the map's generators wrote (ui_menu_sugoroku,
ui_map_user), replacing only this generator's own packs, so running it twice changes nothing.
generate.sh runs it last:
    python3 tools/content/gen_boardgame_ui.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_gift_icons as gi  # noqa: E402
import gen_missions_ui as gm  # noqa: E402
import gen_projects as gp  # noqa: E402
from gen_giftbox_ui import (button, clock, date_plate, date_plate_map, dialog, image, list_area, maps,  # noqa: E402
                            merge, number, number_packs, plain, scaled, usericon, usericon_pack)
from gen_fest_ui import badge_pack, rank_badge  # noqa: E402
from gen_friends_ui import friend_count  # noqa: E402
from gen_projects import BUTTON_FRAMES, cell, inst, shape_map, window_anim  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ABP = gp.OUT
ART = os.path.join(ROOT, "content", "art", "map")

# The sample event's art name: its board project is ma/ma_<ART_NAME>.
ART_NAME = "sg001"
# The lap reward list: its rows stand inside the frame, the scroll bar beside them.
LAP_LIST_W = 520
SQUARE_CELLS = (["ma_sugoroku_space_random", "ma_sugoroku_space_start", "ma_sugoroku_space_point",
                 "ma_sugoroku_space_bonus", "ma_sugoroku_space_letter", "ma_sugoroku_space_stop",
                 "ma_sugoroku_space_ruby", "ma_sugoroku_space_clover", "ma_sugoroku_space_clover_endless",
                 "ma_sugoroku_space_castanets", "ma_sugoroku_space_rainbow", "ma_sugoroku_space_line",
                 "ma_sugoroku_space_balloon", "ma_sugoroku_space_bell", "ma_sugoroku_space_tambourine",
                 "ma_sugoroku_space_xylophone"]
                + ["ma_sugoroku_space_plus%d" % n for n in range(1, 7)]
                + ["ma_sugoroku_space_minus%d" % n for n in range(1, 7)]
                + ["ma_sugoroku_space_ga-item_%s_%d" % (g, n) for n in (1, 2, 3) for g in "acb"]
                + ["ma_sugoroku_space_ga-item_f_1", "ma_sugoroku_space_ga-item_f_2"])
# The 23 square parts: part 18 is never used (blocks 7 and 19 share part 6, 1 and 25 part 24).
SQUARE_PARTS = [n for n in range(1, 25) if n != 18]
SQUARE = 96
# The board's canvas, which the window scrolls as its content, and where in it the window stands
# the board's origin (from the content's foot).
BOARD_CANVAS = (750, 2134)
BOARD_ORIGIN_Y = 1164
# The plates the board scrolls beneath, fixed at the screen's foot and head (menu canvas units, the
# screen's centre at 0): the buttons and counters there stand on them. The board's scroll range
# leaves the squares clear of both at its ends.
FOOT_PLATE_TOP = -340
HEAD_PLATE_BOTTOM = 530


def pack(name, anims, items, frames=2, canvas=None, keys=None, loop_keys=None):
    """A pack whose animations all show the items; anims: names, or (name, frames)."""
    parts = [{"name": "root"}] + [p for p, _ in items]
    out = []
    for a in anims:
        anim_name, count = (a, frames) if isinstance(a, str) else a
        entry = {"name": anim_name, "fps": 30, "frames": count,
                 "initial": {p["name"]: dict(s) for p, s in items}}
        if canvas:
            entry.update({"canvas": canvas, "pivot": [0.5, 0.5]})
        if keys and anim_name in keys:
            entry["keys"] = keys[anim_name]
        out.append(entry)
    return {"name": name, "parts": parts, "animations": out}


def sub(name, target, x, y, frames=2, **extra):
    part, state = inst(name, target, frames)
    state.update({"x": x, "y": y})
    state.update(extra)
    return part, state


def button_face_pack(name, extra):
    """A button animation (the four labels and a touch area) carrying further parts."""
    face_items = [image("_hit_area", "button/button", 0, 0, scaleX=5, scaleY=1.9, opacity=0),
                  image("normal", "button/button", 0, 0, scaleX=5, scaleY=1.9),
                  image("tap", "button/button", 0, 0, scaleX=5, scaleY=1.9, hide=True),
                  image("disable", "button/button", 0, 0, scaleX=5, scaleY=1.9, opacity=128, hide=True)]
    made = pack(name, [("std", BUTTON_FRAMES)], face_items + extra)
    made["animations"][0].update({"role": "button", "labels": gp.BUTTON_LABELS,
                                  "keys": {"normal": {"hide": [[0, False], [2, True], [5, True], [7, False]]},
                                           "tap": {"hide": [[0, True], [2, False], [5, True], [7, True]]},
                                           "disable": {"hide": [[0, True], [5, False], [7, True]]}}})
    return made


# --- the board project ---------------------------------------------------------------------------

# The picture serves every language, so each square tells its kind by a drawing; only a step
# square's count is written, in digits.
WOOD = [90, 60, 30]


def die(x, y, size, pips, colour=gi.WHITE):
    """A die face at (x, y) showing that many pips."""
    spots = {1: [(2, 2)], 2: [(1, 1), (3, 3)], 3: [(1, 1), (2, 2), (3, 3)], 4: [(1, 1), (3, 1), (1, 3), (3, 3)],
             5: [(1, 1), (3, 1), (2, 2), (1, 3), (3, 3)], 6: [(1, 1), (3, 1), (1, 2), (3, 2), (1, 3), (3, 3)]}[pips]
    shapes = [gi.rect(x, y, size, size, colour, size / 5, WOOD, 3)]
    shapes += [gi.circle(x + size * u / 4, y + size * v / 4, size / 10, [200, 50, 50], None) for u, v in spots]
    return shapes


def random_square():
    # Two tumbling dice: the square turns into a kind left to chance.
    return die(6, 22, 34, 3) + die(26, 8, 34, 5)


def start_square():
    # The start is the goal too: a chequered flag.
    shapes = [gi.rect(12, 6, 5, 54, [150, 100, 50], 2, WOOD, 2), gi.rect(17, 8, 38, 28, gi.WHITE, 0, WOOD, 2)]
    shapes += [gi.rect(17 + 9.5 * u, 8 + 9.33 * v, 9.5, 9.33, [50, 40, 30], 0, None)
               for u in range(4) for v in range(3) if (u + v) % 2 == 0]
    return shapes


def bonus_square():
    return [gi.star(32, 34, 28, [255, 215, 60]), gi.star(54, 10, 7, gi.WHITE, [200, 150, 30]),
            gi.star(9, 12, 5, gi.WHITE, [200, 150, 30])]


def letter_square():
    paper, edge = [250, 245, 230], [120, 90, 60]
    return [gi.rect(6, 14, 52, 36, paper, 4, edge, 3),
            gi.poly([(8, 16), (56, 16), (32, 36)], [235, 225, 200], edge, 2),
            gi.circle(32, 35, 5, [220, 60, 60], None)]


def stop_square():
    import math
    octagon = [(32 + 27 * math.cos(math.pi / 8 + k * math.pi / 4), 32 + 27 * math.sin(math.pi / 8 + k * math.pi / 4))
               for k in range(8)]
    return [gi.poly([(round(x, 2), round(y, 2)) for x, y in octagon], [220, 50, 40], gi.WHITE, 3),
            gi.rect(14, 27, 36, 10, gi.WHITE, 3, None)]


def endless_clover():
    # The clover with a ring under it: clovers that do not run out for a while.
    ring = [60, 140, 220]
    return (gi.place(gi.clover(), 4, 0, 0.85)
            + [gi.circle(24, 52, 8, [255, 255, 255, 0], ring, 4), gi.circle(40, 52, 8, [255, 255, 255, 0], ring, 4)])


def step_square(count, forward):
    """An arrow the way the square moves the player, over the count of squares."""
    colour = [60, 170, 80] if forward else [210, 70, 60]
    arrow = ([(10, 12), (36, 12), (36, 2), (56, 18), (36, 34), (36, 24), (10, 24)] if forward
             else [(54, 12), (28, 12), (28, 2), (8, 18), (28, 34), (28, 24), (54, 24)])
    return [gi.poly(arrow, colour, gi.OUTLINE, 2),
            gi.text(("+%d" if forward else "-%d") % count, 32, 62, 30, gi.WHITE, gi.OUTLINE, 3)]


def square_drawing(name):
    """The drawing of a square's kind, in a 64-unit cell."""
    kind = name[len("ma_sugoroku_space_"):]
    items = {"castanets": "a-1", "rainbow": "a-2", "line": "a-3", "balloon": "a-4", "bell": "b-1",
             "tambourine": "b-2", "xylophone": "b-3"}
    plain = {"random": random_square, "start": start_square, "point": gi.event_point, "bonus": bonus_square,
             "letter": letter_square, "stop": stop_square, "ruby": gi.ruby, "clover": gi.clover,
             "clover_endless": endless_clover}
    if kind in plain:
        return plain[kind]()
    if kind in items:
        return gi.ITEM_DRAWINGS[items[kind]]()
    if kind.startswith("plus") or kind.startswith("minus"):
        return step_square(int(kind[-1]), kind.startswith("plus"))
    if kind.startswith("ga-item_"):
        return gi.material("ui_gifticon_" + kind)
    raise KeyError(name)


def square_ground(name):
    if "_plus" in name:
        return [200, 235, 190]
    if "_minus" in name:
        return [245, 200, 190]
    return [250, 235, 200]


def chest():
    gold, dark = [250, 200, 60], [110, 70, 30]
    return [gi.rect(6, 26, 52, 32, [180, 110, 50], 4, dark, 3), gi.rect(6, 12, 52, 18, [200, 130, 60], 8, dark, 3),
            gi.rect(28, 8, 8, 50, gold, 2, dark, 2), gi.rect(26, 26, 12, 12, gold, 3, dark, 2)]


def board_art():
    """The board's background and one drawn tile per square cell."""
    cols = 6
    rows = (len(SQUARE_CELLS) + cols - 1) // cols
    shapes = []
    for i, name in enumerate(SQUARE_CELLS):
        x, y = (i % cols) * SQUARE, (i // cols) * SQUARE
        shapes.append({"rect": [x + 4, y + 4, SQUARE - 8, SQUARE - 8], "radius": 14,
                       "fill": square_ground(name) + [255], "stroke": WOOD, "lineWidth": 3})
        shapes += gi.place(square_drawing(name), x + 14, y + 14, (SQUARE - 28) / 64)
    # The board's ground below the tiles (plain, as it fills the board edge to edge), and the
    # treasure chest beside it.
    top = rows * SQUARE
    shapes.append({"rect": [0, top, 600, 200], "fill": [140, 200, 120, 255]})
    shapes += gi.place(chest(), 600 + 8, top + 8, 80 / 64)
    picture = {"width": 600 + SQUARE, "height": top + 200, "background": [255, 255, 255, 0], "shapes": shapes}
    os.makedirs(ART, exist_ok=True)
    with open(os.path.join(ART, "ma_" + ART_NAME + ".json"), "w", encoding="utf-8") as f:
        json.dump(picture, f, indent=1)
        f.write("\n")
    cells = [cell(n, SQUARE, SQUARE, (i % cols) * SQUARE, (i // cols) * SQUARE) for i, n in enumerate(SQUARE_CELLS)]
    cells += [cell("ground", 600, 200, 0, top), cell("chest", 96, 96, 600, top)]
    return {"name": "ma_" + ART_NAME, "image": "texture/ma_%s.png" % ART_NAME, "wrap": 0, "filter": 1,
            "cells": cells}


def square_position(part):
    """A loop: the start at the bottom, up the right side, down the left side."""
    if part == 24:
        return 0, -560
    if part <= 12:
        return 230, -470 + 85 * (part - 1)
    left = [p for p in SQUARE_PARTS if 12 < p < 24]
    return -230, 465 - 100 * left.index(part)


def board_project():
    art = board_art()
    # The ground covers the whole canvas and a little past it, so that its blurred edges stay out
    # of sight: whatever part of it the window scrolls to, the board fills the screen, beneath the
    # plates too.
    width, height = BOARD_CANVAS
    items = [image("ground", "ma_%s/ground" % ART_NAME, 0, height / 2 - BOARD_ORIGIN_Y, scaleX=(width + 40) / 600,
                   scaleY=(height + 40) / 200, opacity=120)]
    for n in SQUARE_PARTS:
        x, y = square_position(n)
        items.append(image("ma_sugoroku_space_clover_%d" % n, "ma_%s/ma_sugoroku_space_start" % ART_NAME, x, y))
    items += [plain("treasure", 0, 120), image("treasurechest", "ma_%s/chest" % ART_NAME, 0, 120),
              plain("dummy_video_notice", 0, -300)]
    board = pack("layout_map_all_" + ART_NAME, ["map_all"], items, canvas=list(BOARD_CANVAS))
    project = {"cellMaps": [art], "packs": [board]}
    os.makedirs(os.path.join(ABP, "ma"), exist_ok=True)
    with open(os.path.join(ABP, "ma", "ma_%s.json" % ART_NAME), "w", encoding="utf-8") as f:
        json.dump(project, f, indent=1)
        f.write("\n")


# --- ui_menu_sugoroku ----------------------------------------------------------------------------

def dice_map():
    """The dice drawn: the six special dice on gold faces with their pips, the normal die white,
    the board points' star, then the normal die's six faces a throw comes to rest on."""
    shapes = []
    for n in range(1, 7):
        shapes += die((n - 1) * 48 + 4, 4, 40, n, [250, 210, 90])
        shapes += die((7 + n) * 48 + 4, 4, 40, n)
    shapes += die(6 * 48 + 4, 4, 40, 5)
    shapes += gi.place(gi.event_point(), 7 * 48 + 2, 2, 44 / 64)
    picture = {"width": 14 * 48, "height": 48, "background": [255, 255, 255, 0], "shapes": shapes}
    with open(os.path.join(ART, "ui_menu_sugoroku_dice.json"), "w", encoding="utf-8") as f:
        json.dump(picture, f, indent=1)
        f.write("\n")
    cells = [cell("ui_sugoroku_dice_sp_%d_s" % n, 48, 48, (n - 1) * 48, 0) for n in range(1, 7)]
    cells += [cell("ui_sugoroku_dice_normal_s", 48, 48, 6 * 48, 0), cell("ui_icon_sugoroku_point", 48, 48, 7 * 48, 0)]
    cells += [cell("ui_sugoroku_dice_face_%d" % n, 48, 48, (7 + n) * 48, 0) for n in range(1, 7)]
    return {"name": "ui_sugoroku", "image": "ui_menu_sugoroku_dice.png", "wrap": 0, "filter": 1, "cells": cells}


def dummy_map():
    return shape_map("ui_dummy_sugoroku", "ui_menu_sugoroku_dummy.png", 64, 64, [230, 210, 160, 255],
                     [cell("dummy_common", 64, 64)], 2, [150, 110, 60, 255])


def face(name, x, y, scale=2.0):
    return image(name, "ui_sugoroku/ui_sugoroku_dice_normal_s", x, y, scaleX=scale, scaleY=scale)


def board_menu_packs():
    # The window's own opening and closing: the board stays usable only once it has opened.
    packs = [{"name": "anm_layout_fade", "parts": [{"name": "root"}, {"name": "layout"}],
              "animations": [window_anim("layout_fade", {"layout": {"cell": "dot/dot", "x": 0, "y": 0}})]}]
    # The footer with the lap ranking, on a face wide enough for its long word to stand as tall as
    # the ranking's beside it.
    lap_ranking = button("button_all_foot_eventrank_1", -20, 0)
    lap_ranking[1].update({"scaleX": 1.3})
    packs.append(pack("menu_footer_sugoroku", ["menu_footer_sugoroku"],
                      [lap_ranking, button("button_all_foot_friend_1", 200, 0)]))
    packs.append(pack("anm_sugoroku_main_dice", ["act"], [button("button_sugoroku_dice", 0, 0)]))
    # The normal dice held out of the most a player may hold, after a die that says what they count,
    # and the plus button that buys more.
    packs.append(pack("menu_sugoroku_dice_count", ["count"],
                      [face("ui_icon_dice_normal", -105, 0, 1.0), number("num_set_right_sugoroku_num_dic_2", 2, -18, 0),
                       word("ui_slash", 0, 0, 10, 20), number("num_set_right_sugoroku_num_dic_1", 2, 82, 0),
                       scaled(button("button_common_plus_ruby", 145, 0), 0.6)]))
    # The special roll's word on the upper half of its face, measured by its letters, over the count.
    special = button_face_pack("btn_sp", [number("num_set_right_num_3digit_1", 3, 40, -30)])
    special["animations"][0]["wordRoom"] = {"w": 0.92, "h": 0.5, "rise": 0.22}
    packs.append(special)
    packs.append(pack("anm_eventbutton_2", ["act"],
                      [sub("button_mission_event_2", "btn_mission/std", 0, 0, BUTTON_FRAMES),
                       image("effect_1", "dot/dot", 0, 0, scaleX=6, scaleY=6, opacity=120),
                       image("eff_flare_rot_2_eff_flare_rot_2", "dot/dot", 0, 0, scaleX=8, scaleY=8, opacity=80)],
                      frames=40))
    # The remaining time stands on the mission button's face under its word, where the board's
    # squares passing beneath cannot cross it: a face larger than a plain button's holds both, the
# Chinese days as wide as they are drawn.
    mission = button_face_pack("btn_mission",
                               [clock("num_time_num_time_mission_1", 0, -24),
                                sub("num_time_num_time_event_1", "holder_day_label/day_label", 0, -24, 1),
                                plain("ui_txt_event_end", 0, -24), image("ui_badge_fin", "dot/dot", 60, 36, scaleX=3,
                                                                           scaleY=3)])
    for state in mission["animations"][0]["initial"].values():
        if state.get("cell") == "button/button":
            state.update({"scaleX": 5.75, "scaleY": 3.0})
    mission["animations"][0]["wordRoom"] = {"w": 0.92, "h": 0.4, "rise": 0.25}
    packs.append(mission)
    # The label's font size is the game's; the holder grows it to a size read at the default window.
    packs.append(pack("holder_day_label", ["day_label"], [plain("ui_dummy_systemfont", 0, 0, scaleX=1.75,
                                                                scaleY=1.75)]))
    def plate(name, bottom, top):
        return image(name, "menu_bar/bar", 0, (bottom + top) / 2, scaleX=790 / 32, scaleY=(top - bottom) / 32)
    menu_items = [
        plain("map_null", 0, 0),
        plate("ui_footer_cover", -gp.DESIGN[1] / 2 - 20, FOOT_PLATE_TOP),
        plate("ui_header_cover", HEAD_PLATE_BOTTOM, gp.DESIGN[1] / 2 + 20),
        sub("menu_footer_sugoroku", "menu_footer_sugoroku/menu_footer_sugoroku", 0, -600),
        button("button_return", -290, -470),
        button("button_sugoroku_stage_1", -120, -470),
        sub("anm_sugoroku_main_dice", "anm_sugoroku_main_dice/act", 60, -470),
        image("anm_sugoroku_main_dice_stop", "dot/dot", 60, -470, scaleX=4, scaleY=4),
        plain("dice_null", 0, -150),
        # Above the dice buttons, below the board's squares.
        sub("menu_sugoroku_dice_count", "menu_sugoroku_dice_count/count", 60, -385),
        # Wider than its neighbours: its long word shares the face with the count under it.
        sub("button_sugoroku_dice_sp_1", "btn_sp/std", 250, -470, BUTTON_FRAMES, scaleX=1.2, scaleY=1.2),
        # One row on the head plate: the squares help, the missions with their time, the event's
        # end and its picture.
        button("button_sugoroku_square_info_1", -290, 600),
        sub("anm_eventbutton_2_act", "anm_eventbutton_2/act", -85, 598, 40),
        image("button_mission_event_2", "dot/dot", -85, 598, scaleX=2, scaleY=2),
        image("ui_txt_event_end_map", "dot/dot", 110, 600, scaleX=20, scaleY=3),
        image("ui_dummy_sugoroku", "ui_dummy_sugoroku/dummy_common", 270, 600),
        # Above the board and the menu: the map's dialogs open just below it.
        plain("menu_header_menu_header_1", 0, 600),
    ]
    packs.append(pack("map_sugoroku", ["map_sugoroku_1_board"], menu_items, canvas=gp.DESIGN))
    # The dice rolls: the face turns, then shows the number thrown.
    for kind, count in (("normal", "dice_normal_%d"), ("sp", "dice_sp_%d")):
        spin = {}
        anims = []
        for n in range(1, 7):
            anims.append((count % n, 30))
            spin[count % n] = {"dice": {"rotZ": [[0, 0], [20, 720], [29, 720]],
                                        "scaleX": [[0, 0.5], [20, 2.0], [29, 2.0]],
                                        "scaleY": [[0, 0.5], [20, 2.0], [29, 2.0]]}}
        roll = pack("anm_sugoroku_dice_roll_" + kind, anims, [image("dice", "ui_sugoroku/ui_sugoroku_dice_face_1", 0, 0)],
                    keys=spin)
        for n, a in enumerate(roll["animations"], 1):
            a["initial"]["dice"]["cell"] = ("ui_sugoroku/ui_sugoroku_dice_face_%d" if kind == "normal"
                                            else "ui_sugoroku/ui_sugoroku_dice_sp_%d_s") % n
        packs.append(roll)
    # The treasure chest of the next lap reward.
    # The reward shows in the chest, the button under it, the laps left beside it.
    chest = [image("chest", "frame/frame", 0, 40, scaleX=1.3, scaleY=1.2),
             button("button_sugoroku_treasure_wait", 0, -38), button("button_sugoroku_treasure_end", 0, -38),
             image("ui_gifticon_dummy", "ui_gifticon/ui_gifticon_ruby", 0, 40), plain("ui_medal_0000", 0, 40),
             plain("ch_0000_r", 0, 40), number("num_set_right_num_2digit_1", 2, 100, 40)]
    wait_keys = {"wait": {"chest": {"y": [[0, 40], [20, 48], [39, 40]]}}}
    chest_pack = pack("ma_sugoroku_treasure", [("wait", 40), ("end", 2)], chest, keys=wait_keys)
    for a in chest_pack["animations"]:
        hidden = "button_sugoroku_treasure_end" if a["name"] == "wait" else "button_sugoroku_treasure_wait"
        a["initial"][hidden]["hide"] = True
    packs.append(chest_pack)
    packs.append(pack("anm_eff_sugoroku_point_get", [("eff_point_get", 20)],
                      [image("star", "ui_sugoroku/ui_icon_sugoroku_point", 0, 0)],
                      keys={"eff_point_get": {"star": {"scaleX": [[0, 1], [19, 4]], "scaleY": [[0, 1], [19, 4]],
                                                       "opacity": [[0, 255], [19, 0]]}}}))
    packs.append(pack("layout_event", [("event_end", 30)],
                      [image("veil", "dot/dot", 0, 0, scaleX=94, scaleY=167, opacity=90),
                       image("ui_txt_event_end", "frame/frame", 0, 0, scaleX=6, scaleY=1.5)]))
    return packs


def word(name, x, y, width, height=30):
    """A word of the label table (content/labels.json) fitted into a box of that size."""
    return image(name, "dot/dot", x, y, scaleX=width / 8, scaleY=height / 8)


def ruby_word(x, y):
    # What a price is counted in, right of it.
    return word("ui_txt_price_ruby", x, y, 100)


def dice_icon(x, y):
    # What a count of dice counts, left of it.
    return image("ui_icon_dice", "ui_sugoroku/ui_sugoroku_dice_normal_s", x, y)


def dialog_packs():
    packs = []
    ok = button("button_common_ok_1", 0, -110)
    dialog(packs, "anm_dlg_sugoroku_dice_max", [("dice_max", "dlg_sugoroku_dice_max", [ok, plain("systemfont_1", 0, 40)])],
           body=(8, 5))
    shop = [plain("systemfont_1", 0, 150),
            sub("button_num_ruby_change_2", "btn_sugoroku_price/std", -120, -20, BUTTON_FRAMES),
            sub("button_num_ruby_change_3", "btn_sugoroku_price/std", 120, -20, BUTTON_FRAMES),
            plain("button_num_ruby_change_sale_1", -120, 40), plain("button_num_ruby_change_sale_2", 120, 40)]
    packs.append(button_face_pack("btn_sugoroku_price", [sub("num_set_right_num_2digit_1", "num_set_right/num_4digit", 50, 0, 2)]))
    dialog(packs, "anm_dlg_sugoroku_dice_shop", [("dlg_sugoroku_dice_shop", "dlg_sugoroku_dice_shop", shop)],
           ["button_common_close2_1"], body=(9, 7))
    ask = [button("button_common_ok_1", 100, -110), button("button_common_cancel_2", -100, -110),
           number("num_set_right_num_1digit_1", 1, -40, 60), dice_icon(-110, 45),
           sub("num_set_ruby_num_set_2", "holder_ruby_digits/ruby_digits", 80, 10, 1), ruby_word(200, -5),
           plain("num_set_ruby_num_set_2_sale_1", 80, -20)]
    packs.append(pack("holder_ruby_digits", ["ruby_digits"],
                      [number("num_set_right_num_%ddigit_1" % n, n, 60, 0) for n in range(1, 5)]))
    bought = [ok, number("num_set_right_num_1digit_1", 1, 0, 40), dice_icon(-70, 26)]
    dialog(packs, "anm_dlg_sugoroku_dice", [("dlg_sugoroku_dice_ask", "dlg_dice_ask", ask),
                                            ("dlg_sugoroku_dice_bought", "dlg_dice_bought", bought)], body=(8, 6))
    item_list = list_area(580, 600, 300)
    item_list = [plain("scroll_area_1", s["x"], s["y"], sizeX=s["sizeX"], sizeY=s["sizeY"]) if p["name"] == "scroll_area"
                 else plain("anc_list_item_1", s["x"], s["y"]) for p, s in item_list]
    dialog(packs, "anm_dlg_sugoroku_itemlist",
           [("dlg_sugoroku_itemlist", "dlg_sugoroku_itemlist", item_list + [plain("ui_systemfont_date", 0, 360),
                                                                            plain("ui_dummy_systemfont_1", 0, 360)])],
           ["button_common_close2_1"], body=(10, 12))
    sp = [button("button_sugoroku_use_1", 0, -110)]
    for n in range(1, 7):
        sp += [face("ui_img_sugoroku_dice_sp%d" % n, 0, 40, 1.6), plain("ui_sugoroku_txt_dice_sp%d" % n, 0, -40)]
    normal = []
    for n in range(1, 7):
        normal += [face("ui_sugoroku_dice_normal_%d" % n, 0, 40, 1.6),
                   plain("ui_sugoroku_img_dice_plus%d" % n, -80, 40), plain("ui_sugoroku_txt_dice_plus%d" % n, 0, -40),
                   plain("ui_sugoroku_img_dice_minus%d" % n, -80, 40),
                   plain("ui_sugoroku_txt_dice_minus%d" % n, 0, -40)]
    dialog(packs, "anm_dlg_sugoroku_notice", [("dlg_sugoroku_dice_sp", "dlg_sugoroku_dice_sp_notice", sp),
                                              ("dlg_sugoroku_dice_normal", "dlg_sugoroku_dice_notice", normal)],
           ["button_common_close2_1"], body=(8, 7), own_at=(200, 170))
    get_list = list_area(580, 400, 200)
    dialog(packs, "anm_dlg_sugoroku_reward_get", [("dlg_point_get", "dlg_sugoroku_point_get", get_list),
                                                  ("dlg_item_get", "dlg_sugoroku_point_get_item", list(get_list))],
           ["button_common_close2_1"], body=(10, 9))
    goal_layouts = []
    for n in range(1, 7):
        area = list_area(580, 360, 220)
        content = [plain("scroll_area_1", area[0][1]["x"], area[0][1]["y"], sizeX=580, sizeY=360),
                   plain("anc_list_item_1", -290, 220), plain("ui_systemfont_date", 0, 300),
                   plain("ui_dummy_systemfont_1", 0, 300), plain("ui_systemfont_date_1", 0, -200)]
        for k in (1, 2, 3):
            content.append(sub("set_sugoroku_goal_count_%d" % k, "holder_goal_count/goal_count", 0, 260, 1,
                               hide=k != (1 if n <= 2 else 2 if n <= 4 else 3)))
        goal_layouts.append(("dlg_point_bonus_get_%d" % n, "dlg_sugoroku_point_reward_get_bonus_rewad_%d" % n, content))
    packs.append(pack("holder_goal_count", ["goal_count"],
                      [number("num_set_right_num_2digit_1", 2, -60, 0), word("ui_txt_laps_to_go", -190, -14, 120),
                       number("num_set_right_num_4digit_3", 4, 120, 0)]))
    dialog(packs, "anm_dlg_sugoroku_reward", goal_layouts, ["button_common_close2_1"], body=(10, 10))
    # The laps run and to go, each named on its left, over the list; the tutorial button and the
    # end date under it.
    reward = [plain("scroll_area_1", 0, 30, sizeX=LAP_LIST_W, sizeY=460),
              plain("anc_list_item_1", -LAP_LIST_W / 2, 260),
              word("ui_txt_laps_done", -215, 294, 130, 44), number("num_set_right_num_4digit_1", 4, -50, 318),
              word("ui_txt_laps_to_go", 65, 294, 130, 44), number("num_set_right_num_4digit_2", 4, 240, 318),
              scaled(button("button_all_event_tuto_2", 0, -250), 1.15), date_plate(0, -315),
              plain("ui_systemfont_date", 0, -315),
              plain("ui_dummy_systemfont_1", 0, -315)]
    dialog(packs, "anm_dlg_sugoroku_point_reward", [("dlg_sugoroku_point_reward", "dlg_sugoroku_point_reward", reward)],
           ["button_common_close2_1"], body=(10, 14))
    skip = [button("button_common_ok_1", 100, -110), button("button_common_cancel_1", -100, -110),
            number("num_set_right_num_2digit_1", 2, 40, 40), ruby_word(90, 26)]
    dialog(packs, "anm_dlg_sugoroku_skip", [("sugoroku_skip", "dlg_sugoroku_skip", skip)], body=(8, 6))
    info = [plain("scroll_area", 0, -300, sizeX=560, sizeY=600), plain("anc_list_item", -280, 300)]
    dialog(packs, "anm_dlg_sugoroku_info", [("dlg_sugoroku_info", "dlg_sugoroku_info_dlg_sugoroku_1", info)],
           ["button_common_close"], body=(10, 12))
    dialog(packs, "anm_dlg_sugoroku_open_secondmap",
           [("dlg_sugoroku_open_secondmap", "dlg_sugoroku_open_secondmap_op_1", [ok, plain("systemfont_1", 0, 40)])],
           body=(8, 5))
    clear = [ok, image("ui_sugoroku_dice_normal_s", "ui_sugoroku/ui_sugoroku_dice_normal_s", 0, 40, scaleX=1.5,
                       scaleY=1.5), number("num_set_right_num_1digit_1", 1, 80, 40)]
    dialog(packs, "anm_dlg_sugoroku_clear_reward", [("clear_reward", "dlg_sugoroku_clear_reward", clear)], body=(8, 6))
    return packs


def cell_packs():
    packs = []
    base = image("base", "panel/panel", 290, 70, scaleX=18, scaleY=4.2)
    item = [base, image("ui_dialog_subbase_black", "dot/dot", 290, 70, scaleX=72, scaleY=17, opacity=90)]
    item += [plain("ui_sugoroku_shoptxt_dice_sp_%d" % n, 260, 100) for n in range(1, 7)]
    item += [sub("layout_set_sugorioku_item", "holder_sugoroku_item/sugoroku_item", 80, 70, 1),
             button("button_sugoroku_buy", 480, 70), button("button_sugoroku_choice", 480, 70)]
    packs.append(pack("set_sugoroku_item", ["item_list"], item))
    packs.append(pack("holder_sugoroku_item", ["sugoroku_item"],
                      [image("ui_gifticon_dummy", "ui_gifticon/ui_gifticon_coin", 0, 0)]
                      + [image("ui_sugoroku_dice_sp_%d_s" % n, "ui_sugoroku/ui_sugoroku_dice_sp_%d_s" % n, 0, 0)
                         for n in range(1, 7)]
                      + [number("num_gift", 3, 60, -30)]))
    get = [image("base", "panel/panel", 290, 50, scaleX=18, scaleY=3), plain("ui_gifticon_coin", 80, 50),
           plain("ui_icon_sugoroku_point", 80, 50), number("num_set_right_num_6digit_1", 6, 520, 40)]
    packs.append(pack("set_get_item", ["set_get_item", "set_get_sugoroku_point"], get))
    # A lap reward row within the list's width (its scroll bar stands beside it, inside the frame):
    # the reward, what is left to run over the laps it needs, and on the right the tick, with the
    # Clear badge beside it once reached.
    w = LAP_LIST_W
    mission = [image("base", "panel/panel", w / 2, 60, scaleX=w / 32, scaleY=3.5),
               image("ui_dialog_subbase_black", "dot/dot", w / 2, 60, scaleX=w / 8, scaleY=14, opacity=90),
               sub("layout_set_gift_set_gift_3", "set_gift/set_gift", 60, 60, 1),
               sub("layout_set_gift_set_gift_quro_1", "set_gift/set_gift", 60, 60, 1),
               # The game writes what is left small; the part draws it large enough to read.
               plain("ui_systemfont_1", 130, 85, scaleX=1.4, scaleY=1.4),
               word("ui_txt_laps_done", 180, 35, 140, 48), number("num_set_right_num_4digit_1", 4, 350, 49),
               button("button_all_get_1", w - 80, 60),
               image("ui_badge_clear", "dot/dot", w - 130, 60, scaleX=110 / 8, scaleY=44 / 8),
               plain("clear_eff", w - 80, 60), image("ui_mission_img_none", "mark/none", w - 40, 60),
               image("ui_mission_img_done", "mark/done", w - 40, 60),
               image("ui_mission_img_failed", "mark/failed", w - 40, 60)]
    packs.append(pack("set_sugoroku_mission", ["set_sugoroku_mission"], mission))
    packs.append(pack("set_sugoroku_mission_complete", ["set_fes_mission_complete"],
                      [image("base", "frame/frame", LAP_LIST_W / 2, 64, scaleX=LAP_LIST_W / 64, scaleY=1.8)]))
    # The amount under its icon, not over it.
    packs.append(pack("set_gift", ["set_gift"], [image("ui_gifticon_dummy", "ui_gifticon/ui_gifticon_coin", 0, 12,
                                                       scaleX=0.7, scaleY=0.7),
                                                 number("num_gift_1", 4, 36, -20, 0.5)]))
    # A ranked player: the place, the picture (touched through a clear button over it), the name
    # and the clover button on the upper line, the laps along the lower one, which is long in
    # English. The game writes the words at sizes meant for a larger screen: drawn larger here,
    # they read at the default window.
    clover = sub("button_all_clover_send_1", gp.ROW_BUTTON_PACK + "/std", 452, 82, BUTTON_FRAMES, scaleX=1.05,
                 scaleY=0.8)
    rank = [image("base", "panel/panel", 290, 60, scaleX=18, scaleY=3.6),
            usericon("set_usericon_usericon_1", 140, 60), usericon("set_usericon_usericon_2", 140, 60),
            sub("button_dummy_prof_icon", "btn_clear/std", 140, 60, BUTTON_FRAMES),
            plain("systemfont_name", 195, 84, scaleX=1.3, scaleY=1.3),
            rank_badge("set_rank", 78, 60), plain("systemfont_goal_count", 195, 32, scaleX=1.3, scaleY=1.3),
            clover]
    packs.append(pack("set_user_sugorokurank", ["set_user_sugorokurank", "set_user_sugorokurank_own"], rank))
    info_rows = [image("row_%d" % i, "panel/panel", 0, 560 - 110 * i, scaleX=16, scaleY=3) for i in range(11)]
    packs.append(pack("set_sugoroku_squares_info", [("set_sugoroku_info", 2)], info_rows, canvas=[560, 1240]))
    return packs


def clear_button_pack():
    """A see-through button over a picture: a hidden part takes no touch, so its face is clear."""
    face = {"cell": "clear/clear", "x": 0, "y": 0, "scaleX": 10, "scaleY": 10}
    made = pack("btn_clear", [("std", BUTTON_FRAMES)], [({"name": "_hit_area"}, face)])
    made["animations"][0].update({"role": "button", "labels": gp.BUTTON_LABELS})
    return made


def renamed_numbers(packs):
    """The continue offer's counters keep their pack: the board's are a pack of their own."""
    for p in packs:
        if p["name"] == "num_set_right":
            p["name"] = "num_sugoroku_right"
        for part in p["parts"]:
            if part.get("instance", "").startswith("num_set_right/"):
                part["instance"] = part["instance"].replace("num_set_right/", "num_sugoroku_right/", 1)
    return packs


def ui_menu_sugoroku():
    packs = [gp.button_pack(), gp.row_button_pack(0.84)]
    number_packs(packs)
    usericon_pack(packs)
    # The rank's plate holds its three digits; places 1-3 show their digit on it.
    badge_pack(packs, "panel/panel", 1.8, "ui_num_b_")
    packs += board_menu_packs() + dialog_packs() + cell_packs() + [clear_button_pack()]
    renamed_numbers(packs)
    clear = shape_map("clear", "ui_menu_sugoroku_clear.png", 8, 8, [255, 255, 255, 0], [cell("clear", 8, 8)])
    # The plates at the screen's foot and head: a light ground the dark digits read on.
    bar = shape_map("menu_bar", "ui_menu_sugoroku_menu_bar.png", 32, 32, [236, 222, 188, 255], [cell("bar", 32, 32)])
    merge("ui_menu_sugoroku", packs, maps("ui_menu_sugoroku") + [dice_map(), dummy_map(), clear, gm.mark_map(),
                                                               date_plate_map("ui_menu_sugoroku"), bar])


# --- ui_map_user and ui_menu_friendranking --------------------------------------------------------

def ui_map_user():
    packs = []
    number_packs(packs)
    usericon_pack(packs)
    # Three digits of laps drawn tall enough to read at the default window, on a plate that holds
    # them.
    counter = [image("count_base", "frame/frame", 0, 0, scaleX=1.44, scaleY=0.75),
               number("num_set_right_num_3digit_1", 3, 28, 18, 1.0)]
    packs.append(pack("set_sugoroku_count", ["count"], counter))
    me = [image("frame", "frame/frame", 0, 90, scaleX=1.3, scaleY=1.3), usericon("set_icon_myself", 0, 90),
          # Beside the frame, toward the board's middle from the right column: the squares above
          # the icon's own stand close enough for the frame to reach them.
          sub("set_sugoroku_count_myself", "set_sugoroku_count/count", -92, 90, 1)]
    packs.append(pack("ma_user_icon_myself_sugoroku", [("wait_myself", 40), ("move_myself", 21)], me,
                      keys={"wait_myself": {"frame": {"y": [[0, 90], [20, 100], [39, 90]]}},
                            "move_myself": {"frame": {"y": [[0, 90], [10, 140], [20, 90]]}}}))
    friend = [image("frame", "frame/frame", 0, 70), usericon("set_usericon_ma_2", 0, 70),
              usericon("set_usericon_ma_3_1", 24, 94), sub("button_dummy_icon", "icon_btn/icon", 0, 70, BUTTON_FRAMES),
              sub("set_sugoroku_count", "set_sugoroku_count/count", -92, 70, 1)]
    anims = [("wait_friend-%d" % n, 40) for n in range(1, 16)]
    friend_pack = pack("ma_user_icon_friends_sugoroku", anims, friend)
    for a in friend_pack["animations"]:
        a["initial"]["set_usericon_ma_3_1"]["hide"] = a["name"] == "wait_friend-1"
    packs.append(friend_pack)
    merge("ui_map_user", packs, maps("ui_map_user"))


def ui_menu_friendranking():
    packs = [gp.button_pack()]
    number_packs(packs)
    usericon_pack(packs)
    # The rows (580 wide, as the game sizes them) and their scroll bar's track right of them stand
    # inside the frame's rim, as do the search button and the friend count below them; the event's
    # name, written at a size meant for a larger screen, is drawn larger.
    ranking = list_area(580, 710, 340, -10) + [
        scaled(button("button_all_foot_search_1", -190, -418), 1.2), *friend_count(115, -418),
               plain("systemfont_event_title", 0, 385, scaleX=1.4, scaleY=1.4),
               plain("ui_dummy_systemfont_3", 0, 385, sizeX=400, sizeY=30),
               plain("ui_txt_friend_up_2", 150, -470),
               image("badge_icon_new", "dot/dot", -170, -390, scaleX=2, scaleY=2),
               image("badge_clover", "dot/dot", 240, 380, scaleX=2, scaleY=2)]
    dialog(packs, "anm_dlg_eventranking", [("dlg_eventranking", "dlg_eventranking", ranking)],
           ["button_common_close2_1"], body=(11, 17), own_at=(280, 510))
    merge("ui_menu_friendranking", packs, maps("ui_menu_friendranking"))


def main():
    board_project()
    ui_menu_sugoroku()
    ui_map_user()
    ui_menu_friendranking()
    return 0


if __name__ == "__main__":
    sys.exit(main())
