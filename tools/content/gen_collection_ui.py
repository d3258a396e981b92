#!/usr/bin/env python3
"""Writes the character collection's animation project (content/abp/ui_zqlist.json): the detail,
origin, level-up, power-up, score-up and sort dialogs with their list cells, the skill gauge and
its cells, and the character poses the list and its dialogs play.

The description is checked in; run this after changing it:
    python3 tools/content/gen_collection_ui.py
Other screens may add modules of their own to the same project: each module adds cell maps and
packs by name and keeps those of the others.
"""
import copy
import json
import os
import sys

import gen_projects as gp
import gen_puzzle_projects as pz
from gen_projects import BUTTON_FRAMES, cell, inst, shape_map

PROJECT = "ui_zqlist"
PATH = os.path.join(gp.OUT, PROJECT + ".json")
# Number layouts: right-aligned digits, one animation per digit count.
DIGITS = range(1, 10)
# The gauge's "still missing" cells go up to this count.
GAUGE_TEXT_MAX = 30

# The window labels of the detail pages: the usual four and the two directions of paging.
DETAIL_LABELS = [["open", 0], ["opened", 6], ["close", 8], ["closed", 14],
                 ["return_in", 15], ["return_in_end", 21], ["return_out", 23], ["return_out_end", 29],
                 ["forward_in", 30], ["forward_in_end", 36], ["forward_out", 38], ["forward_out_end", 44]]
DETAIL_FRAMES = 45
DETAIL_KEYS = {"root": {"opacity": [[0, 0], [6, 255], [8, 255], [14, 0], [15, 0], [21, 255], [23, 255], [29, 0],
                                    [30, 0], [36, 255], [38, 255], [44, 0]],
                        "x": [[0, 0], [14, 0], [15, -200], [21, 0], [23, 0], [29, 200], [30, 200], [36, 0],
                              [38, 0], [44, -200]],
                        "scaleX": [[0, 0.8], [6, 1]], "scaleY": [[0, 0.8], [6, 1]]}}

CH_POSES = ["inbisible_1_l", "inbisible_1_r", "inbisible_2_r", "selected_1_l", "selected_1_r", "selected_2_r",
            "set_1_l", "set_1_r", "set_2_r", "stop_1_l", "stop_1_r", "stop_2_r", "wait_1_l", "wait_1_r", "wait_2_r"]


def maps():
    txt_cells = [cell("ui_txt_guage_num_%d" % n, 96, 24, 0, 24 * (n - 1)) for n in range(1, GAUGE_TEXT_MAX + 1)]
    txt_cells.append(cell("ui_txt_guage_max", 96, 24, 0, 24 * GAUGE_TEXT_MAX))
    return gp.common_maps(PROJECT) + [
        gp.num_cells(),
        {"name": "ch_dummy", "image": "../ch/texture/ch_0000.png", "wrap": 0, "filter": 1,
         "cells": [pz.cell(n, x, y, pz.CH, pz.CH) for n, x, y in pz.CHAR_CELLS]},
        pz.shadow_map(PROJECT),
        shape_map("ui_zqlist", PROJECT + "_guage.png", 200, 40, [90, 200, 120, 255],
                  [cell("ui_zqlist_guage", 200, 20), cell("ui_zqlist_guage_mask", 200, 20, 0, 20)]),
        # Drawn by arttool (content/art/collection/ui_zqlist_txt.json): "+n" and "MAX".
        {"name": "ui_zqlist_txt", "image": "ui_zqlist_txt.png", "wrap": 0, "filter": 1, "cells": txt_cells},
        shape_map("ui_org_img_dummy", PROJECT + "_org.png", 256, 256, [230, 220, 200, 255],
                  [cell("ui_org_img_dummy", 256, 256)], 4, [150, 80, 20, 255]),
        shape_map("ui_dummy_common", PROJECT + "_dummy_common.png", 8, 8, [255, 255, 255, 0],
                  [cell("dummy_common", 8, 8)]),
        shape_map("badge", PROJECT + "_badge.png", 48, 24, [240, 110, 70, 255], [cell("badge", 48, 24)], 2),
        shape_map("base", PROJECT + "_base.png", 32, 32, [245, 230, 205, 255], [cell("base", 32, 32)], 2,
                  [180, 140, 90, 255]),
    ]


