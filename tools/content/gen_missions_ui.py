#!/usr/bin/env python3
"""The mission lists' layouts: the area mission list with its page turns, the mission row in its
states and the complete rows, and the dinner area's mission art.

    python3 tools/content/gen_missions_ui.py
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_gift_icons as gi  # noqa: E402
import gen_giftbox_ui as gb  # noqa: E402
import gen_projects as gp  # noqa: E402
from gen_giftbox_ui import button, get_all, holder, image, list_area, number, plain, scaled  # noqa: E402
from gen_projects import BUTTON_FRAMES, DESIGN, cell, digit_parts, inst, shape_map, window_anim  # noqa: E402

ABP = gp.OUT
ART = os.path.join(gp.ROOT, "content", "art", "map")
ROW_W, ROW_H = 580, 120
# A row's plate (560 units wide on a 580 row) stretches its 2-pixel rim to 35 units: the Receive
# button, its face 158 units wide, stands with its middle here to end inside that rim.
ROW_RIGHT_X = 453
# Where a mission row's texts end: right of it stand the Receive button and the Clear badge.
ROW_TEXT_END = 365
TEXT_SCALE = 1.35
PAGE_TURN_FRAMES = 12
# A group row's open/close button: its face's height and middle, under the right column, which
# stands higher on those rows, both inside the plate's rim (7 units at the top and the
# bottom of its 112).
ARROW_BUTTON_PACK = "btn_arrow"
ARROW_FACE_H = 40
ARROW_Y = 11 + ARROW_FACE_H / 2
# How much higher each part of the right column stands on a group's row: the tick, under the
# Clear badge, stands clear of the button's word.
ARROW_LIFT = {"ui_mission_img_none": 20, "ui_mission_img_done": 36, "ui_mission_img_failed": 20, "clear_eff": 20,
              "ui_badge_clear": 10, "button_all_get_1": 20}


def mission_maps(project):
    return gb.maps(project) + [
        {"name": "ui_mission", "image": "../area/ui_mission_001.png", "wrap": 0, "filter": 1,
         "cells": [cell("ui_mission", 0, 0, 128, 128)]},
        {"name": "mark", "image": MARK_IMAGE + ".png", "wrap": 0, "filter": 1,
         "cells": [cell(name, MARK, MARK, MARK * i) for i, name in enumerate(MARK_CELLS)]},
    ]


# A mission's state at the row's right end, in a picture of its own (content/art/marks/, drawn into
# ui/ beside the projects): an empty ring while it is open, a tick once it is met, a cross once it
# can no longer be met. Marks, not words, so one picture serves every language.
MARK_IMAGE = "ui_mission_marks"
MARK_CELLS = ("none", "done", "failed")
MARK = 48
MET = [70, 180, 90]
MISSED = [215, 70, 70]


def mark_map():
    """The marks' cells, for the other lists' projects whose rows show them."""
    return {"name": "mark", "image": MARK_IMAGE + ".png", "wrap": 0, "filter": 1,
            "cells": [cell(name, MARK, MARK, MARK * i) for i, name in enumerate(MARK_CELLS)]}


def mark_picture():
    c = MARK / 2
    shapes = [
        # Open: a pale slot with a grey ring, where the tick will go.
        {"circle": [c, c, c - 4], "fill": [250, 248, 240, 255], "stroke": [150, 150, 150], "lineWidth": 3},
        {"circle": [MARK + c, c, c - 3], "fill": MET + [255], "stroke": [255, 255, 255], "lineWidth": 3},
        {"poly": [[MARK + 10, 25], [MARK + 20, 35], [MARK + 39, 15], [MARK + 34, 10], [MARK + 20, 25], [MARK + 15, 20]],
         "fill": [255, 255, 255, 255], "stroke": [30, 90, 40], "lineWidth": 1.5},
        {"circle": [2 * MARK + c, c, c - 3], "fill": MISSED + [255], "stroke": [255, 255, 255], "lineWidth": 3},
    ]
    # The cross: two bars, each `arm` from the disc's centre along a diagonal and `half` across it.
    x0, arm, half = 2 * MARK + c, 9, 2.5
    for sign in (1, -1):
        along, across = (arm, sign * arm), (half, -sign * half)
        shapes.append({"poly": [[round(x0 + a * along[0] + b * across[0], 2), round(c + a * along[1] + b * across[1], 2)]
                                for a, b in ((-1, -1), (-1, 1), (1, 1), (1, -1))],
                       "fill": [255, 255, 255, 255], "stroke": [120, 30, 30], "lineWidth": 1})
    return {"width": MARK * len(MARK_CELLS), "height": MARK, "background": [255, 255, 255, 0], "shapes": shapes}


# A slot of the day's totals, five to a line of the row and as wide as the spacing leaves them.
TOTAL_SLOT = (102, 94)
TOTAL_STEP = 106


def gift_pack(packs):
    """A reward slot: the icon and its amount under it, both on the slot's plate."""
    # The amount's digits 9 px tall in the default window, even on the rows that draw the slot at
    # 0.7; the plate wider than tall, so that five digits, a little narrower than tall, stand inside
    # its frame line, and the icon smaller above them. The game right-aligns the amount at the
    # anchor, its digits hanging below it.
    def look(name, plate_w, plate_h, icon_scale, icon_y, count_x, count_sx, count_sy, count_y):
        # The amount right-aligned at count_x, its digits centred on count_y.
        count = number("num_gift_1", 3, count_x, count_y + 18 * count_sy)
        count[1].update({"scaleX": count_sx, "scaleY": count_sy})
        return {"name": name, "fps": 30, "frames": 2, "initial": {
            "base": {"cell": "panel/panel", "x": 0, "y": 0, "scaleX": plate_w / 32, "scaleY": plate_h / 32},
            "ui_gifticon_dummy": {"cell": "ui_gifticon/ui_gifticon_coin", "x": 0, "y": icon_y,
                                  "scaleX": icon_scale, "scaleY": icon_scale},
            "num_gift": {"x": 30, "y": -30}, "num_gift_1": count[1]}}

    packs.append({"name": "set_gift", "parts": [{"name": "root"}, {"name": "base"}, {"name": "ui_gifticon_dummy"},
                                                {"name": "num_gift"}, number("num_gift_1", 3, 0, 0)[0]],
                  # The rows that draw the slot at 0.7 take its small look: a wider plate, the
                  # amount larger, its digits still 9 px tall and their cells inside the frame
                  # line, and the icon above them 16 px across at the default window.
                  "animations": [look("set_gift", 102, 89.6, 0.6, 14, 43.5, 0.56, 0.85, -23.5),
                                 look("set_gift_small", 134, 92.8, 0.72, 22, 57, 0.73, 1.2, -18.5),
                                 # The day's totals draw the slot whole, five to a line of the
                                 # row: the icon and the amount as large as the coins' and rubies'
                                 # beside them.
                                 look("set_gift_total", TOTAL_SLOT[0], TOTAL_SLOT[1], 0.65, 20, 38, 0.75, 1.1, -21)]})


