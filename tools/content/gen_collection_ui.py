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
# The copies still missing for a skill's next level (a copy drawn again raises the skill's points),
# after the words "Next Lv" ("×4"), and the top level: as tall as a word beside them that reads at
# the default window.
GAUGE_TEXT_W, GAUGE_TEXT_H, GAUGE_TEXT_SIZE = 80, 36, 28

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
    txt_cells = [cell("ui_txt_guage_num_%d" % n, GAUGE_TEXT_W, GAUGE_TEXT_H, 0, GAUGE_TEXT_H * (n - 1))
                 for n in range(1, GAUGE_TEXT_MAX + 1)]
    txt_cells.append(cell("ui_txt_guage_max", GAUGE_TEXT_W, GAUGE_TEXT_H, 0, GAUGE_TEXT_H * GAUGE_TEXT_MAX))
    return gp.common_maps(PROJECT) + [
        gp.num_cells(),
        {"name": "ch_dummy", "image": "../ch/texture/ch_0000.png", "wrap": 0, "filter": 1,
         "cells": [pz.cell(n, x, y, pz.CH, pz.CH) for n, x, y in pz.CHAR_CELLS]},
        pz.shadow_map(PROJECT),
        # Drawn by arttool (content/art/collection/ui_zqlist_guage.json): the gauge with a light
        # band along it, so that a full one reads as a gauge rather than a plain block, over its mask.
        {"name": "ui_zqlist", "image": "ui_zqlist_guage.png", "wrap": 0, "filter": 1,
         "cells": [cell("ui_zqlist_guage", 200, 20), cell("ui_zqlist_guage_mask", 200, 20, 0, 20)]},
        # Drawn by arttool (content/art/collection/ui_zqlist_txt.json): "×n" and "MAX".
        {"name": "ui_zqlist_txt", "image": "ui_zqlist_txt.png", "wrap": 0, "filter": 1, "cells": txt_cells},
        shape_map("ui_org_img_dummy", PROJECT + "_org.png", 256, 256, [230, 220, 200, 255],
                  [cell("ui_org_img_dummy", 256, 256)], 4, [150, 80, 20, 255]),
        shape_map("ui_dummy_common", PROJECT + "_dummy_common.png", 8, 8, [255, 255, 255, 0],
                  [cell("dummy_common", 8, 8)]),
        shape_map("badge", PROJECT + "_badge.png", 48, 24, [240, 110, 70, 255], [cell("badge", 48, 24)], 2),
        shape_map("base", PROJECT + "_base.png", 32, 32, [245, 230, 205, 255], [cell("base", 32, 32)], 2,
                  [180, 140, 90, 255]),
        # The deck's room until the list window puts the room picture of the deck background in.
        shape_map("ui_dummy_ro", PROJECT + "_room.png", 64, 64, [235, 215, 180, 255], [cell("ui_dummy_ro", 64, 64)], 3,
                  [150, 110, 70, 255]),
        shape_map("backdrop", PROJECT + "_backdrop.png", 8, 8, [165, 105, 55, 255], [cell("backdrop", 8, 8)]),
        shape_map("book", PROJECT + "_book.png", 64, 64, [255, 250, 235, 255], [cell("book", 64, 64)], 3,
                  [170, 120, 70, 255]),
        # Drawn by arttool (content/art/collection/ui_zqlist_arrow.json): a head pointing right.
        {"name": "arrow", "image": "ui_zqlist_arrow.png", "wrap": 0, "filter": 1, "cells": [cell("arrow", 24, 48)]},
        # A seat not usable yet; the book's tags: in the team, new, doubled score.
        shape_map("lock", PROJECT + "_lock.png", 32, 32, [200, 190, 175, 230], [cell("lock", 32, 32)], 3,
                  [150, 130, 110, 255]),
        shape_map("tag_team", PROJECT + "_tag_team.png", 32, 32, [80, 160, 90, 255], [cell("tag_team", 32, 32)], 2,
                  [40, 100, 50, 255]),
        shape_map("tag_new", PROJECT + "_tag_new.png", 32, 32, [235, 110, 70, 255], [cell("tag_new", 32, 32)], 2,
                  [150, 60, 30, 255]),
        # The doubled score's badge.
        shape_map("tag_double", PROJECT + "_tag_double.png", 32, 32, [240, 190, 60, 255], [cell("tag_double", 32, 32)],
                  2, [160, 110, 20, 255]),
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
    """The plain button."""
    return [gp.button_pack()]


# The book place's buttons: two share a place's width, and the longest of their words (Japanese)
# reaches a readable size only with its letters over the whole face, drawn narrower than tall
# (tools/art/WordsTool.cpp, "wordRoom").
CARD_WORD_ROOM = {"w": 0.94, "h": 0.92, "narrowest": 0.72}


def card_button_pack():
    return gp.roomy_button_pack("btn_card", CARD_WORD_ROOM)


def name_pack():
    return {"name": "gacha_name", "parts": [{"name": "root"}, {"name": "systemfont_name_1"},
                                            {"name": "systemfont_name_2"}, {"name": "ui_dummy_systemfont_name1"}],
            "animations": [{"name": "gacha_name", "fps": 30, "frames": 1, "initial": {
                # The production's name (18 points) under the character's (up to 28), both drawn larger.
                "systemfont_name_1": {"x": 0, "y": 18, "scaleX": 1.2, "scaleY": 1.2},
                "systemfont_name_2": {"x": 0, "y": -20, "scaleX": 1.5, "scaleY": 1.5},
                "ui_dummy_systemfont_name1": {"x": 0, "y": 18, "sizeX": 300, "sizeY": 30}}}]}


# --- parts of a holder: (name, kind, x, y[, extra]) ------------------------------------------------
# Kinds: "num" (digits, extra = digit count), "text" (a label anchor), "width" (an invisible
# width part for fitted texts, extra = width), "image" (extra = "map/cell"), "button", "sort"
# (the sort list's button), "name" (the two-line name), "pose" (the waiting character), "hidden"
# (an image hidden until the screen shows it, extra = "map/cell").

# The buttons a holder's parts play: a plain button, a row of the sort list (an order the game
# names on it), the sort button (its word over the order the list is sorted in).
HOLDER_LOOKS = {"button": "btn/std", "sort": "btn_sort_row/std", "sortbutton": "btn_sort_main/std",
               "cardbutton": "btn_card/std"}


def holder_state(kind, x, y, extra):
    if kind == "num":
        part_state = inst("x", "num_set_right/num_%ddigit" % (extra or 4), 2)[1]
        part_state.update({"x": x, "y": y, "scaleX": 0.7, "scaleY": 0.7})
        return part_state
    if kind in HOLDER_LOOKS:
        s = inst("x", HOLDER_LOOKS[kind], BUTTON_FRAMES)[1]
        s.update({"x": x, "y": y})
        if kind == "sortbutton":
            s.update({"scaleX": 1.3, "scaleY": 1.3})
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
        # The game reads the part's own size (not a cell's, not its scale) as the width a text is
        # fitted into.
        return {"x": x, "y": y, "sizeX": extra or 320, "sizeY": 30}
    if kind == "word":
        # A dot sized to the word's box: the word is drawn into it.
        return {"cell": "dot/dot", "x": x, "y": y, "scaleX": extra[0] / 8.0, "scaleY": extra[1] / 8.0}
    if kind == "area":
        return {"cell": "dot/dot", "x": x, "y": y, "scaleX": extra[0] / 8.0, "scaleY": extra[1] / 8.0, "opacity": 0}
    if kind in ("image", "hidden"):
        s = {"cell": extra, "x": x, "y": y}
        if kind == "hidden":
            s["hide"] = True
        return s
    return {"x": x, "y": y}


def holder_part(name, kind):
    targets = dict(HOLDER_LOOKS, num=None, name="gacha_name/gacha_name", pose="ch_anm_zqlist/wait_gacha")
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
        if kind == "use":
            part.update(inst(name_, extra, 1)[0])
            initial[name_] = dict(inst(name_, extra, 1)[1], x=x, y=y)
        if len(item) > 5:
            initial[name_].update(item[5])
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


# A number's digits at the holders' scale: each digit's width and height; a right-aligned number
# ends half a digit left of its x and hangs below its y.
DIGIT_W, DIGIT_H = 28 * 0.7, 36 * 0.7
# The narrowest box a word is fitted into; in a narrower one the words tool draws it at full size.
WORD_MIN = 64


def row(left, y, cells, gap=6, word_h=28, scale=0.7):
    """A row of words and numbers from `left`, each number right of its word, all centred on y; the
    words word_h tall, the digits at a scale.
    cells: ("word", part, width) or ("num", [parts at one place], digits)."""
    items, x = [], left
    digit_w = 28 * scale
    for kind, names, size in cells:
        if kind == "word":
            items.append((names, "word", x + size / 2.0, y, (size, word_h)))
            x += size + gap
        else:
            for name in names:
                items.append((name, "num", x + size * digit_w + digit_w / 2, y + 18 * scale, size,
                              {"scaleX": scale, "scaleY": scale}))
            x += size * digit_w + gap
    return items


def before_after(rows, y, step, left=-262, right=22, **look):
    """Values before and after a change, side by side: each row the same words in both columns,
    an arrow between the columns. rows: (words and numbers before, after) as for row(), which
    takes the look (word height, digit scale)."""
    items = []
    for n, (before, after) in enumerate(rows):
        items += row(left, y - step * n, before, **look) + row(right, y - step * n, after, **look)
    return items


# The dialogs' lines of text (22 to 24 points) are drawn a little larger, their widths given in the
# lines' own points.
TEXT_SCALE = 1.2
TEXT_STATE = {"scaleX": TEXT_SCALE, "scaleY": TEXT_SCALE}


# Where the skills' rows start and end: inside the light of their panel, clear of its frame, which
# grows with the panel (about 24 units round it).
SKILL_LEFT, SKILL_RIGHT = -216, 216


def skill_block(suffix, y):
    # The skill's level and its top level, named, left of the gauge; the skill's name above them.
    # Their words may be drawn narrower than tall: the row needs the panel's whole width.
    levels = row(SKILL_LEFT, y + 6, [("word", "ui_txt_detail_skill" + suffix, 110),
                                      ("num", ["num_quro_level_now" + suffix], 2),
                                      ("word", "ui_txt_detail_level_max" + suffix, WORD_MIN),
                                      ("num", ["num_quro_level_max" + suffix], 2)], word_h=44, scale=0.8)
    levels = [i + ({"narrowest": 0.8},) if i[1] == "word" else i for i in levels]
    # Right of the skill's name, how many more copies of the character the skill's next level needs
    # ("Next Lv ×4"); the gauge of those copies on its track under them, right of the levels.
    count_x = SKILL_RIGHT - GAUGE_TEXT_W / 2
    next_w = 118
    text_w = (SKILL_RIGHT - SKILL_LEFT) / TEXT_SCALE
    return levels + [
            ("ui_txt_guage_next" + suffix, "word", count_x - GAUGE_TEXT_W / 2 - 2 - next_w / 2, y + 40, (next_w, 44),
             {"narrowest": 0.8}),
            ("ui_txt_guage_num_dummy" + suffix, "image", count_x, y + 40, "ui_zqlist_txt/ui_txt_guage_num_1"),
            ("ui_zqlist_guage_track" + suffix, "image", 145, y + 6, "base/base", {"scaleX": 144 / 32.0, "scaleY": 20 / 32.0}),
            ("ui_zqlist_guage" + suffix, "image", 145, y + 6, "ui_zqlist/ui_zqlist_guage", {"scaleX": 0.7, "scaleY": 0.8}),
            ("systemfont_title" + suffix, "text", SKILL_LEFT, y + 40, None, TEXT_STATE),
            ("systemfont" + suffix + "_1", "text", SKILL_LEFT, y - 22, None, TEXT_STATE),
            ("systemfont" + suffix + "_2", "text", SKILL_LEFT, y - 52, None, TEXT_STATE),
            ("ui_dummy_systemfont" + suffix + "_1", "width", 0, y - 22, text_w),
            ("ui_dummy_systemfont" + suffix + "_2", "width", 0, y - 52, text_w)]


# Where the score breakdown's plate stands: between the score and the skills' panel.
BREAKDOWN_Y = 12
# The detail page's score row.
SCORE_Y = 58


def score_breakdown(y=0):
    # The words as wide as the page leaves them, so that they read at the default window.
    items = row(-250, y, [("word", "ui_txt_detail_score_level", 150), ("num", ["num_quro_score_org_1"], 4),
                          ("word", "ui_txt_detail_score_garden", 170), ("num", ["num_quro_score_plus_1"], 3)], gap=8,
                word_h=40)
    return [i + ({"narrowest": 0.6},) if i[1] == "word" else i for i in items]


def breakdown_pack():
    """The score breakdown's plate with its words, as the detail page places it."""
    items = score_breakdown()
    left, right = -258, items[-1][2] - DIGIT_W / 2 + 8
    plate = [("plate", "image", (left + right) / 2.0, 0, "base/base",
              {"scaleX": (right - left) / 32.0, "scaleY": 44 / 32.0})]
    pack = holder("breakdown", plate + [i for i in items if i[1] == "word"])
    pack["name"] = "zqlist_score_breakdown"
    return pack


# The level-up price: the price, a coin right after its last digit (the sale price in its place
# during a sale) and the half-price badge after that.
PRICE_DIGITS = 6
# Where the detail page's rows of level and score start: clear of the dialog's frame.
DETAIL_LEFT = -258


def detail_items(variant):
    # The panel the two skills stand on, first so that their texts are drawn over it.
    # Its top reaches far enough above the first skill's name to hold it inside its frame.
    items = [("dlg_base_dlg_base_xl_1", "image", 0, -159, "base/base", {"scaleX": 520 / 32.0, "scaleY": 306 / 32.0}),
             ("ch_dummy", "image", -150, 300, "ch_dummy/ch_0000_r"), ("ch_anm_zqlist_wait_gacha_1", "pose", 150, 300),
             # The name and its production left of the Info button beside them: the longest
             # production (Japanese, ten letters of 27 units) reaches 122 units out from its middle.
             ("gacha_name_gacha_name_1", "name", -40, 180), ("badge_event_boost_txt", "hidden", -200, 380, "badge/badge"),
             ("button_common_info_1", "button", 200, 180), ("button_garden_l", "button", 200, 110),
             ("button_garden_l_check", "button", 200, 110),
             # The doubled score's badge, right after the score's digits.
             ("badge_score_double", "use", 30, 48, "zqlist_tag_double_book/plate", {"hide": True}),
             ("badge_score_150", "hidden", 30, 48, "badge/badge")]
    # The level and its cap, then the score (below 1000 the three-digit part, from 1000 the
    # four-digit one), each after its word (content/labels.json); large, left of the buttons.
    items += row(DETAIL_LEFT, 110, [("word", "ui_txt_detail_level", 104), ("num", ["num_quro_level_now"], 3),
                             ("word", "ui_txt_detail_level_max", 72),
                             ("num", ["num_quro_level_max", "num_quro_level_limit-break"], 3)], word_h=48, scale=0.9)
    # The score's row a little above the breakdown's plate under it.
    items += row(DETAIL_LEFT, SCORE_Y, [("word", "ui_txt_detail_score", 104),
                            ("num", ["num_score", "num_quro_score_double", "num_quro_score_150"], 3)], word_h=48, scale=0.9)
    items += [(name, "num", DETAIL_LEFT + 104 + 6 + 4 * 25.2 + 12.6, SCORE_Y + 18 * 0.9, 4, {"scaleX": 0.9, "scaleY": 0.9})
              for name in ("num_quro_score_4digit", "num_quro_score_double_4digit", "num_quro_score_150_4digit")]
    # While the garden has raised the score: what of it the level gives and what the garden added,
    # on a plate of their own under the score.
    # The plate carries the two words, so that they hide with it.
    items += [("ui_zqlist_score_parentheses_1", "use", 0, BREAKDOWN_Y, "zqlist_score_breakdown/breakdown")]
    items += [i for i in score_breakdown(BREAKDOWN_Y) if i[1] == "num"]
    items += skill_block("_1", -91) + skill_block("_2", -222)
    if variant == "owned":
        # The price's digits 9 px tall. They end half a digit left of their part: the coin stands
        # just after the last one, the half-price badge after the coin.
        price_x, price_scale = 110, 0.8
        price = {"scaleX": price_scale, "scaleY": price_scale}
        coin_x = price_x - 14 * price_scale + 20
        # The level-up button large enough for its word to read in the default window, between
        # the skills' panel and the dialog's paging buttons; its price on the same line, the
        # longest one clear of the button.
        y = -348
        items += [("button_zqlist_levelup_1", "button", -136, y, None, {"scaleX": 1.18, "scaleY": 1.18}),
                  ("num_set_right_num_6digit_1", "num", price_x, y + 18 * price_scale, PRICE_DIGITS, price),
                  ("num_shop_sale", "num", price_x, y + 18 * price_scale, PRICE_DIGITS, price),
                  ("badge_icon_coin_half_3", "use", coin_x + 72, y, "zqlist_tag_sale/plate", {"hide": True}),
                  ("num_coin", "image", coin_x, y, "ui_gifticon/ui_gifticon_coin", {"scaleX": 0.5, "scaleY": 0.5})]
    if variant == "gachaafter":
        items += [("button_zqlist_lv_lv1", "button", -100, -360), ("button_zqlist_lv_max", "button", 100, -360)]
    return items


def level_word(suffix, width=WORD_MIN):
    return [("word", "ui_txt_detail_level" + suffix, width)]


# The width of a digit of the large price the confirmation draws.
BIG_DIGIT_W = 33


# A level-up's values before and after: one value a row, its word wide enough to read.
CHANGE_WORD = 110
CHANGE_LOOK = {"word_h": 46, "scale": 0.8}


def levelup_confirm_items():
    # Level and cap, then the score, as they are and as they will be.
    rows = [(level_word("_1", CHANGE_WORD) + [("num", ["num_quro_level_now"], 2)],
             level_word("_2", CHANGE_WORD) + [("num", ["num_quro_level_after"], 2)]),
            ([("word", "ui_txt_detail_level_max_1", CHANGE_WORD), ("num", ["num_quro_level_max"], 2)],
             [("word", "ui_txt_detail_level_max_2", CHANGE_WORD), ("num", ["num_quro_level_max_1"], 2)]),
            ([("word", "ui_txt_detail_score_1", CHANGE_WORD), ("num", ["num_score"], 4)],
             [("word", "ui_txt_detail_score_2", CHANGE_WORD), ("num", ["num_quro_score_after"], 4)])]
    # The price, a coin right after it; during a sale the normal price struck out and the sale price
    # under it with the half-price badge. The game names no character here: the picture and the
    # waiting piece show which one it is.
    price_left, price_y = -108, -92
    price_w = PRICE_DIGITS * DIGIT_W
    big_end = price_left - 6 + 4.5 * BIG_DIGIT_W + 8
    coin_x = big_end + 14
    # The small prices of a sale end where the large one does, just before the coin.
    small_x = coin_x - 20 + DIGIT_W / 2
    return [("ch_dummy", "image", -150, 215, "ch_dummy/ch_0000_r"),
            ("ch_anm_zqlist_wait_gacha_1", "pose", 150, 215)] + before_after(rows, 78, 48, right=16, **CHANGE_LOOK) + [
            ("ui_zqlist_levelup_arrow", "image", 0, 18, "arrow/arrow"),
            ("num_quro_level_new", "hidden", 0, 100, "badge/badge"),
            # The game draws the normal price in large digits that end at this part: room left of
            # it for the dearest level-up (four digits and a comma).
            ("num_set_right_num_6digit_1", "text", big_end, price_y),
            ("num_set_right_num_6digit_2", "num", small_x, price_y + DIGIT_H / 2, PRICE_DIGITS),
            ("num_shop_sale", "num", small_x, price_y - 40 + DIGIT_H / 2, PRICE_DIGITS),
            ("badge_icon_coin_half_3", "use", coin_x + 80, price_y - 40, "zqlist_tag_sale/plate", {"hide": True}),
            ("ui_sale_correct_2", "hidden", small_x - DIGIT_W / 2 - price_w / 2, price_y, "dot/dot",
             {"scaleX": price_w / 8.0, "scaleY": 0.5}),
            ("num_coin", "image", coin_x, price_y - 16, "ui_gifticon/ui_gifticon_coin", {"scaleX": 0.5, "scaleY": 0.5}),
            ("button_common_cancel_1", "button", -110, -240), ("button_common_ok_1", "button", 110, -240)]


# The words that say which skill a panel's levels are of ("Puzzle skill Lv", "Map skill Lv").
SKILL_KIND = {"_1": "ui_txt_skill_puzzle_1", "_2": "ui_txt_skill_map_2"}
# A word's box of this height draws its capitals 9 pixels tall at the default window, given the
# width its longest language needs.
LINE_H = 42


def level_bar(suffix, x, y, w, h=LINE_H):
    """The gauge of the copies a skill still misses for its next level, on its track, with the
    count drawn on it after its words ("Next Lv ×4"; "MAX" alone at the top level)."""
    count_scale = 0.95
    count_w = GAUGE_TEXT_W * count_scale
    word_w = w - count_w - 12
    return [("ui_zqlist_guage_track" + suffix, "image", x, y, "base/base", {"scaleX": w / 32.0, "scaleY": h / 32.0}),
            ("ui_zqlist_guage" + suffix, "image", x, y, "ui_zqlist/ui_zqlist_guage",
             # As tall as its words' box, which it carries.
             {"scaleX": (w - 6) / 200.0, "scaleY": h / 20.0}),
            ("ui_txt_guage_next" + suffix, "word", x - w / 2.0 + 4 + word_w / 2.0, y, (word_w, h), {"narrowest": 0.8}),
            ("ui_txt_guage_num_dummy" + suffix, "image", x + w / 2.0 - 4 - count_w / 2.0, y,
             "ui_zqlist_txt/ui_txt_guage_num_1", {"scaleX": count_scale, "scaleY": count_scale})]


# A skill's levels: their digits 9 px tall at the default window.
LEVEL_SCALE = 0.8


def levels(suffix, left, y, kind_w=None, scale=LEVEL_SCALE, max_w=70):
    """A skill's level (now, or after) and its top level, each after its word: the skill's kind
    first when kind_w is given ("Puzzle skill Lv 1 Max 2"), else the level alone ("1 Max 2")."""
    cells = [("word", SKILL_KIND[suffix], kind_w)] if kind_w else []
    cells += [("num", ["num_quro_level_now" + suffix, "num_quro_level_after" + suffix], 2),
              ("word", "ui_txt_detail_level_max" + suffix, max_w), ("num", ["num_quro_level_max" + suffix], 2)]
    items = row(left, y, cells, gap=4, word_h=LINE_H, scale=scale)
    # The words are drawn a little narrower rather than smaller, the kind's long ones most.
    return [i + ({"narrowest": 0.75 if i[0].startswith("ui_txt_skill_") else 0.8},) if i[1] == "word" else i
            for i in items]


def levels_width(kind_w, scale=LEVEL_SCALE, max_w=70, digits=2, gap=4):
    return (kind_w + gap if kind_w else 0) + 2 * (digits * 28 * scale + gap) + max_w


# The power-up list's row (580 x 120, from its middle; the dialog's frame covers its outer 18
# points each side): the character's face, its name and the use button on a top line 36 tall,
# then one line a skill across the row, its kind, levels and gauge; the lines fill the row.
POWERUP_EDGE = 272
POWERUP_BAR_W = 193
POWERUP_TOP = (42, 36)
POWERUP_LINES = {"_1": 3, "_2": -39}


def powerup_row_items():
    top, tall = POWERUP_TOP
    face = tall / 112.0
    items = [("ch_dummy", "image", -POWERUP_EDGE + tall / 2.0, top, "ch_dummy/ch_0000_r", {"scaleX": face, "scaleY": face}),
             ("systemfont_name_1", "text", -POWERUP_EDGE + tall + 8, top, None, NAME_STATE),
             ("ui_dummy_systemfont_name1", "width", -POWERUP_EDGE + tall + 8 + 100, top, 200),
             # The word fills the button's face: a face one line tall keeps it readable.
             ("button_powerup_use_1", "cardbutton", POWERUP_EDGE - 64, top, None,
              {"scaleX": 0.8, "scaleY": tall / 60.8})]
    bar_x = POWERUP_EDGE - POWERUP_BAR_W / 2.0
    for suffix, y in POWERUP_LINES.items():
        items += levels(suffix, -POWERUP_EDGE, y, kind_w=170)
        items += level_bar(suffix, bar_x, y, POWERUP_BAR_W)
    return items


def scoreup_row_items():
    """The score-up list's row, as the power-up's: the face, name and use button on top, then the
    character's level and top level, then its score, each after its word."""
    items = powerup_row_items()[:4]
    # Digits 9 px tall at the default window.
    look = {"gap": 4, "word_h": LINE_H, "scale": 0.9}
    items += row(-POWERUP_EDGE, POWERUP_LINES["_1"],
                 [("word", "ui_txt_detail_level_1", 110), ("num", ["num_quro_level_now"], 2),
                  ("word", "ui_txt_detail_level_max_1", 90), ("num", ["num_quro_level_max"], 2)], **look)
    # A field no wider than the scores the items' levels reach, so that the score stands by its word.
    items += row(-POWERUP_EDGE, POWERUP_LINES["_2"],
                 [("word", "ui_txt_detail_score_1", 110), ("num", ["num_score"], 4)], **look)
    return items


def powerup_confirm_items():
    """The confirmation: each skill's kind over its levels now and after one more skill level,
    an arrow between them, and the gauges of both under them."""
    items = [("ch_dummy", "image", -150, 215, "ch_dummy/ch_0000_r"), ("ch_anm_zqlist_wait_gacha_1", "pose", 150, 215),
             ("button_common_ok_1", "button", 110, -300), ("button_common_cancel_1", "button", -110, -300)]
    width = levels_width(None)
    step = LINE_H + 6
    for (now, after), top in ((("_1", "_3"), 128), (("_2", "_4"), -68)):
        items.append((SKILL_KIND[now], "word", 0, top, (300, LINE_H + 4), {"narrowest": 0.8}))
        for suffix, middle in ((now, -130), (after, 130)):
            items += levels(suffix, middle - width / 2.0, top - step)
            items += level_bar(suffix, middle, top - 2 * step, 220)
        items.append(("ui_zqlist_powerup_arrow" + now, "image", 0, top - 1.5 * step, "arrow/arrow"))
    return items


def cell_pack(name, items, origin=(290, 60), canvas=None):
    """A list row: drawn from the row's lower left corner, so the items move by half a row. A row
    given its canvas (the list's cell size) is laid out on it by the content check."""
    items = [(i[0], i[1], i[2] + origin[0], i[3] + origin[1]) + tuple(i[4:]) for i in items]
    h = holder(name, items)
    h["name"] = name
    if canvas:
        h["animations"][0].update({"canvas": list(canvas), "pivot": [0.0, 0.0]})
    return h


# The game writes names at 18 points at most; the parts they hang on are drawn larger, so that a
# name reads at the default window (half the design size). Its fitting width is in the name's own
# points.
NAME_SCALE = 1.5
NAME_STATE = {"scaleX": NAME_SCALE, "scaleY": NAME_SCALE}


def small_buttons(pack, w, h):
    """Buttons side by side in a row: each w x h points."""
    for name, state in pack["animations"][0]["initial"].items():
        if name.startswith("button_"):
            state.update({"scaleX": w / 160.0, "scaleY": h / 60.8})


def score_row(y, left, right, digits=4, scale=0.7, word_h=30, narrowest=1.0, squeeze=1.0):
    """A score on its plate from left to right: the word, then the digits (at a scale) ending
    short of the plate's rim, which would cut the last one. Every score display the game picks
    between stands at the same place. On a narrow plate the word's letters may be drawn narrower
    than tall (narrowest: the least share of their width they keep) to stay tall enough to read,
    and so may the digits (squeeze: the share of their width they keep)."""
    digit_w = 28 * scale * squeeze
    # The plate's border is 2 of its image's 32 pixels, stretched with the plate; a little air after.
    rim = (right - left) * 2 / 32.0 + 2
    num_x = right - rim + digit_w / 2
    word_w = right - rim - digits * digit_w - 5 - (left + 3)
    look = {"narrowest": narrowest} if narrowest < 1 else {}
    items = [("ui_txt_score", "word", left + 3 + word_w / 2.0, y, (word_w, word_h), look)]
    for name in ("num_quro_score", "num_quro_score_double", "num_quro_score_double_4digit", "num_quro_score_150",
                 "num_quro_score_150_4digit", "num_quro_score_mini"):
        items.append((name, "num", num_x, y + 18 * scale, digits, {"scaleX": scale * squeeze, "scaleY": scale}))
    return items


def status_pack():
    """The status box under a deck slot (the list window places one per slot, 220 points apart): the
    name on its plate, the score on its plate, the level-up and garden buttons under them, one over
    the other, and the doubled-score badge by the character's shoulder."""
    # The score's plate is as tall as its word needs; the rows above and below it keep close.
    items = [("ui_dialog_namebase_2", "image", 0, 45, "base/base", {"scaleX": 190 / 32.0, "scaleY": 34 / 32.0}),
             # The label hangs a little below its part's origin: the part stands higher.
             ("systemfont", "text", 0, 51, None, NAME_STATE),
             ("ui_dummy_systemfont", "width", 0, 45, 180 / NAME_SCALE),
             # The score's plate is wider than the name's: its word keeps its height beside four digits 9 px tall.
             ("ui_txt_oto_score", "image", 0, 4, "base/base", {"scaleX": 208 / 32.0, "scaleY": BOOK_WORD_H / 32.0})]
    items += [i for i in score_row(4, -104, 104, scale=0.8, word_h=BOOK_WORD_H) if i[0] != "num_quro_score_mini"]
    items += [("badge_score_double", "use", -83, 150, "zqlist_tag_double_book/plate", {"hide": True}),
              ("badge_score_150", "hidden", -83, 150, "badge/badge"),
              ("button_score_up", "button", 0, -44), ("button_garden_s", "button", 0, -95),
              ("button_garden_s_check", "button", 0, -95)]
    pack = cell_pack("set_zqlist_status", items, origin=(0, 0))
    small_buttons(pack, 128, 48)
    return pack


def projects_packs():
    packs = [number_pack(), name_pack(), breakdown_pack()] + button_packs() + piece_packs()
    # Detail pages, one pack with three layouts.
    for variant, layout in (("owned", "dlg_zqlist_1"), ("ungained", "dlg_zqlist_1_ungained"),
                            ("gachaafter", "dlg_zqlist_1_gachaafter")):
        packs.append(holder(layout, detail_items(variant)))
    packs.append(window("anm_dlg_zqlist_1", [(l, l, l) for l in ("dlg_zqlist_1", "dlg_zqlist_1_ungained",
                                                                   "dlg_zqlist_1_gachaafter")],
                        [("button_common_close2_1_1", "button", 230, 420), ("button_common_return", "button", -210, -421),
                         ("button_common_forward", "button", 210, -421)],
                        size=(600, 900), labels=DETAIL_LABELS, frames=DETAIL_FRAMES, keys=DETAIL_KEYS))
    # Origin story.
    # The name under the window's title, the picture under the name, the story under the picture.
    origin = [("gacha_name_gacha_name_1", "name", 0, 262),
              ("ui_org_img", "image", 0, 108, "ui_org_img_dummy/ui_org_img_dummy", {"scaleX": 0.8, "scaleY": 0.8}),
              ("ui_dummy_systemfont_1", "width", 0, -20, 480 / TEXT_SCALE)]
    origin += [("systemfont_%d" % i, "text", -240, -20 - 34 * (i - 1), None, TEXT_STATE) for i in range(1, 10)]
    packs.append(holder("dlg_zqlist_2_dlg_zqlist_2_1", origin))
    packs.append(window("anm_dlg_zqlist_2", [("dlg_zqlist_2", "dlg_zqlist_2_dlg_zqlist_2_1", "dlg_zqlist_2_dlg_zqlist_2_1")],
                        [("button_common_close2_1", "button", 230, 420)], size=(600, 900)))
    # Level-up confirmation and result.
    packs.append(holder("dlg_zqlist_levelup_dlg_zqli_1", levelup_confirm_items()))
    packs.append(window("anm_dlg_zqlist_levelup", [("dlg_zqlist_levelup", "dlg_zqlist_levelup_dlg_zqli_1",
                                                    "dlg_zqlist_levelup_dlg_zqli_1")], [], size=(560, 720)))
    rows = [(level_word("_1", CHANGE_WORD) + [("num", ["num_quro_level_1"], 2)],
             level_word("_2", CHANGE_WORD) + [("num", ["num_quro_level_after"], 2)]),
            ([("word", "ui_txt_detail_score_1", CHANGE_WORD), ("num", ["num_score_old_1"], 4)],
             [("word", "ui_txt_detail_score_2", CHANGE_WORD), ("num", ["num_quro_score_after"], 4)])]
    result = [("ch_anm_zqlist_wait_gacha_1", "pose", 150, 200), ("gacha_name_gacha_name_1", "name", 0, 100)]
    result += before_after(rows, 38, 60, right=16, **CHANGE_LOOK)
    result += [("ui_zqlist_levelup_arrow", "image", 0, 8, "arrow/arrow")]
    packs.append(holder("dlg_levelup_levelup_1", result))
    packs.append(window("anm_dlg_levelup", [("dlg_levelup", "dlg_levelup_levelup_1", "dlg_levelup_levelup_1")],
                        [("button_common_close2_", "button", 0, -240), ("ch_dummy", "text", -150, 200),
                         ("ch_dummy_r_glow", "image", -150, 200, "ui_dummy_common/dummy_common")],
                        # Room above the two pictures for the title.
                        size=(560, 700)))
    # Power-up and score-up lists: the table lies over the holder "dlg_powerup_list".
    # A score-up item's list says which characters the item is for, on a plate under the title.
    # The plate stands clear below the window's title, the table below the plate.
    texts = [("ui_scorepowerup_txt_base_%d" % i, "hidden", 0, 330, "base/base", {"scaleX": 16, "scaleY": 1.5})
             for i in (1, 2, 3)]
    texts += [("ui_txt_powerup_%d" % i, "word", 0, 330, (490, LINE_H), {"hide": True}) for i in (1, 2, 3)]
    texts += [("ui_scoreup_txt_notarget", "hidden", 0, 0, "badge/badge")]
    # The table hangs below and right of the anchor in the area's upper left corner.
    texts += [("scroll_area", "area", 0, -40, (580, 660)), ("anc_list_item", "text", -290, 290)]
    packs.append(holder("dlg_powerup_list", texts))
    for pack, layout in (("anm_dlg_powerup_list", "dlg_powerup_list"), ("anm_dlg_scoreup_list", "dlg_scoreup_list")):
        packs.append(window(pack, [(layout, "dlg_powerup_list", "dlg_powerup_list")],
                            [("button_common_close2_1", "button", 230, 440)], size=(620, 960)))
    packs.append(cell_pack("set_powerup_quro", powerup_row_items(), canvas=(580, 120)))
    packs.append(cell_pack("set_scoreup_quro", scoreup_row_items(), canvas=(580, 120)))
    packs.append(holder("dlg_powerup_confirm", powerup_confirm_items()))
    packs.append(window("anm_dlg_powerup_confirm", [("dlg_powerup_confirm", "dlg_powerup_confirm", "dlg_powerup_confirm")],
                        [], size=(560, 800)))
    scoreup = [item for item in levelup_confirm_items()
               if not item[0].startswith(("num_set", "num_shop", "badge_icon", "ui_sale", "num_coin"))]
    scoreup += [("ui_txt_scoreup_%d_2" % i, "word", 0, -120, (440, LINE_H - 2), {"hide": True}) for i in (1, 2, 3)]
    packs.append(holder("dlg_scoreup_item_confirm", scoreup))
    packs.append(window("anm_dlg_scoreup_item_confirm",
                        [("dlg_scoreup_item_confirm", "dlg_scoreup_item_confirm", "dlg_scoreup_item_confirm")], [],
                        size=(560, 640)))
    packs.append(status_pack())
    # The sort chooser of the character list.
    sort = [("button_sort_list_%d" % i, "sort", 0, 160 - 70 * (i - 1)) for i in range(1, 5)]
    sort.append(("button_filter_list_1", "sort", 0, -150))
    packs.append(holder("dlg_sort_ch", sort))
    packs.append(holder("dlg_sort_bg", [("button_sort_list_%d" % i, "sort", 0, 100 - 70 * (i - 1)) for i in (1, 2)]))
    packs.append(window("anm_dlg_sort_2", [("dlg_sort_ch", "dlg_sort_ch", "dlg_sort_ch"),
                                           ("dlg_sort_bg", "dlg_sort_bg", "dlg_sort_bg")],
                        [("button_sort", "sortbutton", 0, -240)], size=(460, 620)))
    packs += room_book_packs()
    packs += garden_result_packs()
    return packs + list_window_packs()


def garden_result_packs():
    """What a gardened bed gave: the score and level-cap dialogs (before on the left, after on the
    right, the alternatives one over another) and the room background dialog."""
    # Level and cap, the score, what of it the level gives and what the garden added, before and
    # after; the numbers the game picks between stand at one place.
    def level_row(suffix, level, cap):
        return level_word(suffix) + [("num", level, 2), ("word", "ui_txt_detail_level_max" + suffix, WORD_MIN), ("num", cap, 2)]

    def score_row(word, suffix, names):
        return [("word", word + suffix, 150 if word != "ui_txt_detail_score" else WORD_MIN), ("num", names, 4)]

    rows = [(level_row("_1", ["num_quro_level_1"], ["num_quro_level_max_1", "num_quro_level_limit-break"]),
             level_row("_2", ["num_quro_level_2", "num_quro_level_new"],
                       ["num_quro_level_max_2", "num_quro_level_max_new", "num_quro_level_limit-break_new",
                        "num_quro_level_after"])),
            (score_row("ui_txt_detail_score", "_1", ["num_quro_score_sum_1", "num_quro_score_old_4digit_1"]),
             score_row("ui_txt_detail_score", "_2", ["num_quro_score_after_4digit", "num_quro_score_after",
                                                     "num_quro_score_sum_2_4digit", "num_quro_score_sum_2"])),
            (score_row("ui_txt_detail_score_level", "_1", ["num_quro_score_org_1"]),
             score_row("ui_txt_detail_score_level", "_2", ["num_quro_score_org_2"])),
            (score_row("ui_txt_detail_score_garden", "_1", ["num_quro_score_plus_1"]),
             score_row("ui_txt_detail_score_garden", "_2", ["num_quro_score_plus_2", "num_quro_score_plus_new"]))]
    # The score's parts have long words: rows tall enough, and the words a little narrower, to read them.
    items = [("gacha_name_gacha_name_1", "name", 0, 170)] + before_after(rows, 70, 50, word_h=40)
    items = [i + ({"narrowest": 0.6},) if i[1] == "word" and "_score_" in i[0] else i for i in items]
    items.append(("ui_garden_result_arrow", "image", 0, -5, "arrow/arrow"))
    packs = [holder("score-up", items), holder("limit-break", items)]
    root = [("ch_dummy", "text", 0, 300), ("button_common_close2_", "button", 0, -250)]
    packs.append(window("anm_dlg_levelup_new", [("dlg_score-up", "score-up", "score-up"),
                                                ("dlg_limit-break", "limit-break", "limit-break")], root,
                        size=(560, 680)))
    room = [("ui_dummy_ro", "image", 0, 60, "ui_dummy_ro/ui_dummy_ro"),
            ("ui_dummy_systemfont_bg-name", "width", 0, -110, 360), ("systemfont_bg-name", "text", 0, -110)]
    packs.append(holder("dlg_bg-get", room))
    packs.append(window("anm_dlg_bg-get", [("bg-get", "dlg_bg-get", "dlg_bg-get")],
                        [("ch_dummy", "text", -170, 250), ("button_common_close2_", "button", 0, -250)],
                        size=(560, 640)))
    return packs


# --- the list window ------------------------------------------------------------------------------
# The book: two half pages of 340 x 524 points, four slots each (numbered 1, 2, 5, 6), each place
# 160 x 262.
HALF_X = 176
PAGE_W, PAGE_H = 340, 524
SLOT_PLACES = {1: (-80, 131), 2: (80, 131), 5: (-80, -131), 6: (80, -131)}
FLIP_FRAMES = 12
ROOM_Y = 330
SLIDER_WIDTH = 596
# The currency header across the top of the screen, as on the map, and the list's own top row of
# buttons under it.
HEADER_PACK = "menu_header"
HEADER_Y = 600
TOP_ROW_Y = 528
# The book reaches from just under the row of team buttons to just over the page slider.
INSIDE_HALF = 281
# The book's middle; the page slider and the sort button under it.
BOOK_Y = -195
SLIDER_Y = -505
SORT_Y = -595


def area_button(name, w, h):
    """A touch area without a face: only the hit rectangle the menu tests."""
    return {"name": name, "parts": [{"name": "root"}, {"name": "_hit_area"}],
            "animations": [{"name": "area", "role": "button", "fps": 30, "frames": BUTTON_FRAMES,
                            "labels": gp.BUTTON_LABELS,
                            "initial": {"_hit_area": {"cell": "dot/dot", "opacity": 0, "x": 0, "y": 0,
                                                      "scaleX": w / 8.0, "scaleY": h / 8.0}}}]}


def placed(name, target, frames, x, y, extra=None):
    part, state = inst(name, target, frames)
    state.update({"x": x, "y": y})
    state.update(extra or {})
    return part, state


def pack_of(name, anims, parts):
    return {"name": name, "parts": [{"name": "root"}] + parts, "animations": anims}


# A word on the book's places is fitted into a box this tall: shorter, it is drawn under 9 px at the
# default window.
BOOK_WORD_H = 44
# The place's rows from the top, each as tall as a word that reads needs (the tags' and the score's
# words get the whole height of their plates): the "in the team" and "new" tags; the name and the
# doubled-score badge; the character (standing at the place's middle); the score; the buttons.
SLOT_ROW_H = 44
# The tags stand inside the place's top edge (120), not on it.
SLOT_TAG_Y = 97
SLOT_NAME_Y = 57
SLOT_SCORE_Y = -68
SLOT_BUTTON_Y = -109
SLOT_BUTTON_H = 36
# Widths along a row of the place (160 wide): the two tags, whose letters may be drawn narrower
# than tall to share it; the name and the badge. The tags keep off the place's sides, so that the
# tags of two places side by side stand apart by four times the room between one place's two and
# each reads as its own place's ("New" of one, "In team" of the next).
TAG_INSET = 7
TEAM_TAG_W, NEW_TAG_W = 88, 54
NAME_W, DOUBLE_TAG_W = 106, 50


def book_slot_pack():
    """A character's place on a book page (160 x 240 points, the character standing at its middle):
    the "in the team" and "new" tags along the top, the name, the score on its plate and the level-up
    and garden buttons under the character."""
    left, right = -80, 80
    name_x = left + NAME_W / 2.0
    items = [("ch_dummy", "image", 0, -4, "ui_dummy_common/dummy_common"),
             ("ui_zqlist_qurobase_eventboost", "hidden", 0, -4, "base/base"),
             ("ch_dummy_r_glow", "hidden", 0, -4, "ui_dummy_common/dummy_common"),
             ("ui_badge_attendant", "use", left + TAG_INSET + TEAM_TAG_W / 2.0, SLOT_TAG_Y, "zqlist_tag_team/plate",
              {"hide": True}),
             ("ui_badge_new_2", "use", right - TAG_INSET - NEW_TAG_W / 2.0, SLOT_TAG_Y, "zqlist_tag_new_book/plate",
              {"hide": True}),
             ("badge_score_double", "use", right - DOUBLE_TAG_W / 2.0, SLOT_NAME_Y, "zqlist_tag_double_book/plate",
              {"hide": True}),
             ("badge_score_150", "hidden", right - DOUBLE_TAG_W / 2.0, SLOT_NAME_Y, "badge/badge"),
             ("systemfont", "text", name_x, SLOT_NAME_Y, None, NAME_STATE),
             ("ui_dummy_systemfont", "width", name_x, SLOT_NAME_Y, (NAME_W - 4) / NAME_SCALE),
             ("ui_zqlist_scorebase_1", "hidden", 0, SLOT_SCORE_Y, "base/base",
              {"scaleX": 158 / 32.0, "scaleY": SLOT_ROW_H / 32.0})]
    # The score's digits 9 px tall and a quarter narrower than tall: four of them (a doubled
    # score) leave the word the width it needs to read at 9 px too.
    items += [(i[0], i[1], i[2], i[3], i[4], dict(i[5] if len(i) > 5 else {}, hide=True)) if i[0] == "ui_txt_score" else i
              for i in score_row(SLOT_SCORE_Y, -79, 79, scale=0.8, word_h=SLOT_ROW_H, narrowest=0.75, squeeze=0.75)]
    items += [("button_score_up", "cardbutton", -40, SLOT_BUTTON_Y), ("button_garden_s", "cardbutton", 40, SLOT_BUTTON_Y),
              ("button_garden_s_check", "cardbutton", 40, SLOT_BUTTON_Y)]
    pack = holder("set_quro", items)
    small_buttons(pack, 78, SLOT_BUTTON_H)
    return pack


def tag_packs():
    """The book's tags: a character in the team, a character new to the player."""
    # The book's "new" tag is as tall as its word needs; the team tag beside it keeps to the rest of
    # the place's width.
    def book_tag(pack, word, w, cell_name, narrowest):
        # A tag on a book's place: its word gets the whole plate, its letters as much narrower than
        # tall as the place's width asks. (The words tool takes a box narrower than a word's cell
        # is tall for a mark of where the word goes, and draws it at full size there.)
        tag = word_plate(pack, word, w, SLOT_ROW_H, cell_name)
        tag["animations"][0]["initial"][word].update({"scaleX": max(w, 64) / 8.0, "scaleY": (SLOT_ROW_H - 2) / 8.0,
                                                      "narrowest": narrowest})
        return tag
    return [book_tag("zqlist_tag_team", "ui_badge_attendant", TEAM_TAG_W, "tag_team/tag_team", 0.75),
            book_tag("zqlist_tag_new_book", "ui_badge_new_2", NEW_TAG_W, "tag_new/tag_new", 0.8),
            book_tag("zqlist_tag_double_book", "ui_txt_score_double", DOUBLE_TAG_W, "tag_double/tag_double", 0.85),
            word_plate("zqlist_tag_new", "ui_badge_new_2", 74, 34, "tag_new/tag_new"),
            word_plate("zqlist_tag_bg_in_use", "ui_badge_attendant-bg", 82, 34, "tag_team/tag_team"),
            word_plate("zqlist_tag_sale", "ui_txt_half_price", 100, 34, "tag_new/tag_new"),
            word_plate("zqlist_tag_levelup_sale", "ui_txt_levelup_sale", 260, 44, "tag_new/tag_new")]


def book_half_pack():
    parts, initial = [], {"page": {"cell": "book/book", "x": 0, "y": 0, "scaleX": PAGE_W / 64.0, "scaleY": PAGE_H / 64.0}}
    parts.append({"name": "page"})
    for n in (1, 2, 5, 6):
        part, state = placed("set_quro_set_quro_%d" % n, "holder_set_quro/set_quro", 1, *SLOT_PLACES[n])
        parts.append(part)
        initial[part["name"]] = state
    return pack_of("set_zqlist_book_half", [{"name": "book_half", "fps": 30, "frames": 1, "initial": initial}], parts)


def book_still_pack(pack="set_zqlist_book_ch", anim="book_ch", halves=("set_zqlist_book_half_book_l",
                    "set_zqlist_book_half_book_r"), half="set_zqlist_book_half/book_half"):
    parts, initial = [], {}
    for name, target, frames, x, y, extra in (
            ("button_zqlist_book_area_flick_1", "zqlist_area_flick/area", BUTTON_FRAMES, 0, 0, None),
            (halves[0], half, 1, -HALF_X, 0, None),
            (halves[1], half, 1, HALF_X, 0, None),
            ("button_zqlist_book_area_tap_1", "zqlist_area_tap/area", BUTTON_FRAMES, -HALF_X - 120, -200, None),
            ("button_zqlist_book_area_tap_2", "zqlist_area_tap/area", BUTTON_FRAMES, HALF_X + 120, -200, None)):
        part, state = placed(name, target, frames, x, y, extra)
        parts.append(part)
        initial[name] = state
    parts += [{"name": "anm_menu_arrow_menu_arrow_l"}, {"name": "anm_menu_arrow_menu_arrow_r"}]
    initial["anm_menu_arrow_menu_arrow_l"] = {"cell": "arrow/arrow", "x": -HALF_X - 150, "y": -200, "scaleX": -1}
    initial["anm_menu_arrow_menu_arrow_r"] = {"cell": "arrow/arrow", "x": HALF_X + 150, "y": -200}
    return pack_of(pack, [{"name": anim, "fps": 30, "frames": 1, "initial": initial}], parts)


def book_flip_pack(pack="anm_book_flip_2", prefix="set_zqlist_book_", half="set_zqlist_book_half/book_half"):
    """A turn: the old right half folds away, then the new left half unfolds over the old left;
    a return the mirror image. l_1/r_1 hold the lower page, l_2/r_2 the higher one."""
    names = [prefix + n for n in ("l_1", "r_2", "r_1", "l_2")]
    places = {prefix + "l_1": -HALF_X, prefix + "l_2": -HALF_X, prefix + "r_1": HALF_X, prefix + "r_2": HALF_X}
    parts, base = [], {}
    for name in names:
        part, state = placed(name, half, 1, places[name], 0)
        parts.append(part)
        base[name] = state
    for n in (1, 2):
        for kind in ("now", "max"):
            name = "ui_num_w_%s_%d" % (kind, n)
            parts.append({"name": name})
            base[name] = {"cell": "ui_dummy_common/dummy_common", "x": (-1 if n == 1 else 1) * HALF_X,
                          "y": -PAGE_H / 2 - 20}
    half = FLIP_FRAMES // 2
    fold = [[0, 1], [half, 0], [FLIP_FRAMES - 1, 0]]
    unfold = [[0, 0], [half, 0], [FLIP_FRAMES - 1, 1]]
    anims = []
    for anim_name, first, second in (("book_flip_turn", prefix + "r_1", prefix + "l_2"),
                                     ("book_flip_return", prefix + "l_2", prefix + "r_1")):
        anims.append({"name": anim_name, "fps": 30, "frames": FLIP_FRAMES, "initial": copy.deepcopy(base),
                      "keys": {first: {"scaleX": fold}, second: {"scaleX": unfold}}})
    return pack_of(pack, anims, parts)


# The room book: four rooms a half page, two by two.
ROOM_PLACES = {1: (-80, 110), 2: (80, 110), 3: (-80, -110), 4: (80, -110)}
ROOM_SCALE = {"scaleX": 130 / 64.0, "scaleY": 100 / 64.0}
# The sample characters that have a room of their own.
ROOM_IDS = [0, 1, 2, 3, 4, 5, 6]


def room_book_packs():
    slot = holder("set_zqlist_bg", [("ui_dummy_ro", "image", 0, 0, "ui_dummy_ro/ui_dummy_ro"),
                                    ("ui_badge_attendant-bg", "use", -38, 72, "zqlist_tag_bg_in_use/plate", {"hide": True}),
                                    ("ui_badge_new_2", "use", 42, 72, "zqlist_tag_new/plate", {"hide": True})])
    slot["animations"][0]["initial"]["ui_dummy_ro"].update(ROOM_SCALE)
    parts, initial = [{"name": "page"}], {"page": {"cell": "book/book", "x": 0, "y": 0, "scaleX": PAGE_W / 64.0,
                                                    "scaleY": PAGE_H / 64.0}}
    for n in (1, 2, 3, 4):
        part, state = placed("set_zqlist_bg_%d" % n, "holder_set_zqlist_bg/set_zqlist_bg", 1, *ROOM_PLACES[n])
        parts.append(part)
        initial[part["name"]] = state
    half = pack_of("set_zqlist_book_half_bg", [{"name": "book_half_bg", "fps": 30, "frames": 1, "initial": initial}],
                   parts)
    target = "set_zqlist_book_half_bg/book_half_bg"
    icon = pack_of("zqlist_icon_room", [{"name": "icon_room", "fps": 30, "frames": 1, "initial": {
        "ui_dummy_ro": dict({"cell": "ui_dummy_ro/ui_dummy_ro", "x": 0, "y": 0}, **ROOM_SCALE)}}],
        [{"name": "ui_dummy_ro"}])
    detail = [("ui_dummy_ro", "image", 0, 120, "ui_dummy_ro/ui_dummy_ro"),
              ("ch_dummy", "image", -170, -150, "ch_dummy/ch_0000_r"),
              ("systemfont_bg-name", "text", -90, -150), ("ui_dummy_systemfont_bg-name", "width", 60, -150, 300),
              ("ui_badge_attendant-bg", "use", 200, 300, "zqlist_tag_bg_in_use/plate", {"hide": True})]
    layouts = []
    for layout in ("dlg_zqlist_bg", "dlg_zqlist_bg_default"):
        h = holder(layout, detail)
        h["animations"][0]["initial"]["ui_dummy_ro"].update({"scaleX": 480 / 64.0, "scaleY": 320 / 64.0})
        layouts.append(h)
    dialog = window("anm_dlg_zqlist_bg", [(l, l, l) for l in ("dlg_zqlist_bg", "dlg_zqlist_bg_default")],
                    [("button_common_close2_1", "button", 230, 380), ("button_common_return", "button", -210, -370),
                     ("button_common_forward", "button", 210, -370), ("button_common_info", "button", -230, 380)],
                    size=(600, 820), labels=DETAIL_LABELS, frames=DETAIL_FRAMES, keys=DETAIL_KEYS)
    return [slot, half, icon,
            book_still_pack("set_zqlist_book_bg", "book_bg", ("set_zqlist_book_half_bg_l", "set_zqlist_book_half_bg_r"),
                            target),
            book_flip_pack("anm_book_flip_bg", "set_zqlist_book_bg_", target)] + layouts + [dialog]


# The drag guides of the list's tutorials: a hand from a place on the book's first page (or from a
# room of the room book) up to the deck.
GUIDE_FRAMES = 30
GUIDE_LABELS = [["open", 0], ["opened", 19], ["close", 20], ["closed", 29]]
# Where the hand ends: on the team's room, a little under the middle seat's character.
DECK_POINT = (0, ROOM_Y + 47)


def drag_guide_packs():
    appear = pack_of("info_drag_appea", [{"name": "appea", "fps": 30, "frames": 10, "initial": {
        "ring": {"cell": "ui_info_img/ui_info_focus_mask", "x": 0, "y": 0, "scaleX": 0.56, "scaleY": 0.56}},
        "keys": {"ring": {"opacity": [[0, 255], [9, 0]], "scaleX": [[0, 0.24], [9, 0.64]],
                          "scaleY": [[0, 0.24], [9, 0.64]]}}}], [{"name": "ring"}])
    starts = {}
    for i, n in enumerate((1, 2, 5, 6)):
        x, y = SLOT_PLACES[n]
        starts["zqlist_drag_l_%d" % (i + 1)] = (x - HALF_X, BOOK_Y + y)
        starts["zqlist_drag_r_%d" % (i + 1)] = (x + HALF_X, BOOK_Y + y)
    # No owned character on the first page: the hand points at the book's right edge.
    starts["zqlist_drag_r_5"] = (HALF_X + 150, BOOK_Y)
    starts["zqlist_drag_room"] = (ROOM_PLACES[1][0] - HALF_X, BOOK_Y + ROOM_PLACES[1][1])
    part, state = inst("anm_info_drag__info_drag_appea_1", "info_drag_appea/appea", 10)
    anims = []
    for name, (x, y) in sorted(starts.items()):
        initial = {"hand": {"cell": "hand/hand", "x": x, "y": y}, part["name"]: dict(state, x=x, y=y)}
        keys = {"hand": {"x": [[0, x], [19, DECK_POINT[0]]], "y": [[0, y], [19, DECK_POINT[1]]],
                         "opacity": [[0, 0], [3, 255], [20, 255], [29, 0]]}}
        anims.append({"name": name, "fps": 30, "frames": GUIDE_FRAMES, "labels": GUIDE_LABELS, "initial": initial,
                      "keys": keys})
    return [appear, pack_of("anm_info_drag", anims, [{"name": "hand"}, part])]


def merge_into(path, packs):
    """Adds (or replaces) packs by name in another generator's project."""
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    names = {p["name"] for p in packs}
    doc["packs"] = [p for p in doc["packs"] if p["name"] not in names] + packs
    write_json(path, doc)


def meadow_art():
    """The default room, named "Meadow": sky, hills, grass and flowers, so that it shows the place
    its name says rather than an empty room."""
    shapes = [{"circle": [220, 30, 16], "fill": [255, 225, 120, 255]},
              {"circle": [60, 150, 110], "fill": [120, 185, 95, 255]},
              {"circle": [210, 165, 100], "fill": [105, 170, 80, 255]},
              {"rect": [0, 110, 256, 50], "fill": [95, 160, 70, 255]},
              {"rect": [34, 70, 8, 40], "fill": [120, 80, 50, 255]},
              {"circle": [38, 62, 20], "fill": [60, 130, 60, 255]}]
    for i, (x, y) in enumerate([(70, 128), (100, 142), (140, 124), (175, 146), (205, 130), (235, 150), (20, 140)]):
        petal = [[250, 250, 250, 255], [250, 200, 90, 255], [240, 140, 170, 255]][i % 3]
        shapes.append({"circle": [x, y, 5], "fill": petal})
        shapes.append({"circle": [x, y, 2], "fill": [240, 180, 40, 255]})
    return {"width": 256, "height": 160, "background": [170, 215, 240, 255], "shapes": shapes}


def room_art(room_id):
    """A room: a floor, a wall in the character's colour and a window on it (no name: a room's file
    name is no word for a player). Room 0 belongs to no character: it is the meadow its name says."""
    if room_id == 0:
        return meadow_art()
    wall = ORIGIN_COLOURS.get(room_id, [235, 215, 180])
    return {"width": 256, "height": 160, "background": wall + [255],
            "shapes": [{"rect": [0, 110, 256, 50], "fill": [180, 140, 100, 255]},
                       {"rect": [93, 25, 70, 60], "fill": [120, 80, 50, 255]},
                       {"rect": [98, 30, 60, 50], "fill": [170, 215, 240, 255]},
                       {"rect": [126, 30, 4, 50], "fill": [120, 80, 50, 255]},
                       {"rect": [98, 53, 60, 4], "fill": [120, 80, 50, 255]}]}


def inside_pack():
    """The book area; its origin is the book's top edge, where a room dragged upwards starts to
    count as dropped in the deck's room."""
    top = -INSIDE_HALF
    initial = {"book_base": {"cell": "frame/frame", "x": 0, "y": top, "scaleX": 720 / 64.0,
                             "scaleY": 2 * INSIDE_HALF / 64.0}}
    anims = [{"name": "main_ch", "fps": 30, "frames": 1, "initial": dict(initial, set_zqlist_book_all={"x": 0, "y": top})},
             {"name": "main_bg", "fps": 30, "frames": 1, "initial": dict(initial, set_zqlist_book_bg={"x": 0, "y": top})}]
    return pack_of("anm_zqlist_main_inside", anims,
                   [{"name": "book_base"}, {"name": "set_zqlist_book_all"}, {"name": "set_zqlist_book_bg"}])


# Where a seat's status box stands under its character, and the character over it: high in the
# room, so that the box's two buttons stand one over the other, each wide enough for its word.
STATUS_Y = -28
SEAT_Y = STATUS_Y + 115


def word_plate(pack, word, w, h, cell_name, word_part=None):
    """A plate with a word on it, shown and hidden as one part."""
    initial = {"plate": {"cell": cell_name, "x": 0, "y": 0, "scaleX": w / 32.0, "scaleY": h / 32.0},
               word_part or word: {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": (w - 10) / 8.0, "scaleY": (h - 6) / 8.0}}
    return pack_of(pack, [{"name": "plate", "fps": 30, "frames": 1, "initial": initial}],
                   [{"name": "plate"}, {"name": word_part or word}])


def room_packs():
    """A formation of the deck: the room, three seats with their status boxes, the lock images."""
    seat = pack_of("zqlist_seat", [{"name": "seat", "fps": 30, "frames": 1, "initial": {}}], [])
    effect = pack_of("zqlist_eff", [{"name": "eff", "fps": 30, "frames": 6, "initial": {
        "ring": {"cell": "badge/badge", "x": 0, "y": -60, "scaleX": 2, "scaleY": 0.6, "opacity": 120}}}],
        [{"name": "ring"}])
    # An empty seat says so over its status box, which then shows neither a name nor a score.
    empty = word_plate("zqlist_empty_seat", "ui_txt_seat_empty", 212, 80, "base/base")
    empty["animations"][0]["initial"]["plate"]["y"] = 21
    empty["animations"][0]["initial"]["ui_txt_seat_empty"]["y"] = 21
    # A seat not usable yet.
    lock = word_plate("zqlist_seat_lock", "ui_txt_seat_locked", 150, 100, "lock/lock")
    lock["animations"][0]["initial"]["ui_txt_seat_locked"].update({"scaleX": 130 / 8.0, "scaleY": 46 / 8.0})
    parts = [{"name": "ui_dummy_ro"}, {"name": "area_otomo"}]
    initial = {"ui_dummy_ro": {"cell": "ui_dummy_ro/ui_dummy_ro", "x": 0, "y": 0, "scaleX": 700 / 64.0,
                               "scaleY": 300 / 64.0},
               "area_otomo": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 700 / 8.0, "scaleY": 300 / 8.0,
                              "opacity": 0}}
    for i, x in ((1, -220), (2, 0), (3, 220)):
        # The empty-seat plate lies over the status box: the two stand at one place.
        for name, target, frames, dx, dy in (("set_status_%d" % i, "set_zqlist_status/set_zqlist_status", 1, 0, STATUS_Y),
                                             ("eff_quroset_%d" % i, "zqlist_empty_seat/plate", 1, 0, STATUS_Y),
                                             ("scale_%d" % i, "zqlist_seat/seat", 1, 0, SEAT_Y)):
            part, state = placed(name, target, frames, x + dx, dy)
            parts.append(part)
            initial[name] = state
        # A finite effect on its own clock, its ring at the new character's feet: the window waits
        # for its end.
        part, state = placed("eff_qurounlock_%d" % i, "zqlist_eff/eff", 6, x, SEAT_Y + 20)
        state["instance"]["flags"] = gp.INSTANCE_INDEPENDENT
        parts.append(part)
        initial[part["name"]] = state
        for pose in ("wait_1_l_%d", "wait_1_r_%d", "wait_2_r_%d"):
            parts.append({"name": pose % i})
            initial[pose % i] = {"cell": "ui_dummy_common/dummy_common", "x": x, "y": 0, "hide": True}
    for i, x in ((2, 0), (3, 220)):
        part, state = placed("ui_otomolock_img_%d" % i, "zqlist_seat_lock/plate", 1, x, SEAT_Y)
        parts.append(part)
        initial[part["name"]] = state
    formations = [{"name": "otomoset_ro", "fps": 30, "frames": 1, "initial": initial}]
    return [seat, effect, empty, lock, pack_of("zqlist_otomoset", formations, parts)]


def slider_packs():
    """The page slider: its knob reads "page of pages", the page count right of the word."""
    knob = gp.button_pack()
    knob["name"] = "zqlist_knob"
    knob["parts"] += [inst("num_set_right_num_page_1", "num_set_right/num_2digit", 2)[0], {"name": "ui_txt_page_of"},
                      inst("num_set_right_num_page_2", "num_set_right/num_2digit", 2)[0]]
    knob["animations"] = [a for a in knob["animations"] if a["name"] == "std"]
    # The digits 9 px tall; the knob wide enough for two of them each side of the word.
    scale = 0.8
    for a in knob["animations"]:
        for face in ("_hit_area", "normal", "tap", "disable"):
            a["initial"][face].update({"scaleX": 166 / 32.0, "scaleY": 50 / 32.0})
        # Right-aligned digits end 14 of their points left of their part, and hang 18 below it.
        a["initial"]["num_set_right_num_page_1"] = dict(inst("x", "num_set_right/num_2digit", 2)[1], x=-34 + 14 * scale,
                                                         y=18 * scale, scaleX=scale, scaleY=scale)
        a["initial"]["ui_txt_page_of"] = {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 64 / 8.0, "scaleY": BOOK_WORD_H / 8.0}
        a["initial"]["num_set_right_num_page_2"] = dict(inst("x", "num_set_right/num_2digit", 2)[1], x=34 + 2 * 28 * scale + 14 * scale,
                                                         y=18 * scale, scaleX=scale, scaleY=scale)
    part, state = placed("button_zqlist_page_page_1", "zqlist_knob/std", BUTTON_FRAMES, 0, 0)
    # The rail runs under the knob's lower edge, clear of what the knob reads.
    track = {"track": {"cell": "dot/dot", "x": SLIDER_WIDTH / 2, "y": -31, "scaleX": SLIDER_WIDTH / 8.0, "scaleY": 1,
                       "opacity": 160}, part["name"]: state}
    slider = pack_of("zqlist_slider", [{"name": "slider", "fps": 30, "frames": 1, "initial": track}],
                     [{"name": "track"}, part])
    return [knob, slider]


def sort_row_pack():
    """A choice of the sort list: a light row the game writes the order on, the chosen one marked
    at its left end (and written in another colour)."""
    pack = gp.button_pack(["ui_sortlist_point", "ui_systemfont_sort"])
    pack["name"] = "btn_sort_row"
    pack["animations"] = [a for a in pack["animations"] if a["name"] == "std"]
    for a in pack["animations"]:
        for face in ("_hit_area", "normal", "tap", "disable"):
            a["initial"][face].update({"scaleX": 360 / 32.0, "scaleY": 56 / 32.0})
        for face in ("normal", "disable"):
            a["initial"][face]["cell"] = "base/base"
        a["initial"]["ui_sortlist_point"] = {"cell": "arrow/arrow", "x": -160, "y": 0, "scaleX": 0.5, "scaleY": 0.8}
        a["initial"]["ui_systemfont_sort"] = {"x": -140, "y": 0, "scaleX": 1.2, "scaleY": 1.2}
    return pack


def sort_button_pack():
    """The list's sort button: its word over the order the book is sorted in, which the game writes
    on a light plate across the lower half of the face."""
    pack = gp.button_pack(["ui_sort_plate", "ui_systemfont_sort"])
    pack["name"] = "btn_sort_main"
    pack["animations"] = [a for a in pack["animations"] if a["name"] == "std"]
    for a in pack["animations"]:
        a["initial"]["ui_sort_plate"] = {"cell": "base/base", "x": 0, "y": -14, "scaleX": 150 / 32.0, "scaleY": 26 / 32.0}
        a["initial"]["ui_systemfont_sort"] = {"x": 0, "y": -14, "scaleX": 1.1, "scaleY": 1.1}
        # Marks the lower half as written on, so that the button's word keeps to the upper half.
        a["initial"]["systemfont_1"] = {"x": 0, "y": -14}
    return pack


def main_window_pack():
    # The window fills the screen: a plain backdrop, no dialog's frame for its rows to lie over.
    parts, initial = [{"name": "root"}, {"name": "backdrop"}], {
        "backdrop": {"cell": "backdrop/backdrop", "x": 0, "y": 0, "scaleX": 750 / 8.0, "scaleY": 1334 / 8.0}}

    def add(name, target, frames, x, y, extra=None):
        part, state = placed(name, target, frames, x, y, extra)
        parts.append(part)
        initial[name] = state

    def image(name, cell_name, x, y, hide=False, **extra):
        parts.append({"name": name})
        state = {"cell": cell_name, "x": x, "y": y}
        if hide:
            state["hide"] = True
        state.update(extra)
        initial[name] = state

    for n in range(1, 5):
        add("otomoset_ro_%d" % n, "zqlist_otomoset/otomoset_ro", 1, 0, ROOM_Y, {"hide": n != 1})
    parts.append({"name": "inside"})
    initial["inside"] = {"x": 0, "y": BOOK_Y + INSIDE_HALF}
    add("slider_page", "zqlist_slider/slider", 1, -SLIDER_WIDTH / 2, SLIDER_Y)
    image("page_button_backup", "badge/badge", 0, SLIDER_Y)
    # The top row of buttons stands under the currency header, over the deck's room.
    buttons = [("button_zqlist_close", 300, TOP_ROW_Y), ("button_zqlist_autoset", -270, 120),
               ("button_zqlist_save", -90, 120), ("button_zqlist_load", 90, 120), ("button_zqlist_return", 270, 120),
               ("button_zqlist_card", -270, TOP_ROW_Y), ("button_zqlist_camera", -90, TOP_ROW_Y),
               ("button_room_zqlist", 90, TOP_ROW_Y), ("button_zqlist_view_on", 270, 450),
               ("button_zqlist_view_off", 270, 450)]
    for name, x, y in buttons:
        # The row's last button carries the longest word; the window's edge leaves it room to be larger.
        scale = 1.0 if name == "button_zqlist_return" else 0.9
        add(name, "btn/std", BUTTON_FRAMES, x, y, {"scaleX": scale, "scaleY": scale})
    add("button_sort", "btn_sort_main/std", BUTTON_FRAMES, 225, SORT_Y, {"scaleX": 1.5, "scaleY": 1.5})
    image("badge_icon_event", "badge/badge", -230, TOP_ROW_Y + 30)
    # A room not seen yet: a tag on the corner of the room button; a level-up sale: a line by the sort.
    add("badge_icon_new", "zqlist_tag_new/plate", 1, 150, TOP_ROW_Y + 26, {"hide": True})
    add("badge_icon_coin_half_2", "zqlist_tag_levelup_sale/plate", 1, -150, SORT_Y, {"hide": True})
    # The game builds the currency header (coins with their icon, rubies, clovers) on this part.
    add("menu_header_menu_header_1", HEADER_PACK + "/menu_header", 2, 0, HEADER_Y)
    return {"name": "anm_zqlist_main_2", "parts": parts,
            "animations": [gp.window_anim("zqlist_main", initial)]}


def save_packs():
    """The layout chooser (save and load layouts, three rows with three faces each) and the
    confirmation family (ask, saved, loaded)."""
    face = holder("set_quro_save", [("ch_dummy", "image", 0, 10, "ch_dummy/ch_0000_r"),
                                    ("num_quro_score", "num", 0, -40, 6)])
    row_items = [("ui_dummy_ro", "image", 0, 0, "ui_dummy_ro/ui_dummy_ro"),
                 ("ui_txt_save_nothing", "word", 0, 0, (360, 44)),
                 ("ui_zqbg_icon_gained", "hidden", -200, 40, "badge/badge"),
                 ("ro_0000_b", "hidden", 0, 0, "ui_dummy_common/dummy_common"),
                 ("ro_0000_f", "hidden", 0, 0, "ui_dummy_common/dummy_common")]
    row = holder("save_list_row", row_items)
    for n, x in ((1, -140), (2, 0), (3, 140)):
        part, state = placed("set_quro_save_%d" % n, "holder_set_quro_save/set_quro_save", 1, x, 0)
        row["parts"].append(part)
        row["animations"][0]["initial"][part["name"]] = state
    # A row is a button: the whole row is its hit area.
    row["parts"].append({"name": "_hit_area"})
    row["animations"][0].update({"role": "button", "frames": BUTTON_FRAMES, "labels": gp.BUTTON_LABELS})
    row["animations"][0]["initial"]["_hit_area"] = {"cell": "dot/dot", "opacity": 0, "x": 0, "y": 0,
                                                     "scaleX": 480 / 8.0, "scaleY": 140 / 8.0}
    row["animations"][0]["initial"]["ui_dummy_ro"].update({"scaleX": 480 / 64.0, "scaleY": 140 / 64.0})
    packs = [face, row]
    for mode in ("save", "load"):
        items = []
        for n in (1, 2, 3):
            items.append(("button_save_list_%d" % n, "text", 0, 200 - 160 * (n - 1)))
        h = holder("dlg_save_list_" + mode, items)
        for n in (1, 2, 3):
            name = "button_save_list_%d" % n
            part, state = placed(name, "holder_save_list_row/save_list_row", BUTTON_FRAMES, 0, 200 - 160 * (n - 1))
            h["parts"] = [p for p in h["parts"] if p["name"] != name] + [part]
            h["animations"][0]["initial"][name] = state
        packs.append(h)
    packs.append(window("anm_dlg_save_list_2", [("save", "dlg_save_list_save", "dlg_save_list_save"),
                                                 ("load", "dlg_save_list_load", "dlg_save_list_load")],
                        [("button_common_close2_1", "button", 230, 380)], size=(560, 820)))
    for layout, buttons in (("ask", [("button_common_cancel_1", "button", -110, -100),
                                     ("button_common_ok_1", "button", 110, -100)]),
                            ("saved", [("button_common_ok_1", "button", 0, -100)]),
                            ("loaded", [("button_common_ok_1", "button", 0, -100)])):
        packs.append(holder("dlg_save_confirm_" + layout, [("ui_txt_" + layout, "word", 0, 30, (400, 90))] + buttons))
    packs.append(window("anm_dlg_save_confirm", [(l, "dlg_save_confirm_" + l, "dlg_save_confirm_" + l)
                                                  for l in ("ask", "saved", "loaded")], [], size=(480, 320)))
    return packs


def list_window_packs():
    return save_packs() + tag_packs() + ([area_button("zqlist_area_flick", 700, PAGE_H - 20), area_button("zqlist_area_tap", 120, 90), card_button_pack(), book_slot_pack(),
             book_half_pack(), book_still_pack(), book_flip_pack(), inside_pack()]
            + room_packs() + slider_packs() + [sort_row_pack(), sort_button_pack(), main_window_pack()])


def gauge_text_art():
    h = GAUGE_TEXT_H
    baseline = h - 8
    # The copies still missing, "×n": a count of pieces, not of levels.
    frames = [{"text": "\u00d7%d" % n, "at": [GAUGE_TEXT_W // 2, h * (n - 1) + baseline], "size": GAUGE_TEXT_SIZE,
               "color": [90, 60, 30, 255], "align": "center"} for n in range(1, GAUGE_TEXT_MAX + 1)]
    frames.append({"text": "MAX", "at": [GAUGE_TEXT_W // 2, h * GAUGE_TEXT_MAX + baseline], "size": GAUGE_TEXT_SIZE,
                   "color": [200, 60, 40, 255], "align": "center"})
    return {"width": GAUGE_TEXT_W, "height": h * (GAUGE_TEXT_MAX + 1), "background": [255, 255, 255, 0],
            "shapes": frames}


def arrow_art():
    # From what was to what will be (a level, a score), and the book's page turns mirrored: a head
    # that reads as a direction rather than a bar.
    return {"width": 24, "height": 48, "background": [255, 255, 255, 0],
            "shapes": [{"poly": [[3, 5], [21, 24], [3, 43]], "fill": [230, 140, 60, 255], "stroke": [150, 80, 20],
                        "lineWidth": 2}]}


# The sample characters' origin pictures.
ORIGIN_COLOURS = {1: [250, 170, 190], 2: [250, 220, 90], 3: [120, 180, 250], 4: [130, 210, 120],
                  5: [180, 140, 230], 6: [250, 160, 80]}


def origin_art(quro_id):
    """The character itself, as the board draws its piece, on a disc in its own colour."""
    import gen_help_ui  # noqa: E402 (it draws our pieces; imported here, as it imports this project's neighbours)
    colour = ORIGIN_COLOURS[quro_id]
    return {"width": 256, "height": 256, "background": colour + [255],
            "shapes": [{"circle": [128, 128, 100], "fill": [255, 250, 240, 255], "stroke": [90, 60, 30], "lineWidth": 4}]
            + gen_help_ui.piece("ch_%04d" % quro_id, 128, 128, 170)}


def header_parts():
    """The map's currency header (its pack and the cell maps it draws from), taken from the map's
    project so that the list's header looks and works as the map's does; nothing when the map's
    project is not written yet."""
    path = os.path.join(gp.OUT, "ui_menu_main.json")
    if not os.path.exists(path):
        return [], []
    with open(path, encoding="utf-8") as f:
        menu = json.load(f)
    pack = next((p for p in menu["packs"] if p["name"] == HEADER_PACK), None)
    if pack is None:
        return [], []
    used = {s["cell"].split("/")[0] for a in pack["animations"] for s in a["initial"].values() if "cell" in s}
    header_maps = []
    for m in menu["cellMaps"]:
        if m["name"] in used:
            m = copy.deepcopy(m)
            # A shape drawn for this project gets this project's file, not the map's.
            if "shape" in m:
                m["image"] = m["image"].replace("ui_menu_main_", PROJECT + "_")
            header_maps.append(m)
    return header_maps, [copy.deepcopy(pack)]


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
    header_maps, header_packs = header_parts()
    ours_maps = maps() + [m for m in header_maps if m["name"] not in {n["name"] for n in maps()}]
    ours_packs = projects_packs() + header_packs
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
    write_json(os.path.join(art, "ui_zqlist_arrow.json"), arrow_art())
    for quro_id in ORIGIN_COLOURS:
        write_json(os.path.join(art, "ui_org_img_%04d.json" % quro_id), origin_art(quro_id))
    info = os.path.join(gp.OUT, "ui_info.json")
    if os.path.exists(info):
        merge_into(info, drag_guide_packs())
    for room_id in ROOM_IDS:
        write_json(os.path.join(art, "ro_%04d.json" % room_id), room_art(room_id))
    return 0


if __name__ == "__main__":
    sys.exit(main())