def number_pack():
    parts, anims, names = [{"name": "root"}], [], set()
    for n in DIGITS:
        ps, initial = gp.digit_parts("ui_num_w_%d", "ui_num_b_%d", 1, n, "right", comma=False)
        for p in ps:
            if p["name"] not in names:
                names.add(p["name"])
                parts.append(p)
        anims.append({"name": "num_%ddigit" % n, "fps": 30, "frames": 2, "initial": initial})
    return {"name": "num_set_right", "parts": parts, "animations": anims}


def piece_packs():
    poses = [pz.piece_anim(p, "wait" if p.startswith("wait") else "still") for p in CH_POSES]
    poses.append(pz.piece_anim("wait_gacha", "wait"))
    book = [pz.piece_anim("quro_gained", "wait"), pz.piece_anim("quro_ungained", "still", dark=True),
            pz.piece_anim("quro_drug", "still")]
    return [pz.piece_pack("ch_anm_zqlist", poses), pz.piece_pack("ch_zqlist_book", book)]


def button_packs():
    """The plain button, and the sort list's button with its point and text."""
    plain = gp.button_pack()
    sort = copy.deepcopy(plain)
    sort["name"] = "btn_sort"
    sort["parts"] += [{"name": "ui_sortlist_point"}, {"name": "ui_systemfont_sort"}]
    for a in sort["animations"]:
        a["initial"]["ui_sortlist_point"] = {"cell": "badge/badge", "x": -120, "y": 0, "scaleX": 0.4, "scaleY": 0.8}
        a["initial"]["ui_systemfont_sort"] = {"x": -90, "y": 0}
    return [plain, sort]


def name_pack():
    return {"name": "gacha_name", "parts": [{"name": "root"}, {"name": "systemfont_name_1"},
                                            {"name": "systemfont_name_2"}, {"name": "ui_dummy_systemfont_name1"}],
            "animations": [{"name": "gacha_name", "fps": 30, "frames": 1, "initial": {
                "systemfont_name_1": {"x": 0, "y": 14}, "systemfont_name_2": {"x": 0, "y": -14},
                "ui_dummy_systemfont_name1": {"cell": "dot/dot", "x": 0, "y": 14, "scaleX": 40, "scaleY": 0.1,
                                              "opacity": 0}}}]}


# --- parts of a holder: (name, kind, x, y[, extra]) ------------------------------------------------
# Kinds: "num" (digits, extra = digit count), "text" (a label anchor), "width" (an invisible
# width part for fitted texts, extra = width), "image" (extra = "map/cell"), "button", "sort"
# (the sort list's button), "name" (the two-line name), "pose" (the waiting character), "hidden"
# (an image hidden until the screen shows it, extra = "map/cell").

def holder_state(kind, x, y, extra):
    if kind == "num":
        part_state = inst("x", "num_set_right/num_%ddigit" % (extra or 4), 2)[1]
        part_state.update({"x": x, "y": y, "scaleX": 0.7, "scaleY": 0.7})
        return part_state
    if kind in ("button", "sort"):
        s = inst("x", "btn/std" if kind == "button" else "btn_sort/std", BUTTON_FRAMES)[1]
        s.update({"x": x, "y": y})
        if kind == "sort":
            s.update({"scaleX": 1.6})
        return s
    if kind == "name":
        s = inst("x", "gacha_name/gacha_name", 1)[1]
        s.update({"x": x, "y": y})
        return s
    if kind == "pose":
        s = inst("x", "ch_anm_zqlist/wait_gacha", 24)[1]
        s.update({"x": x, "y": y})
        return s
    if kind == "width":
        return {"cell": "dot/dot", "x": x, "y": y, "scaleX": (extra or 320) / 8.0, "scaleY": 0.1, "opacity": 0}
    if kind == "area":
        return {"cell": "dot/dot", "x": x, "y": y, "scaleX": extra[0] / 8.0, "scaleY": extra[1] / 8.0, "opacity": 0}
    if kind in ("image", "hidden"):
        s = {"cell": extra, "x": x, "y": y}
        if kind == "hidden":
            s["hide"] = True
        return s
    return {"x": x, "y": y}


def holder_part(name, kind):
    targets = {"num": None, "button": "btn/std", "sort": "btn_sort/std", "name": "gacha_name/gacha_name",
               "pose": "ch_anm_zqlist/wait_gacha"}
    if kind == "num":
        return {"name": name, "type": 3, "instance": "num_set_right/num_4digit"}
    if kind in targets:
        return inst(name, targets[kind], 1)[0]
    return {"name": name}