def row_packs(packs):
    """The mission row (its bottom-left at the cell's origin) and the two complete rows."""
    y = ROW_H / 2
    gift, gift_state = inst("layout_set_gift_set_gift_3", "set_gift/set_gift", 2)
    gift_state.update({"x": 60, "y": y})
    quro, quro_state = inst("layout_set_gift_set_gift_quro_1", "set_gift/set_gift", 2)
    quro_state.update({"x": 60, "y": y, "hide": True})
    # A group's row opens and closes the group by a button under the row's right column, as wide
    # as the Receive button; the column's marks and Receive button stand higher on those rows
    # (ARROW_LIFT). Its word's letters take the whole of the low face, so that they stand 9 px tall.
    packs.append(gp.roomy_button_pack(ARROW_BUTTON_PACK, {"w": 0.92, "h": 0.95, "narrowest": 0.8}))
    arrow_open, open_state = inst("button_mission_arrow_open_1", ARROW_BUTTON_PACK + "/std", BUTTON_FRAMES)
    arrow_close, close_state = inst("button_mission_arrow_close_1", ARROW_BUTTON_PACK + "/std", BUTTON_FRAMES)
    for state in (open_state, close_state):
        state.update({"x": ROW_RIGHT_X, "y": ARROW_Y, "scaleX": 1.0, "scaleY": ARROW_FACE_H / 60.8, "hide": True})
    # As wide as the gift box's: its word reads at the default window size.
    get, get_state = button("button_all_get_1", ROW_RIGHT_X, y)
    get_state.update({"scaleX": 1.0, "scaleY": 0.95})
    items = [plain("base", ROW_W / 2, y, cell="panel/panel", scaleX=17.5, scaleY=3.5),
             (gift, gift_state), (quro, quro_state),
             # The game sets the texts at a size meant for a larger screen: drawn larger, they read
             # at the default window, the lines broken at the width left of the row's right column,
             # where the Receive button, or the Clear badge over the tick, stands.
             plain("ui_dummy_systemfont_1", 120, y + 34, sizeX=round((ROW_TEXT_END - 120) / TEXT_SCALE), sizeY=28),
             plain("ui_systemfont_1", 120, y + 34, scaleX=TEXT_SCALE, scaleY=TEXT_SCALE),
             plain("ui_systemfont_2", 120, y + 2, scaleX=TEXT_SCALE, scaleY=TEXT_SCALE),
             plain("ui_systemfont_3", 120, y - 34, scaleX=TEXT_SCALE, scaleY=TEXT_SCALE),
             image("ui_mission_img_none", "mark/none", ROW_RIGHT_X, y), image("ui_mission_img_done", "mark/done", ROW_RIGHT_X, y - 24),
             image("ui_mission_img_failed", "mark/failed", ROW_RIGHT_X, y),
             # The glow behind the Receive button holds its word whole.
             image("clear_eff", "dot/dot", ROW_RIGHT_X, y, scaleX=20, scaleY=9, opacity=90),
             image("ui_badge_clear", "dot/dot", ROW_RIGHT_X, y + 26, scaleX=6, scaleY=3),
             image("ui_dialog_subbase_black", "dot/dot", ROW_W / 2, y, scaleX=70, scaleY=14, opacity=110),
             (get, get_state), (arrow_open, open_state), (arrow_close, close_state)]
    initial = {p["name"]: s for p, s in items}

    def kind(name, base_cell=None, shown=(), base_x=ROW_W / 2, base_scale=17.5):
        state = copy.deepcopy(initial)
        state["base"].update({"x": base_x, "scaleX": base_scale})
        if base_cell:
            state["base"]["cell"] = base_cell
        for part in shown:
            state[part]["hide"] = False
        if shown:
            for part, lift in ARROW_LIFT.items():
                state[part]["y"] += lift
        return {"name": name, "fps": 30, "frames": 20, "initial": state,
                "keys": {"clear_eff": {"opacity": [[0, 40], [10, 140], [19, 40]]}}}

    packs.append({"name": "set_mission", "parts": [{"name": "root"}] + [p for p, _ in items],
                  "animations": [kind("set_mission"), kind("set_mission_attention", "frame/frame"),
                                 kind("set_mission_storage_closed", shown=["button_mission_arrow_open_1"]),
                                 kind("set_mission_storage_opend", shown=["button_mission_arrow_close_1"]),
                                 kind("set_mission_storage_inside", base_x=ROW_W / 2 + 20, base_scale=16.5)]})
    # The complete row says in words, beside its mark, that nothing is left to do: the area's
    # missions, or the event's rewards (content/labels.json).
    words = {"set_mission_complete": "ui_txt_mission_complete", "set_event_complete": "ui_txt_event_complete"}

    def complete(shown):
        state = {"base": {"cell": "panel/panel", "x": ROW_W / 2, "y": y, "scaleX": 17.5, "scaleY": 3.5},
                 "mark": {"cell": "mark/done", "x": 75, "y": y, "scaleX": 1.5, "scaleY": 1.5}}
        for part in words.values():
            state[part] = {"cell": "dot/dot", "x": ROW_W / 2 + 45, "y": y, "scaleX": 420 / 8, "scaleY": 80 / 8,
                           "hide": part != shown}
        return state
    packs.append({"name": "set_mission_complete",
                  "parts": [{"name": "root"}, {"name": "base"}, {"name": "mark"}] + [{"name": w} for w in words.values()],
                  "animations": [{"name": n, "fps": 30, "frames": 2, "initial": complete(w)} for n, w in words.items()]})


def page_items():
    """A page: the area header, the list and the get-all button."""
    return list_area(ROW_W, 640, 330) + [
        image("ui_mission_head_dummy", "ui_mission/ui_mission", -200, 380),
        # The area's number says what it numbers on its left (content/labels.json), both under the
        # title.
        image("ui_txt_mission_area", "dot/dot", -45, 364, scaleX=130 / 8, scaleY=52 / 8),
        plain("num_area", 0, 380), plain("num", 40, 380),
        get_all("button_all_get_all", 0, -385),
    ]


def dialog_pack(packs):
    holder(packs, "dlg_map", page_items())
    pages = ["dlg_mission_map_dlg_map_1", "dlg_mission_map_dlg_map_2"]
    # The page arrows stand beside the list (it takes the taps over it), on the frame's inner edge.
    own = {"button_common_forward_1": (302, 0), "button_common_return_1": (-302, 0),
           "button_common_close2_1": (270, 475)}
    parts = [{"name": "root"}, {"name": "body"}] + [inst(p, "holder_dlg_map/dlg_map", 1)[0] for p in pages]
    parts += [inst(b, "btn/std", BUTTON_FRAMES)[0] for b in own]

    def initial(second_shown):
        state = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 10, "scaleY": 16}}
        for p in pages:
            state[p] = dict(inst(p, "", 1)[1], x=0, y=0, hide=p == pages[1] and not second_shown)
        for b, (x, y) in own.items():
            state[b] = dict(inst(b, "", BUTTON_FRAMES)[1], x=x, y=y, scaleX=0.35 if x != 270 else 0.6, scaleY=0.8)
            state[b]["instance"]["end"] = BUTTON_FRAMES - 1
        return state

    def turn(name, sign):
        last = PAGE_TURN_FRAMES - 1
        return {"name": name, "fps": 30, "frames": PAGE_TURN_FRAMES, "canvas": DESIGN, "pivot": [0.5, 0.5],
                "initial": initial(True),
                "keys": {pages[0]: {"x": [[0, sign * 700], [last, 0]]},
                         pages[1]: {"x": [[0, 0], [last, -sign * 700]]}}}

    packs.append({"name": "anm_dlg_mission_map", "parts": parts,
                  "animations": [window_anim("dlg_mission_map", initial(False)),
                                 turn("dlg_mission_map_next", 1), turn("dlg_mission_map_return", -1)]})