def holder(name, items, frames=1):
    parts, initial = [{"name": "root"}], {}
    for item in items:
        name_, kind, x, y = item[:4]
        extra = item[4] if len(item) > 4 else None
        part = holder_part(name_, kind)
        if kind == "num":
            part["instance"] = "num_set_right/num_%ddigit" % (extra or 4)
        parts.append(part)
        initial[name_] = holder_state(kind, x, y, extra)
    return {"name": "holder_" + name, "parts": parts,
            "animations": [{"name": name, "fps": 30, "frames": frames, "initial": initial}]}


def window(pack, layouts, root_items, size=(560, 900), labels=None, frames=None, keys=None):
    """A dialog pack: a body, its own parts and, per animation, the holder of that layout
    (the others hidden). layouts: [(animation, holder part, holder pack)]."""
    parts = [{"name": "root"}, {"name": "body"}]
    for item in root_items:
        parts.append(holder_part(item[0], item[1]))
    for _, part, target in layouts:
        parts.append(inst(part, "holder_%s/%s" % (target, target), 1)[0])
    anims = []
    for anim_name, part, _ in layouts:
        initial = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": size[0] / 64.0, "scaleY": size[1] / 64.0}}
        for item in root_items:
            initial[item[0]] = holder_state(item[1], item[2], item[3], item[4] if len(item) > 4 else None)
        for _, other, _ in layouts:
            s = inst(other, "", 1)[1]
            s["hide"] = other != part
            initial[other] = s
        if labels:
            anims.append(gp.window_anim(anim_name, initial, keys=keys, frames=frames, labels=labels))
        else:
            anims.append(gp.window_anim(anim_name, initial))
    return {"name": pack, "parts": parts, "animations": anims}


def skill_block(suffix, y):
    return [("num_quro_level_now" + suffix, "num", -40, y + 40, 2), ("num_quro_level_max" + suffix, "num", 40, y + 40, 2),
            ("ui_txt_guage_num_dummy" + suffix, "image", 200, y + 40, "ui_zqlist_txt/ui_txt_guage_num_1"),
            ("ui_zqlist_guage" + suffix, "image", 120, y + 10, "ui_zqlist/ui_zqlist_guage"),
            ("systemfont_title" + suffix, "text", -240, y + 40),
            ("systemfont" + suffix + "_1", "text", -240, y - 20), ("systemfont" + suffix + "_2", "text", -240, y - 50),
            ("ui_dummy_systemfont" + suffix + "_1", "width", 0, y - 20, 480),
            ("ui_dummy_systemfont" + suffix + "_2", "width", 0, y - 50, 480)]


def detail_items(variant):
    items = [("ch_dummy", "image", -150, 300, "ch_dummy/ch_0000_r"), ("ch_anm_zqlist_wait_gacha_1", "pose", 150, 300),
             ("gacha_name_gacha_name_1", "name", 0, 180), ("badge_event_boost_txt", "hidden", -200, 380, "badge/badge"),
             ("button_common_info_1", "button", 200, 180), ("button_garden_l", "button", 200, 110),
             ("button_garden_l_check", "button", 200, 110),
             ("num_quro_level_now", "num", -120, 110, 3), ("num_quro_level_max", "num", -20, 110, 3),
             ("num_quro_level_limit-break", "num", -20, 110, 3),
             ("num_score", "num", -60, 50, 4), ("num_quro_score_4digit", "num", -60, 50, 6),
             ("num_quro_score_double", "num", -60, 50, 4), ("num_quro_score_double_4digit", "num", -60, 50, 6),
             ("badge_score_double", "hidden", -200, 50, "badge/badge"),
             ("num_quro_score_150", "num", -60, 50, 4), ("num_quro_score_150_4digit", "num", -60, 50, 6),
             ("badge_score_150", "hidden", -200, 50, "badge/badge"),
             ("ui_zqlist_score_parentheses_1", "image", 90, 50, "base/base"),
             ("num_quro_score_org_1", "num", 60, 50, 6), ("num_quro_score_plus_1", "num", 150, 50, 4),
             ("dlg_base_dlg_base_xl_1", "image", 0, -150, "base/base")]
    items += skill_block("_1", -60) + skill_block("_2", -220)
    if variant == "owned":
        items += [("button_zqlist_levelup_1", "button", 0, -360), ("num_set_right_num_6digit_1", "num", 40, -360, 6),
                  ("num_shop_sale", "num", 40, -360, 6), ("badge_icon_coin_half_3", "hidden", -140, -360, "badge/badge"),
                  ("num_coin", "image", -60, -360, "badge/badge")]
    if variant == "gachaafter":
        items += [("button_zqlist_lv_lv1", "button", -100, -360), ("button_zqlist_lv_max", "button", 100, -360)]
    return items