def event_dialog_pack(packs):
    """The event area's mission list: the list with its art, get-all, tutorial and rate on one
    part, the close and board-game goal buttons on the dialog. The all-area list of the plain
    all-area event (layout dlg_mission_kimagure) shows the same page on its own part."""
    holder(packs, "dlg_mission_event", list_area(ROW_W, 640, 330) + [
        # Without the event's own art a plate stands where it would.
        plain("dlg_base", 0, 0), image("ui_ev001_dlg_base", "panel/panel", 0, 420, scaleX=10, scaleY=1, opacity=60),
        gb.date_plate(0, 380), plain("ui_systemfont_date", 0, 380), get_all("button_all_get_all", 120, -385),
        gb.scaled(button("button_all_event_tuto_1", -160, -385), 1.15)])
    list_parts = ["dlg_mission_event_dlg_mission__1", "dlg_mission_event_dlg_mission__2"]
    # The frame stands taller than the page: the title keeps above the event's art plate.
    own = {"button_common_close2_1": (270, 523, 0.6), "button_sugoroku_goal_reward": (-240, 523, 0.4)}
    parts = [{"name": "root"}, {"name": "body"}]
    parts += [inst(p, "holder_dlg_mission_event/dlg_mission_event", 1)[0] for p in list_parts]
    parts += [inst(b, "btn/std", BUTTON_FRAMES)[0] for b in own]

    def state(shown):
        st = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 10, "scaleY": 17.5}}
        for p in list_parts:
            st[p] = dict(inst(p, "", 1)[1], x=0, y=0, hide=p != shown)
        for b, (x, y, scale) in own.items():
            st[b] = dict(inst(b, "", BUTTON_FRAMES)[1], x=x, y=y, scaleX=scale, scaleY=0.8)
            st[b]["instance"]["end"] = BUTTON_FRAMES - 1
        return st

    packs.append({"name": "anm_dlg_mission_event", "parts": parts,
                  "animations": [window_anim("dlg_mission_event", state(list_parts[0])),
                                 window_anim("dlg_mission_kimagure", state(list_parts[1]))]})


def daily_dialog_pack(packs):
    """The day's mission: its sheet (normal or clear) with the gift, texts, countdown and the
    campaign banner, the OK and close buttons on the dialog; one layout per look."""
    gift, gift_state = inst("layout_set_gift_set_gift_2", "set_gift/set_gift", 2)
    gift_state.update({"x": -190, "y": 20})
    holder(packs, "dlg_mission_daily", [
        (gift, gift_state), plain("ui_dummy_systemfont_1", -100, 80, sizeX=360, sizeY=36),
        plain("ui_systemfont_1", -100, 80), plain("ui_systemfont_2", -100, 40), plain("ui_systemfont_3", 55, -10),
        gb.clock("num_time_num_time_daily_1", 130, -80, "num_time_daily"),
        # The progress and the countdown say what they count on their left (content/labels.json).
        image("ui_txt_progress", "dot/dot", -30, -10, scaleX=140 / 8, scaleY=48 / 8),
        image("ui_txt_time_left", "dot/dot", -150, -98, scaleX=200 / 8, scaleY=48 / 8),
        image("ui_banner_shop_dummy", "dot/dot", 0, -190, scaleX=60, scaleY=14, hide=True),
        # Shown in place of the mission, its gift and its clock while the player has none.
        image("ui_txt_daily_none", "dot/dot", 0, 20, scaleX=480 / 8, scaleY=150 / 8, hide=True),
        plain("ui_dummy_systemfont_4", 0, -260)])
    sheets = ["dlg_mission_normal", "dlg_mission_clear"]
    own = {"button_common_ok": (0, -330, 0.6), "button_common_close2": (250, 300, 0.5)}
    parts = [{"name": "root"}, {"name": "body"}]
    parts += [inst(p, "holder_dlg_mission_daily/dlg_mission_daily", 1)[0] for p in sheets]
    parts += [inst(b, "btn/std", BUTTON_FRAMES)[0] for b in own]

    def state(shown):
        st = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 9, "scaleY": 11}}
        for p in sheets:
            st[p] = dict(inst(p, "", 1)[1], x=0, y=0, hide=p != shown)
        for b, (x, y, scale) in own.items():
            st[b] = dict(inst(b, "", BUTTON_FRAMES)[1], x=x, y=y, scaleX=scale, scaleY=0.8)
            st[b]["instance"]["end"] = BUTTON_FRAMES - 1
        return st

    packs.append({"name": "anm_dlg_mission_daily", "parts": parts,
                  "animations": [window_anim("dlg_mission_daily_normal", state(sheets[0])),
                                 window_anim("dlg_mission_daily_first", state(sheets[0])),
                                 window_anim("dlg_mission_daily_clear", state(sheets[1]))]})


def garden_dialog_pack(packs):
    """The garden's all-area mission list: the list, its end date and get-all on one part."""
    holder(packs, "dlg_mission_garden", list_area(ROW_W, 640, 330) + [
        gb.date_plate(0, 380), plain("ui_systemfont_date", 0, 380), get_all("button_all_get_all", 0, -385)])
    list_part = "dlg_mission_garden"
    own = {"button_common_close2_1": (270, 475, 0.6), "button_sugoroku_goal_reward": (-240, 475, 0.4)}
    parts = [{"name": "root"}, {"name": "body"}, inst(list_part, "holder_dlg_mission_garden/dlg_mission_garden", 1)[0]]
    parts += [inst(b, "btn/std", BUTTON_FRAMES)[0] for b in own]
    st = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 10, "scaleY": 16},
          list_part: dict(inst(list_part, "", 1)[1], x=0, y=0)}
    for b, (x, y, scale) in own.items():
        st[b] = dict(inst(b, "", BUTTON_FRAMES)[1], x=x, y=y, scaleX=scale, scaleY=0.8)
        st[b]["instance"]["end"] = BUTTON_FRAMES - 1
    packs.append({"name": "anm_dlg_mission_garden", "parts": parts,
                  "animations": [window_anim("dlg_mission_garden", st)]})


def flag_challenge_packs():
    """The flag challenge's reward list (ui_area_event_renewal): the list, end date, get-all and
    help on the part dlg_s_flag_chg_mission, the close button on the dialog."""
    packs = []
    holder(packs, "dlg_s_flag_chg_mission", list_area(ROW_W, 640, 330) + [
        plain("ui_dummy_systemfont_1", 0, 380), plain("ui_systemfont_date", 0, 380),
        # The help button as large as the get-all's beside it: "How to play" reads at its size.
        get_all("button_all_get_all", 120, -385), scaled(button("button_all_event_tuto", -150, -385), 1.15)])
    list_part = "dlg_s_flag_chg_mission"
    parts = [{"name": "root"}, {"name": "body"},
             inst(list_part, "holder_dlg_s_flag_chg_mission/dlg_s_flag_chg_mission", 1)[0],
             inst("button_common_close2", "btn/std", BUTTON_FRAMES)[0]]
    st = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 10, "scaleY": 16},
          list_part: dict(inst(list_part, "", 1)[1], x=0, y=0),
          "button_common_close2": dict(inst("button_common_close2", "", BUTTON_FRAMES)[1], x=270, y=475,
                                       scaleX=0.6, scaleY=0.8)}
    st["button_common_close2"]["instance"]["end"] = BUTTON_FRAMES - 1
    packs.append({"name": "anm_dlg_flag_chg", "parts": parts,
                  "animations": [window_anim("dlg_s_flag_chg_mission", st)]})
    return packs


CRAFT_ROW_H = 84


def craft_mission_packs():
    """The craft event's two point lists on one page (ui_menu_craft_wnd) and their rows."""
    packs = []
    gift_pack(packs)
    gb.number_packs(packs)
    y = CRAFT_ROW_H / 2
    # The small look's wider plate would reach the frame at the row's left end.
    gift, gift_state = inst("layout_set_gift_set_gift_3", "set_gift/set_gift", 2)
    gift_state.update({"x": 45, "y": y, "scaleX": 0.7, "scaleY": 0.7})
    quro, quro_state = inst("layout_set_gift_set_gift_quro_1", "set_gift/set_gift", 2)
    quro_state.update({"x": 45, "y": y, "scaleX": 0.7, "scaleY": 0.7, "hide": True})
    # The reward, what is left to earn over the points it needs, and on the right the Receive
    # button, or the Clear badge beside the tick, each clear of the others.
    # The button inside the plate's right rim, the points and their count moved left to clear it.
    right, mark_x = 462, 545
    get, get_state = button("button_all_get_1", right, y)
    get_state.update({"scaleX": 0.9, "scaleY": 0.8})
    items = [plain("base", ROW_W / 2, y, cell="panel/panel", scaleX=17.5, scaleY=2.5),
             (gift, gift_state), (quro, quro_state),
             # The game writes what is left small; the part draws it large enough to read.
             plain("ui_systemfont_1", 100, y + 18, scaleX=1.4, scaleY=1.4),
             image("ui_txt_event_points", "dot/dot", 200, y - 19, scaleX=135 / 8, scaleY=44 / 8),
             number("num_set_right_num_6digit_1", 6, 380, y - 8, 0.6),
             image("ui_mission_img_none", "mark/none", mark_x, y), image("ui_mission_img_done", "mark/done", mark_x, y),
             image("ui_mission_img_failed", "mark/failed", mark_x, y),
             # The glow behind the Receive button holds its word whole.
             image("clear_eff", "dot/dot", right, y, scaleX=17, scaleY=9, opacity=90),
             image("ui_badge_clear", "dot/dot", mark_x - 87, y, scaleX=110 / 8, scaleY=44 / 8),
             image("ui_dialog_subbase_black", "dot/dot", ROW_W / 2, y, scaleX=70, scaleY=10, opacity=110),
             (get, get_state)]
    complete = {"base": {"cell": "panel/panel", "x": ROW_W / 2, "y": ROW_H / 2, "scaleX": 17.5, "scaleY": 3.5},
                "mark": {"cell": "mark/done", "x": ROW_W / 2, "y": ROW_H / 2, "scaleX": 1.5, "scaleY": 1.5}}
    # The complete row hides the row's own parts, which would otherwise stand at its corner.
    complete_look = dict({p["name"]: {"hide": True} for p, _ in items if p["name"] != "base"}, **complete)
    packs.append({"name": "set_craft_mission", "parts": [{"name": "root"}] + [p for p, _ in items] + [{"name": "mark"}],
                  "animations": [{"name": "set_craft_mission", "fps": 30, "frames": 2,
                                  "initial": {p["name"]: st for p, st in items}},
                                 {"name": "set_craft_mission_complete", "fps": 30, "frames": 2,
                                  "initial": complete_look}]})
    page_items = [plain("scroll_area_1", 0, 310 - 150, sizeX=ROW_W, sizeY=300),
                  plain("anc_list_item_1", -ROW_W / 2, 310),
                  plain("scroll_area_2", 0, -20 - 150, sizeX=ROW_W, sizeY=300),
                  plain("anc_list_item_2", -ROW_W / 2, -20),
                  number("num_set_right_num_7digit_1", 6, 200, 350), number("num_set_right_num_7digit_2", 6, 200, 10),
                  # Each list's points say what they count.
                  image("ui_txt_event_points", "dot/dot", -30, 336, scaleX=150 / 8, scaleY=48 / 8),
                  image("ui_txt_event_points_2", "dot/dot", -30, -4, scaleX=150 / 8, scaleY=48 / 8),
                  plain("ui_dummy_systemfont_1", 0, 392), gb.date_plate(0, 392), plain("ui_systemfont_date", 0, 392),
                  get_all("button_all_get_all_1", 120, -400), gb.scaled(button("button_all_event_tuto_2", -160, -400), 1.15)]
    holder(packs, "dlg_cra", page_items)
    page = "dlg_craft_menu_mission_dlg_cra_1"
    parts = [{"name": "root"}, {"name": "body"}, inst(page, "holder_dlg_cra/dlg_cra", 1)[0],
             inst("button_common_close2_1", "btn/std", BUTTON_FRAMES)[0]]
    # A step taller than its lists need: the title stands under the frame's top rim, above the date.
    st = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 10, "scaleY": 17},
          page: dict(inst(page, "", 1)[1], x=0, y=0),
          "button_common_close2_1": dict(inst("button_common_close2_1", "", BUTTON_FRAMES)[1], x=270, y=507,
                                         scaleX=0.6, scaleY=0.8)}
    st["button_common_close2_1"]["instance"]["end"] = BUTTON_FRAMES - 1
    packs.append({"name": "anm_dlg_craft_menu_mission", "parts": parts,
                  "animations": [window_anim("dlg_craft_menu_mission", st)]})
    return packs


def eventpoint_full_packs():
    """The event point limit question of ui_menu_main."""
    packs = []
    gb.dialog(packs, "anm_dlg_eventpoint_full", [("dlg_eventpoint_full", "dlg_eventpoint_full_dlg_eventp_1", [
        image("ui_txt_eventpoint_full", "dot/dot", 0, 40, scaleX=30, scaleY=4),
        button("button_common_ok_1", 100, -110), button("button_common_cancel_1", -100, -110)])])
    return packs


def kimagure_button_packs():
    """The map's button of the plain all-area missions in ui_menu_main (the event button's face)."""
    part = "button_kimagure_kimagure_1"
    initial = {part: {"instance": {"start": 0, "end": BUTTON_FRAMES - 1, "loop": 0, "flags": 1}, "x": 0, "y": 0}}
    return [{"name": "anm_button_kimagure",
             "parts": [{"name": "root"}, {"name": part, "type": 3, "instance": "eventbutton_face/face"}],
             "animations": [{"name": n, "fps": 30, "frames": 60, "initial": initial}
                            for n in ("button_act_kimagure", "button_wait_kimagure")]}]


OTOMO_ROW_H = 166