def levelup_confirm_items():
    return [("ch_dummy", "image", -150, 250, "ch_dummy/ch_0000_r"), ("ch_anm_zqlist_wait_gacha_1", "pose", 150, 250),
            ("gacha_name_gacha_name_1", "name", 0, 140),
            ("num_quro_level_now", "num", -120, 60, 3), ("num_quro_level_after", "num", 120, 60, 3),
            ("num_quro_level_max", "num", -40, 60, 3), ("num_quro_level_max_1", "num", 200, 60, 3),
            ("num_score", "num", -120, 0, 6), ("num_quro_score_after", "num", 120, 0, 6),
            ("num_quro_level_new", "hidden", 0, 60, "badge/badge"),
            ("num_set_right_num_6digit_1", "text", 60, -80), ("num_set_right_num_6digit_2", "num", 60, -80, 6),
            ("num_shop_sale", "num", 60, -120, 6), ("badge_icon_coin_half_3", "hidden", -140, -100, "badge/badge"),
            ("ui_sale_correct_2", "hidden", 30, -80, "dot/dot"),
            ("button_common_cancel_1", "button", -110, -240), ("button_common_ok_1", "button", 110, -240)]


def panel(suffix, x, y):
    return [("num_quro_level_now" + suffix, "num", x - 40, y, 2), ("num_quro_level_after" + suffix, "num", x - 40, y, 2),
            ("num_quro_level_max" + suffix, "num", x + 30, y, 2),
            ("ui_txt_guage_num_dummy" + suffix, "image", x + 130, y, "ui_zqlist_txt/ui_txt_guage_num_1"),
            ("ui_zqlist_guage" + suffix, "image", x + 30, y - 26, "ui_zqlist/ui_zqlist_guage")]


def cell_pack(name, items, origin=(290, 60)):
    """A list row: drawn from the row's lower left corner, so the items move by half a row."""
    items = [(i[0], i[1], i[2] + origin[0], i[3] + origin[1]) + tuple(i[4:]) for i in items]
    h = holder(name, items)
    h["name"] = name
    return h