def centre_number_pack():
    """Centred numbers of one to three digits: the companion rows' numbers and stage numbers."""
    digits, initial = digit_parts("ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0, 3, "center", comma=False)
    return {"name": "num_set_center", "parts": [{"name": "root"}] + digits,
            "animations": [{"name": n, "fps": 30, "frames": 1, "initial": initial}
                           for n in ("num_move", "num_prepare_stage")]}


def centre_number(name, anim, x, y, scale):
    part, state = inst(name, "num_set_center/" + anim, 1)
    state.update({"x": x, "y": y, "scaleX": scale, "scaleY": scale})
    return part, state


def boost_icon(name, x, y):
    """The companion boost's icon set (gen_gift_icons), shown by the game for reward 8000."""
    part, state = inst(name, name + "/icon", 1)
    state.update({"x": x, "y": y})
    return part, state


def otomo_packs():
    """The companion missions' list and reward notice in ui_menu_main: the sheet in its three
    looks, the mission row in its four states, and the notice."""
    packs = []
    gb.number_packs(packs)
    packs.append(centre_number_pack())
    y = OTOMO_ROW_H / 2
    # A row says which mission of the series it is ("Mission 3", the game's number after the
    # word, level with it), where the series stands (the running one says so in words, one done
    # shows the tick, one ahead the empty ring) and what it gives.
    # Under them what the mission asks (its goal, and the running one's count toward it) and the
    # reward in words with its count and unit (the icon's picture carries none).
    top = y + 44
    items = [plain("base", ROW_W / 2, y, cell="panel/panel", scaleX=17.5, scaleY=4.6),
             image("ui_txt_otomo_mission", "dot/dot", 120, top, scaleX=190 / 8, scaleY=48 / 8),
             centre_number("num_set_center_num_move_1", "num_move", 250, top + 18 * 0.8, 0.8),
             boost_icon("set_gift_otomo_boost_icon_l", 460, y),
             image("ui_gifticon_dummy", "ui_gifticon/ui_gifticon_coin", 460, y),
             image("mark", "mark/none", 340, top, scaleX=1.2, scaleY=1.2),
             image("ui_txt_otomo_mission_now", "dot/dot", 340, top, scaleX=130 / 8, scaleY=48 / 8),
             plain("ui_systemfont_goal", 225, y + 2, scaleX=1.3, scaleY=1.3),
             plain("ui_systemfont_reward_name", 225, y - 40, scaleX=1.4, scaleY=1.4)]
    looks = {"set_mission_normal": "mark/none", "set_mission_act": None, "set_mission_end": "mark/done",
             "set_mission_complete": "mark/done"}
    anims = []
    for name, mark in looks.items():
        initial = {p["name"]: dict(st) for p, st in items}
        initial["mark"].update({"cell": mark or "mark/none", "hide": mark is None})
        initial["ui_txt_otomo_mission_now"]["hide"] = mark is not None
        anims.append({"name": name, "fps": 30, "frames": 2, "initial": initial})
    packs.append({"name": "set_otomo_mission", "parts": [{"name": "root"}] + [p for p, _ in items],
                  "animations": anims})
    # Above the list, under the title: the stage to play next, named by its word, and the running
    # mission's reward, named by its word; below them a dark plate where the game's white count
    # and time left read, the gauge in its trough left of the count. The game writes them small:
    # their parts draw them large enough to read at the default window.
    # The running mission's reward in words under its word and icon, across the sheet (the icon's
    # picture carries no count); the plate and the list stand 30 lower to make room for them, the
    # words under the list in a lower box.
    sheet_items = list_area(ROW_W, 500, 170) + [
        # The stage word's cell as wide as its longest word (Japanese) needs to stand 9 px tall.
        image("ui_txt_otomo_stage", "dot/dot", -208, 362, scaleX=168 / 8, scaleY=48 / 8),
        centre_number("num_set_l_num_prepare_stage_1", "num_prepare_stage", -78, 362 + 18 * 0.8, 0.8),
        # With every stage cleared the game draws no stage number: the row says why instead.
        image("ui_txt_otomo_all_cleared_line", "dot/dot", -125, 362, scaleX=320 / 8, scaleY=48 / 8),
        image("ui_txt_otomo_reward", "dot/dot", 120, 362, scaleX=140 / 8, scaleY=48 / 8),
        boost_icon("set_gift_otomo_boost_icon", 225, 362), image("ui_gifticon_dummy", "ui_gifticon/ui_gifticon_coin", 225, 362),
        plain("ui_systemfont_reward_name", 0, 318, scaleX=1.4, scaleY=1.4),
        plain("plate", 0, 240, cell="header_plate/plate", scaleX=560 / 32, scaleY=116 / 32),
        image("ui_dlg_otomo_mission_gauge_base", "ui_otomo_mission/ui_otomo_mission_gauge_trough", -80, 267),
        image("ui_dlg_otomo_mission_gauge", "ui_otomo_mission/ui_dlg_otomo_mission_gauge_mask", -80, 267),
        plain("ui_systemfont_count", 140, 267, scaleX=1.5, scaleY=1.5),
        plain("ui_systemfont_count_down", 0, 213, scaleX=1.5, scaleY=1.5),
        plain("num_time_treasure_num_time_mis_1", 0, 213),
        # Left of the title, the buddy whose pieces count (the game puts the team's first
        # character on "ch_dummy").
        image("ch_dummy", "ch_dummy/ch_0000_r", -215, 422, scaleX=0.6, scaleY=0.6),
        # Under the list, what the missions ask and give.
        image("ui_txt_otomo_mission_how", "dot/dot", 0, -372, scaleX=530 / 8, scaleY=80 / 8)]
    sheets = ["dlg_otomo_mission", "dlg_otomo_mission_stage_clear", "dlg_otomo_mission_complete"]
    # One look per state of the sheet: with every stage cleared no stage number is drawn, so no
    # stage word stands alone.
    holder(packs, "dlg_otomo_mission", sheet_items)
    looks = packs[-1]["animations"]
    base = looks[0]["initial"]
    base["ui_txt_otomo_all_cleared_line"]["hide"] = True
    for look in sheets[1:]:
        initial = copy.deepcopy(base)
        if look == "dlg_otomo_mission_stage_clear":
            for part in ("ui_txt_otomo_stage", "num_set_l_num_prepare_stage_1"):
                initial[part]["hide"] = True
            initial["ui_txt_otomo_all_cleared_line"]["hide"] = False
        if look == "dlg_otomo_mission_complete":
            # No mission left (the title says the missions are done): no stage, reward or bar.
            for part in ("ui_txt_otomo_stage", "num_set_l_num_prepare_stage_1", "ui_txt_otomo_reward",
                         "set_gift_otomo_boost_icon", "ui_gifticon_dummy", "ui_systemfont_reward_name",
                         "ui_dlg_otomo_mission_gauge_base", "ui_dlg_otomo_mission_gauge", "ui_systemfont_count"):
                initial[part]["hide"] = True
        looks.append(dict(looks[0], name=look, initial=initial))
    layouts = ["dlg_mission_list", "dlg_mission_list_stage_clear", "dlg_mission_list_complete"]
    parts = [{"name": "root"}, {"name": "body"}]
    parts += [inst(p, "holder_dlg_otomo_mission/" + p, 1)[0] for p in sheets]
    parts.append(inst("button_common_close", "btn/std", BUTTON_FRAMES)[0])
    anims = []
    for layout, shown in zip(layouts, sheets):
        st = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 10, "scaleY": 16}}
        for p in sheets:
            st[p] = dict(inst(p, "", 1)[1], x=0, y=0, hide=p != shown)
        st["button_common_close"] = dict(inst("button_common_close", "", BUTTON_FRAMES)[1], x=0, y=-440,
                                         scaleX=0.6, scaleY=0.8)
        st["button_common_close"]["instance"]["end"] = BUTTON_FRAMES - 1
        anims.append(window_anim(layout, st))
    packs.append({"name": "anm_dlg_otomo_mission", "parts": parts, "animations": anims})
    packs += otomo_map_gauge_packs()
    # The notice says what it shows, as the other reward notices do, and how it closes, as it has
    # no button.
    # Under the icon, the reward's name in words (the dialog writes it).
    notice = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 6, "scaleY": 5},
              "ui_txt_otomo_reward_get": {"cell": "dot/dot", "x": 0, "y": 104, "scaleX": 300 / 8, "scaleY": 52 / 8},
              "set_gift_otomo_boost_icon_l": boost_icon("set_gift_otomo_boost_icon_l", 0, 34)[1],
              "otomo_rewards_position": {"cell": "ui_gifticon/ui_gifticon_coin", "x": 0, "y": 34},
              "ui_systemfont_reward_name": {"cell": "dot/dot", "x": 0, "y": -38},
              "ui_txt_tap_close": {"cell": "dot/dot", "x": 0, "y": -104, "scaleX": 340 / 8, "scaleY": 44 / 8}}
    packs.append({"name": "anm_map_otomo_mission_eff",
                  "parts": [{"name": "root"}, {"name": "body"}, {"name": "ui_txt_otomo_reward_get"},
                            boost_icon("set_gift_otomo_boost_icon_l", 0, 34)[0],
                            {"name": "otomo_rewards_position"}, {"name": "ui_systemfont_reward_name"},
                            {"name": "ui_txt_tap_close"}],
                  "animations": [window_anim("reward_get", notice)]})
    return packs