def projects_packs():
    packs = [number_pack(), name_pack()] + button_packs() + piece_packs()
    # Detail pages, one pack with three layouts.
    for variant, layout in (("owned", "dlg_zqlist_1"), ("ungained", "dlg_zqlist_1_ungained"),
                            ("gachaafter", "dlg_zqlist_1_gachaafter")):
        packs.append(holder(layout, detail_items(variant)))
    packs.append(window("anm_dlg_zqlist_1", [(l, l, l) for l in ("dlg_zqlist_1", "dlg_zqlist_1_ungained",
                                                                   "dlg_zqlist_1_gachaafter")],
                        [("button_common_close2_1_1", "button", 230, 420), ("button_common_return", "button", -320, 0),
                         ("button_common_forward", "button", 320, 0)],
                        size=(600, 900), labels=DETAIL_LABELS, frames=DETAIL_FRAMES, keys=DETAIL_KEYS))
    # Origin story.
    origin = [("gacha_name_gacha_name_1", "name", 0, 330), ("ui_org_img", "image", 0, 160, "ui_org_img_dummy/ui_org_img_dummy"),
              ("ui_dummy_systemfont_1", "width", 0, -20, 480)]
    origin += [("systemfont_%d" % i, "text", -240, -20 - 34 * (i - 1)) for i in range(1, 10)]
    packs.append(holder("dlg_zqlist_2_dlg_zqlist_2_1", origin))
    packs.append(window("anm_dlg_zqlist_2", [("dlg_zqlist_2", "dlg_zqlist_2_dlg_zqlist_2_1", "dlg_zqlist_2_dlg_zqlist_2_1")],
                        [("button_common_close2_1", "button", 230, 420)], size=(600, 900)))
    # Level-up confirmation and result.
    packs.append(holder("dlg_zqlist_levelup_dlg_zqli_1", levelup_confirm_items()))
    packs.append(window("anm_dlg_zqlist_levelup", [("dlg_zqlist_levelup", "dlg_zqlist_levelup_dlg_zqli_1",
                                                    "dlg_zqlist_levelup_dlg_zqli_1")], [], size=(560, 640)))
    result = [("ch_anm_zqlist_wait_gacha_1", "pose", 150, 200), ("gacha_name_gacha_name_1", "name", 0, 100),
              ("num_score_old_1", "num", -120, 0, 6), ("num_quro_level_1", "num", -120, 50, 3),
              ("num_quro_score_after", "num", 120, 0, 6), ("num_quro_level_after", "num", 120, 50, 3)]
    packs.append(holder("dlg_levelup_levelup_1", result))
    packs.append(window("anm_dlg_levelup", [("dlg_levelup", "dlg_levelup_levelup_1", "dlg_levelup_levelup_1")],
                        [("button_common_close2_", "button", 0, -240), ("ch_dummy", "text", -150, 200),
                         ("ch_dummy_r_glow", "image", -150, 200, "ui_dummy_common/dummy_common"),
                         ("systemfont_name1", "text", 0, 280), ("systemfont_name2", "text", 0, 250)],
                        size=(560, 600)))
    # Power-up and score-up lists: the table lies over the holder "dlg_powerup_list".
    texts = [("ui_scorepowerup_txt_base_%d" % i, "hidden", 0, 390, "base/base") for i in (1, 2, 3)]
    texts += [("ui_txt_powerup_%d" % i, "hidden", 0, 390, "badge/badge") for i in (1, 2, 3)]
    texts += [("ui_scoreup_txt_notarget", "hidden", 0, 0, "badge/badge")]
    # The table grows up and right from the anchor in the area's lower left corner.
    texts += [("scroll_area", "area", 0, -10, (580, 720)), ("anc_list_item", "text", -290, -370)]
    packs.append(holder("dlg_powerup_list", texts))
    for pack, layout in (("anm_dlg_powerup_list", "dlg_powerup_list"), ("anm_dlg_scoreup_list", "dlg_scoreup_list")):
        packs.append(window(pack, [(layout, "dlg_powerup_list", "dlg_powerup_list")],
                            [("button_common_close2_1", "button", 230, 440)], size=(620, 960)))
    row = [("ch_dummy", "image", -230, 0, "ch_dummy/ch_0000_r"), ("systemfont_name_1", "text", -170, 36),
           ("ui_dummy_systemfont_name1", "width", -80, 36, 180), ("button_powerup_use_1", "button", 220, 0)]
    packs.append(cell_pack("set_powerup_quro", row + panel("_1", -60, -10) + panel("_2", 110, -10)))
    packs.append(cell_pack("set_scoreup_quro", row + [("num_quro_level_now", "num", -40, -20, 2),
                                                      ("num_quro_level_max", "num", 30, -20, 2),
                                                      ("num_score", "num", 120, -20, 6)]))
    confirm = [("ch_dummy", "image", -150, 250, "ch_dummy/ch_0000_r"), ("ch_anm_zqlist_wait_gacha_1", "pose", 150, 250),
               ("button_common_ok_1", "button", 110, -300), ("button_common_cancel_1", "button", -110, -300)]
    confirm += panel("_1", -120, 100) + panel("_2", -120, 0) + panel("_3", 120, 100) + panel("_4", 120, 0)
    packs.append(holder("dlg_powerup_confirm", confirm))
    packs.append(window("anm_dlg_powerup_confirm", [("dlg_powerup_confirm", "dlg_powerup_confirm", "dlg_powerup_confirm")],
                        [], size=(560, 720)))
    scoreup = [item for item in levelup_confirm_items() if not item[0].startswith(("num_set", "num_shop", "badge_icon", "ui_sale"))]
    scoreup += [("ui_txt_scoreup_%d_2" % i, "hidden", 0, -120, "badge/badge") for i in (1, 2, 3)]
    packs.append(holder("dlg_scoreup_item_confirm", scoreup))
    packs.append(window("anm_dlg_scoreup_item_confirm",
                        [("dlg_scoreup_item_confirm", "dlg_scoreup_item_confirm", "dlg_scoreup_item_confirm")], [],
                        size=(560, 640)))
    # The status box under a deck slot (the list window places one per slot).
    status = [("ui_dialog_namebase_2", "image", 0, 40, "base/base"), ("systemfont", "text", 0, 40),
              ("ui_dummy_systemfont", "width", 0, 40, 150), ("ui_txt_oto_score", "image", -50, 0, "badge/badge"),
              ("ui_txt_score", "image", -50, 0, "badge/badge"),
              ("num_quro_score", "num", 60, 0, 4), ("num_quro_score_double", "num", 60, 0, 4),
              ("num_quro_score_double_4digit", "num", 60, 0, 6), ("badge_score_double", "hidden", -70, 20, "badge/badge"),
              ("num_quro_score_150", "num", 60, 0, 4), ("num_quro_score_150_4digit", "num", 60, 0, 6),
              ("badge_score_150", "hidden", -70, 20, "badge/badge"), ("button_score_up", "button", -40, -44),
              ("button_garden_s", "button", 40, -44), ("button_garden_s_check", "button", 40, -44)]
    packs.append(cell_pack("set_zqlist_status", status, origin=(0, 0)))
    # The sort chooser of the character list.
    sort = [("button_sort_list_%d" % i, "sort", 0, 160 - 70 * (i - 1)) for i in range(1, 5)]
    sort.append(("button_filter_list_1", "sort", 0, -150))
    packs.append(holder("dlg_sort_ch", sort))
    packs.append(window("anm_dlg_sort_2", [("dlg_sort_ch", "dlg_sort_ch", "dlg_sort_ch")],
                        [("button_sort", "sort", 0, -260)], size=(460, 620)))
    return packs