# The map's companion gauge plate, in design units: three rows under a row of its goal.
OTOMO_GAUGE = (400, 270)
# Where the gauge's info button stands on it, from the plate's centre.
OTOMO_GAUGE_INFO = (110, 50)


def otomo_map_gauge_packs():
    """The map menu's companion gauge in its three looks (running, stage ahead cleared, no
    mission), with its stage number, count, time left and reward icon."""
    reward_items = [image("ui_gifticon_dummy", "ui_gifticon/ui_gifticon_coin", 0, 0, scaleX=0.6, scaleY=0.6),
                    boost_icon("set_gift_otomo_boost_icon", 0, 0)]
    packs = [{"name": "otomo_map_reward", "parts": [{"name": "root"}] + [p for p, _ in reward_items],
              "animations": [{"name": "reward", "fps": 30, "frames": 2,
                              "initial": {p["name"]: st for p, st in reward_items}}]}]
    reward, reward_state = inst("otomo_mission_map_reward", "otomo_map_reward/reward", 2)
    reward_state.update({"x": -135, "y": -48})
    # Three rows on a dark plate, where the game's white words read: the stage named by its
    # word, with the info button on the gauge's top right; the time left across the plate; the
    # reward, the bar in its trough and the count beside it (white would vanish on the bar's
    # orange). The game
    # writes the time and the count small; their parts draw them large enough to read at the
    # default window.
    # A band across the screen under the plate, joined to the header's bar: the map scrolls
    # beneath it as beneath the header, so no stage stands half hidden behind the plate.
    items = [plain("otomo_band_cover", 0, 10, cell="menu_bar/bar", scaleX=790 / 32, scaleY=(OTOMO_GAUGE[1] + 20) / 32),
             plain("base", 0, 0, cell="header_plate/plate", scaleX=OTOMO_GAUGE[0] / 32, scaleY=OTOMO_GAUGE[1] / 32),
             # What the mission asks, in words, and the count of it beside them.
             image("ui_txt_otomo_goal", "dot/dot", -66, 92, scaleX=195 / 8, scaleY=44 / 8),
             image("ui_txt_otomo_stage", "dot/dot", -100, 50, scaleX=120 / 8, scaleY=60 / 8),
             # The stage's number in the game's dark digits, on a light plate of its own (on the
             # dark plate they would not read), level with its word.
             # It stands between the word's cell (to -40) and the info button (from 50).
             plain("stage_number_plate", 5, 50, cell="panel/panel", scaleX=80 / 32, scaleY=52 / 32),
             centre_number("num_set_l_num_prepare_stage_1", "num_prepare_stage", 5, 50 + 18 * 0.8, 0.8),
             # With every stage cleared the game draws no stage number: the row says why instead.
             image("ui_txt_otomo_all_cleared", "dot/dot", -70, 50, scaleX=220 / 8, scaleY=48 / 8),
             # With every mission done the game draws no count, bar or reward: the goal's row says so.
             image("ui_txt_otomo_all_done", "dot/dot", 0, 92, scaleX=340 / 8, scaleY=44 / 8),
             plain("ui_systemfont_count_down", 0, 2, scaleX=1.6, scaleY=1.6),
             plain("num_time_mission", 0, 2),
             image("ui_map_otomo_mission_gauge_base", "dot/dot", 20, -48, scaleX=220 / 8, scaleY=14 / 8, opacity=70),
             image("ui_map_otomo_mission_gauge", "ui_otomo_mission/ui_map_otomo_mission_gauge_mask", 20, -48,
                   scaleX=220 / 320, scaleY=0.6),
             plain("ui_systemfont_count", 95, 92, scaleX=1.45, scaleY=1.45),
             # Under the reward's icon and the bar, the reward in words with its count and unit
             # (the icon's picture carries none).
             plain("ui_systemfont_reward_name", 0, -104, scaleX=1.4, scaleY=1.4),
             (reward, reward_state), plain("eff_otomo_mission_gauge_up", 0, 0),
             plain("eff_otomo_mission_gauge_full", 0, 0), plain("eff_otomo_add", 0, 0)]
    anims = []
    for name in ("gauge", "gauge_clear", "gauge_complet"):
        initial = {p["name"]: dict(st) for p, st in items}
        initial["num_set_l_num_prepare_stage_1"]["hide"] = name == "gauge_complet"
        initial["ui_txt_otomo_stage"]["hide"] = name == "gauge_complet"
        initial["stage_number_plate"]["hide"] = name == "gauge_complet"
        if name == "gauge_clear":
            for part in ("num_set_l_num_prepare_stage_1", "ui_txt_otomo_stage", "stage_number_plate"):
                initial[part]["hide"] = True
        initial["ui_txt_otomo_all_cleared"]["hide"] = name != "gauge_clear"
        initial["ui_txt_otomo_all_done"]["hide"] = name != "gauge_complet"
        if name == "gauge_complet":
            for part in ("ui_txt_otomo_goal", "otomo_mission_map_reward", "ui_map_otomo_mission_gauge_base",
                         "ui_map_otomo_mission_gauge"):
                initial[part]["hide"] = True
        anims.append({"name": name, "fps": 30, "frames": 2, "initial": initial})
    packs.append({"name": "otomo_map_gauge", "parts": [{"name": "root"}] + [p for p, _ in items], "animations": anims})
    return packs


OTOMO_GAUGE_CELL = (320, 24)
OTOMO_GAUGE_CELLS = ("ui_dlg_otomo_mission_gauge", "ui_dlg_otomo_mission_gauge_mask", "ui_map_otomo_mission_gauge",
                     "ui_map_otomo_mission_gauge_mask", "ui_otomo_mission_gauge_trough")
OTOMO_GAUGE_IMAGE = "ui_otomo_mission_gauge"


def otomo_gauge_picture():
    """The companion gauges' bars (orange, lit along the top and shaded along the bottom, so
    that a full bar still reads as a bar), their masks (solid: the game clips the bar by them)
    and the trough the sheet's bar runs in (dark, rimmed, with ticks at each quarter)."""
    w, h = OTOMO_GAUGE_CELL
    shapes = []
    for i, name in enumerate(OTOMO_GAUGE_CELLS):
        top = i * h
        if name.endswith("_mask"):
            shapes.append({"rect": [0, top, w, h], "radius": h / 2 - 1, "fill": [255, 255, 255, 255]})
        elif name.endswith("_trough"):
            shapes.append({"rect": [1.5, top + 1.5, w - 3, h - 3], "radius": h / 2 - 2, "fill": [60, 42, 30, 255],
                           "stroke": [235, 215, 180], "lineWidth": 3})
            shapes += [{"rect": [w * q / 4 - 1.5, top + 6, 3, h - 12], "fill": [150, 120, 90, 255]} for q in (1, 2, 3)]
        else:
            shapes += [{"rect": [0, top, w, h], "radius": h / 2 - 1, "fill": [245, 150, 40, 255],
                        "stroke": [170, 90, 20], "lineWidth": 2},
                       {"rect": [8, top + 4, w - 16, 6], "radius": 3, "fill": [255, 215, 140, 255]}]
    return {"width": w, "height": h * len(OTOMO_GAUGE_CELLS), "background": [255, 255, 255, 0], "shapes": shapes}


def otomo_gauge_map():
    """The companion mission gauges' bar, mask and trough cells, of the list sheet and of the map's
    menu (content/art/marks/, drawn into ui/)."""
    w, h = OTOMO_GAUGE_CELL
    return {"name": "ui_otomo_mission", "image": OTOMO_GAUGE_IMAGE + ".png", "wrap": 0, "filter": 1,
            "cells": [cell(name, w, h, 0, i * h) for i, name in enumerate(OTOMO_GAUGE_CELLS)]}


def merge_shared():
    """The missions' packs in projects other generators write; their generators call this at
    their end, so the packs survive their runs."""
    gb.merge("ui_menu_main", eventpoint_full_packs() + kimagure_button_packs() + otomo_packs() + gi.boost_packs(),
             mission_maps("ui_menu_main") + [otomo_gauge_map()] + gi.boost_maps())
    gb.merge("ui_area_event_renewal", flag_challenge_packs(), [])
    gb.merge("ui_menu_craft_wnd", craft_mission_packs(),
             mission_maps("ui_menu_craft_wnd") + [gb.date_plate_map("ui_menu_craft_wnd")])


def ui_menu_mission():
    packs = [gp.button_pack()]
    gb.number_packs(packs, daily_clock=True)
    gift_pack(packs)
    row_packs(packs)
    dialog_pack(packs)
    event_dialog_pack(packs)
    daily_dialog_pack(packs)
    with open(os.path.join(ABP, "ui_menu_mission.json"), "w", encoding="utf-8") as f:
        json.dump({"cellMaps": mission_maps("ui_menu_mission") + [gb.date_plate_map("ui_menu_mission")], "packs": packs},
                  f, indent=1)
        f.write("\n")


DAILY_ROW_H = 140


def reward_slot(packs, holder_name, names, extra=(), look="set_gift_small", scale=0.7):
    items = []
    for name in names:
        part, state = inst(name, "set_gift/" + look, 2)
        state.update({"x": 0, "y": 0, "scaleX": scale, "scaleY": scale})
        items.append((part, state))
    holder(packs, holder_name, items + list(extra))


def reward_slot_packs(packs):
    """A mission's reward slot (holder_ui_gift/ui_gift): its reward and, once the mission is met, a
    badge on the strip under the plate, as wide as the slots' spacing leaves it, so that it covers
    neither icon nor amount and still reads at the default window. The badge shows only when the
    game says so."""
    badge = image("ui_badge_clear", "dot/dot", 0, -52, scaleX=13, scaleY=5.5)
    badge[1]["hide"] = True
    reward_slot(packs, "ui_gift", ("layout_set_gift_set_gift_3", "layout_set_gift_set_gift_quro_1"), [badge])


def reward_row_items(height, slot_format):
    """A mission row's plate, its text and count along the top and its three reward slots under
    them, the slots' badges on the row's bottom strip."""
    y = height / 2
    # The game sets the texts at a size meant for a larger screen: drawn larger, they read at the
    # default window.
    items = [plain("base", ROW_W / 2, y, cell="panel/panel", scaleX=17.5, scaleY=height / 32),
             plain("ui_systemfont_1", 20, y + 52, scaleX=1.3, scaleY=1.3),
             plain("ui_systemfont_2", 560, y + 52, scaleX=1.3, scaleY=1.3)]
    for i in range(1, 4):
        part, state = inst(slot_format % i, "holder_ui_gift/ui_gift", 1)
        state.update({"x": 56 + 110 * (i - 1), "y": y + 2.5})
        items.append((part, state))
    return items