def gauge_text_art():
    frames = [{"text": "+%d" % n, "at": [48, 24 * (n - 1) + 19], "size": 18, "color": [90, 60, 30, 255],
               "align": "center"} for n in range(1, GAUGE_TEXT_MAX + 1)]
    frames.append({"text": "MAX", "at": [48, 24 * GAUGE_TEXT_MAX + 19], "size": 18, "color": [200, 60, 40, 255],
                   "align": "center"})
    return {"width": 96, "height": 24 * (GAUGE_TEXT_MAX + 1), "background": [255, 255, 255, 0], "shapes": frames}


# The sample characters' origin pictures.
ORIGIN_COLOURS = {1: [250, 170, 190], 2: [250, 220, 90], 3: [120, 180, 250], 4: [130, 210, 120],
                  5: [180, 140, 230], 6: [250, 160, 80]}


def origin_art(quro_id):
    colour = ORIGIN_COLOURS[quro_id]
    return {"width": 256, "height": 256, "background": colour + [255],
            "shapes": [{"circle": [128, 120, 70], "fill": [255, 255, 255, 255], "stroke": [90, 60, 30], "lineWidth": 4},
                       {"text": "%04d" % quro_id, "at": [128, 236], "size": 28, "color": [60, 40, 20, 255],
                        "align": "center"}]}


def write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    doc = {"cellMaps": [], "packs": []}
    if os.path.exists(PATH):
        with open(PATH, encoding="utf-8") as f:
            doc = json.load(f)
    ours_maps = maps()
    ours_packs = projects_packs()
    names = {m["name"] for m in ours_maps}
    pack_names = {p["name"] for p in ours_packs}
    doc["cellMaps"] = [m for m in doc["cellMaps"] if m["name"] not in names] + ours_maps
    # A pack another module also writes (the sort window) keeps the other's animations and parts.
    theirs = {p["name"]: p for p in doc["packs"] if p["name"] in pack_names}
    for pack in ours_packs:
        other = theirs.get(pack["name"])
        if other is None:
            continue
        ours_anims = {a["name"] for a in pack["animations"]}
        pack["animations"] = [a for a in other["animations"] if a["name"] not in ours_anims] + pack["animations"]
        ours_parts = {q["name"] for q in pack["parts"]}
        pack["parts"] = pack["parts"] + [q for q in other["parts"] if q["name"] not in ours_parts]
        # A part shows by default: each animation hides the nested players only the other
        # module's animations place, or their buttons would lie over its own and take the touches.
        for a in pack["animations"]:
            initial = a.setdefault("initial", {})
            for q in pack["parts"]:
                if "instance" in q and q["name"] not in initial:
                    initial[q["name"]] = {"hide": True}
    doc["packs"] = [p for p in doc["packs"] if p["name"] not in pack_names] + ours_packs
    write_json(PATH, doc)
    art = os.path.join(gp.ROOT, "content", "art", "collection")
    write_json(os.path.join(art, "ui_zqlist_txt.json"), gauge_text_art())
    for quro_id in ORIGIN_COLOURS:
        write_json(os.path.join(art, "ui_org_img_%04d.json" % quro_id), origin_art(quro_id))
    return 0


if __name__ == "__main__":
    sys.exit(main())