def power_daily_packs(packs):
    """The power-daily lists (ui_menu_mission_daily): the mission row and its achieved form, the
    totals rows of today and the next day in their four sizes, and the three dialogs."""
    y = DAILY_ROW_H / 2
    reward_slot_packs(packs)
    # A totals slot holds only its own two looks, so no other look stands under it.
    reward_slot(packs, "ui_gift_total", ("layout_set_gift_set_gift_4", "layout_set_gift_set_gift_quro_2"),
                look="set_gift_total", scale=1.0)

    def mission_row(slot_format, with_state):
        items = reward_row_items(DAILY_ROW_H, slot_format) + [
            image("ui_dialog_subbase_black", "dot/dot", ROW_W / 2, y, scaleX=70, scaleY=16, opacity=110)]
        if with_state:
            items += [image("ui_mission_img_none", "mark/none", 490, y - 25),
                      image("ui_mission_img_done", "mark/done", 490, y - 25)]
        return items

    rows = {"set_mission_daily": mission_row("ui_gift_%d", True),
            "set_mission_daily_achievement": mission_row("ui_gift_clear_%d", False)}
    parts, names = [{"name": "root"}], set()
    for items in rows.values():
        for p, _ in items:
            if p["name"] not in names:
                names.add(p["name"])
                parts.append(p)

    # The two looks share one pack: each hides the parts only the other one has, which would
    # otherwise stand at the row's corner with the slot's own look.
    def look(items):
        initial = {p["name"]: st for p, st in items}
        for p in parts[1:]:
            initial.setdefault(p["name"], {"hide": True})
        return initial

    packs.append({"name": "set_mission_daily_new", "parts": parts,
                  "animations": [{"name": n, "fps": 30, "frames": 2, "initial": look(items)}
                                 for n, items in rows.items()]})

    # Each day's totals say whose they are above their plates: the two rows look alike otherwise.
    headings = {"_today": "ui_txt_daily_rewards_today", "_tomorrow": "ui_txt_daily_rewards_tomorrow"}

    def totals_row(height, day):
        top = height - 50
        items = [plain("base", ROW_W / 2, height / 2, cell="panel/panel", scaleX=17.5, scaleY=height / 34),
                 image(headings[day], "dot/dot", ROW_W / 2, height - 28, scaleX=540 / 8, scaleY=52 / 8),
                 image("ui_dailymission_reward_base_1", "dot/dot", 150, top - 60, scaleX=30, scaleY=8),
                 image("ui_gifticon_coin", "ui_gifticon/ui_gifticon_coin", 60, top - 60, scaleX=0.5, scaleY=0.5),
                 # The amounts' digits 9 px tall at the default window, their middle level with the
                 # icons'.
                 number("num_set_right_num_6digit_1", 6, 250, top - 50, 0.95),
                 image("ui_dailymission_reward_base_2", "dot/dot", 430, top - 60, scaleX=30, scaleY=8),
                 image("ui_gifticon_ruby", "ui_gifticon/ui_gifticon_ruby", 340, top - 60, scaleX=0.5, scaleY=0.5),
                 number("num_set_right_num_4digit_1", 4, 530, top - 50, 0.95)]
        items += [image(other, "dot/dot", 0, 0, hide=True) for d, other in headings.items() if d != day]
        for i in range(1, 11):
            part, state = inst("ui_gift_%d" % i, "holder_ui_gift_total/ui_gift_total", 1)
            # The line's ends where the coins' and the rubies' plates end.
            state.update({"x": 30 + TOTAL_SLOT[0] / 2 + TOTAL_STEP * ((i - 1) % 5),
                          "y": top - 150 - 100 * ((i - 1) // 5)})
            items.append((part, state))
        return items

    sizes = {"": 389, "_l": 495, "_s": 315, "_m": 420}
    anims, tparts, tnames = [], [{"name": "root"}], set()
    for day in ("_today", "_tomorrow"):
        for suffix, height in sizes.items():
            items = totals_row(height, day)
            for p, _ in items:
                if p["name"] not in tnames:
                    tnames.add(p["name"])
                    tparts.append(p)
            anims.append({"name": "set_mission_daily" + day + suffix, "fps": 30, "frames": 2,
                          "initial": {p["name"]: st for p, st in items}})
    packs.append({"name": "set_mission_daily_new_reward", "parts": tparts, "animations": anims})

    def dialog_pack(pack, layout, content, items, button):
        holder(packs, content, list_area(ROW_W, 640, 330) + items)
        parts = [{"name": "root"}, {"name": "body"}, inst(content, "holder_%s/%s" % (content, content), 1)[0],
                 inst(button, "btn/std", BUTTON_FRAMES)[0]]
        st = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 10, "scaleY": 16},
              content: dict(inst(content, "", 1)[1], x=0, y=0),
              button: dict(inst(button, "", BUTTON_FRAMES)[1], x=270 if button != "button_common_ok" else 0,
                           y=475 if button != "button_common_ok" else -420, scaleX=0.6, scaleY=0.8)}
        st[button]["instance"]["end"] = BUTTON_FRAMES - 1
        packs.append({"name": pack, "parts": parts, "animations": [window_anim(layout, st)]})

    dialog_pack("anm_dlg_mission_daily_new", "dlg_mission_daily", "dlg_mission_daily_new",
                [plain("systemfont_1", 0, 390), button("button_all_reward_detail_1", 0, -385)], "button_common_close2_1")
    dialog_pack("anm_dlg_mission_daily_new_reward", "dlg_mission_daily", "dlg_mission_daily_new_reward", [],
                "button_common_close2_1")
    dialog_pack("anm_dlg_mission_daily_new_achievement", "dlg_mission_daily_clear", "dlg_mission_daily_new_achievem",
                [plain("ui_systemfont_4", 0, 390), gb.clock("num_time_num_time_daily_1", 0, 360),
                 plain("ui_dailymission_txt_limit", -150, 360)], "button_common_ok")


def ui_menu_mission_daily():
    packs = [gp.button_pack()]
    gb.number_packs(packs)
    gift_pack(packs)
    row_packs(packs)
    power_daily_packs(packs)
    with open(os.path.join(ABP, "ui_menu_mission_daily.json"), "w", encoding="utf-8") as f:
        json.dump({"cellMaps": mission_maps("ui_menu_mission_daily"), "packs": packs}, f, indent=1)
        f.write("\n")


def ui_garden_mission():
    """The garden's all-area missions: their own project, with the mission rows."""
    packs = [gp.button_pack()]
    gb.number_packs(packs)
    gift_pack(packs)
    row_packs(packs)
    garden_dialog_pack(packs)
    with open(os.path.join(ABP, "ui_garden_mission.json"), "w", encoding="utf-8") as f:
        json.dump({"cellMaps": mission_maps("ui_garden_mission") + [gb.date_plate_map("ui_garden_mission")],
                   "packs": packs}, f, indent=1)
        f.write("\n")


def dinner_mission_art():
    """The dinner area's mission art (area/ui_mission_di001.png)."""
    os.makedirs(ART, exist_ok=True)
    picture = {"width": 128, "height": 128, "background": [255, 255, 255, 0], "shapes": [
        {"circle": [64, 64, 58], "fill": [255, 228, 210, 255], "stroke": [190, 80, 60], "lineWidth": 6},
        {"rect": [34, 40, 60, 44], "radius": 8, "fill": [255, 255, 255, 255], "stroke": [150, 70, 50],
         "lineWidth": 3},
        {"text": "1", "at": [64, 80], "size": 40, "color": [200, 70, 50, 255], "align": "center"}]}
    with open(os.path.join(ART, "ui_mission_di001.json"), "w", encoding="utf-8") as f:
        json.dump(picture, f, indent=1)
        f.write("\n")


CHALLENGE_H = 140


def ui_menu_qurochallenge():
    """The beginner missions: a row per series with up to three rewards, its tutorial button."""
    packs = [gp.button_pack()]
    gb.number_packs(packs)
    gift_pack(packs)
    y = CHALLENGE_H / 2
    reward_slot_packs(packs)
    items = reward_row_items(CHALLENGE_H, "ui_gift_%d")
    tuto, tuto_state = button("button_quro_challenge_tuto_1", 330, y - 25)
    tuto_state.update({"scaleX": 0.3, "scaleY": 0.6})
    get, get_state = button("button_all_get_1", ROW_RIGHT_X, y - 25)
    get_state.update({"scaleX": 1.0, "scaleY": 0.95})
    items += [image("ui_qurochallenge_img_none", "mark/none", ROW_RIGHT_X, y - 25),
              image("ui_qurochallenge_img_done", "mark/done", ROW_RIGHT_X, y - 25),
              image("ui_dialog_subbase_black", "dot/dot", ROW_W / 2, y, scaleX=70, scaleY=16, opacity=110),
              (tuto, tuto_state), (get, get_state)]
    packs.append({"name": "set_quro_challenge", "parts": [{"name": "root"}] + [p for p, _ in items],
                  "animations": [{"name": "set_quro_challenge", "fps": 30, "frames": 2,
                                  "initial": {p["name"]: st for p, st in items}}]})
    holder(packs, "dlg_qurocha", list_area(ROW_W, 700, 380) + [get_all("button_all_get_all", 0, -385)])
    page = "dlg_quro_challenge_dlg_qurocha_1"
    parts = [{"name": "root"}, {"name": "body"}, inst(page, "holder_dlg_qurocha/dlg_qurocha", 1)[0],
             inst("button_common_close2_1", "btn/std", BUTTON_FRAMES)[0]]
    state = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 10, "scaleY": 16},
             page: dict(inst(page, "", 1)[1], x=0, y=0),
             "button_common_close2_1": dict(inst("button_common_close2_1", "", BUTTON_FRAMES)[1], x=270, y=475,
                                            scaleX=0.6, scaleY=0.8)}
    state["button_common_close2_1"]["instance"]["end"] = BUTTON_FRAMES - 1
    packs.append({"name": "anm_dlg_quro_challenge", "parts": parts,
                  "animations": [window_anim("dlg_quro_challenge", state)]})
    with open(os.path.join(ABP, "ui_menu_qurochallenge.json"), "w", encoding="utf-8") as f:
        json.dump({"cellMaps": mission_maps("ui_menu_qurochallenge"), "packs": packs}, f, indent=1)
        f.write("\n")


def main():
    ui_menu_mission()
    ui_garden_mission()
    ui_menu_mission_daily()
    ui_menu_qurochallenge()
    dinner_mission_art()
    gp.write_art(os.path.join(gp.ROOT, "content", "art", "marks"), MARK_IMAGE, mark_picture())
    gp.write_art(os.path.join(gp.ROOT, "content", "art", "marks"), OTOMO_GAUGE_IMAGE, otomo_gauge_picture())
    merge_shared()
    return 0


if __name__ == "__main__":
    sys.exit(main())
