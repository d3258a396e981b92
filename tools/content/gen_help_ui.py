#!/usr/bin/env python3
"""The help pages' layouts and art, added to the projects other generators wrote:

  ui_menu_option   the gimmick help ("anm_dlg_tuto_gi": "tuto_gi_index", "tuto_gi_page", its rows
                   "set_tuto_gi_index") and the fest bonus page "set_tuto_bonus"
  ui_menu_trade    the continue campaign's page ("anm_dlg_continue_cp_tuto")
  ui_clear_cp      the clear campaign's page ("anm_layout_clearcp_menu")
  ui_menu_sugoroku the board game's index "set_tuto_sugoroku" and its seven pages "set_sugoroku_tuto",
                   each a picture drawn in each language (content/art/words/ui_sugoroku_tuto_N)
  ui_menu_main     the offerwall ("anm_dlg_gree_ads")
  ui_area_event_renewal  the event boost page "set_event_boost_tuto" (a project of its own)
  ui_recommend     the recommendation list (a project of its own)

and the pages' sprite sheets (the rules' 24 pages "ui_tuto_NNN", the gimmicks' pages and the pages of
the dojo, the craft event, its cheer bonus, the gogo event and the two campaigns, each a heading, pictures drawn from
our own art and their text; in Japanese and Chinese too, under help_sheets/jp/ and zhtw/) and the
gimmick buttons' pictures under content/art/help_sheets/ and content/art/help_pictures/ (built into
ui/texture/, the other languages' pages into localized/<language>/ui/texture/). Run through generate.sh, after the others.
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_gift_icons as gi  # noqa: E402
import gen_projects as gp  # noqa: E402
import gen_puzzle_projects as pz  # noqa: E402
import help_page_words  # noqa: E402
from gen_giftbox_ui import dialog, list_area, merge, plain  # noqa: E402
from gen_projects import BUTTON_FRAMES, cell, inst, shape_map  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "content", "art")
PAGE = (580, 1000)
# The gimmicks the sample stages show help for, and the one with a dinner page.
GIMMICKS = [21, 401, 611, 99999]
DINNER_GIMMICK = 21


def ch_map():
    return {"name": "ch_dummy", "image": "../ch/texture/ch_0000.png", "wrap": 0, "filter": 1,
            "cells": [pz.cell(n, x, y, pz.CH, pz.CH) for n, x, y in pz.CHAR_CELLS]}


def ch_slot_pack():
    """A character with its name: the picture on "ch_dummy", the name parts of both page kinds."""
    parts = [{"name": n} for n in ("root", "ch_dummy", "ui_systemfont_name", "ui_dummy_systemfont_2",
                                   "ui_systemfont_quroquro_name", "ui_dummy_systemfont_3")]
    return {"name": "ch_slot", "parts": parts, "animations": [{"name": "ch_slot", "fps": 30, "frames": 1, "initial": {
        "ch_dummy": {"cell": "ch_dummy/ch_0000_r", "x": 0, "y": 20},
        "ui_systemfont_name": {"x": 0, "y": -60}, "ui_dummy_systemfont_2": {"x": 0, "y": -60, "sizeX": 200, "sizeY": 32},
        "ui_systemfont_quroquro_name": {"x": 0, "y": -60},
        "ui_dummy_systemfont_3": {"x": 0, "y": -60, "sizeX": 200, "sizeY": 28}}}]}


def page_anim(name, initial, height=PAGE[1]):
    """A tall page on its own canvas, drawn on a frame so that it shows where it scrolls."""
    state = {"background": {"cell": "frame/frame", "x": PAGE[0] / 2, "y": height / 2,
                            "scaleX": PAGE[0] / 64, "scaleY": height / 64}}
    state.update(initial)
    return {"name": name, "fps": 30, "frames": 1, "canvas": [PAGE[0], height], "pivot": [0.0, 0.0], "initial": state}


def page_pack(name, anims, heights=None):
    parts, seen = [{"name": "root"}, {"name": "background"}], {"root", "background"}
    for anim, items in anims:
        for part, _ in items:
            if part["name"] not in seen:
                seen.add(part["name"])
                parts.append(part)
    animations = []
    for anim, items in anims:
        initial = {part["name"]: state for part, state in items}
        for part in parts[2:]:
            initial.setdefault(part["name"], {"hide": True})
        height = (heights or {}).get(int(anim.rsplit("_", 1)[1]) if anim[-1].isdigit() else None, PAGE[1])
        animations.append(page_anim(anim, initial, height))
    return {"name": name, "parts": parts, "animations": animations}


def slot(name, x, y):
    part, state = inst(name, "ch_slot/ch_slot", 1)
    state.update({"x": x, "y": y})
    return part, state


def button(name, x, y, scale=(2.4, 0.9)):
    part, state = inst(name, "btn/std", BUTTON_FRAMES)
    state.update({"x": x, "y": y, "scaleX": scale[0], "scaleY": scale[1]})
    return part, state


def medal_pack():
    parts = [{"name": n} for n in ("root", "ui_medal_0000", "ui_systemfont_medal", "ui_dummy_systemfont_1")]
    return {"name": "medal_slot", "parts": parts, "animations": [{"name": "medal_slot", "fps": 30, "frames": 1,
            "initial": {"ui_medal_0000": {"cell": "dot/dot", "x": 0, "y": 20, "scaleX": 8, "scaleY": 8},
                        "ui_systemfont_medal": {"x": 0, "y": -40},
                        "ui_dummy_systemfont_1": {"x": 0, "y": -40, "sizeX": 300, "sizeY": 32}}}]}


# --- ui_menu_option ---------------------------------------------------------------------------

def gimmick_button_pack():
    """The index row's button: its face is the cell map the gimmick's button art replaces."""
    pack = copy.deepcopy(gp.button_pack())
    pack["name"] = "btn_tuto_gi"
    pack["animations"] = [a for a in pack["animations"] if a["name"] == "std"]
    for state in pack["animations"][0]["initial"].values():
        if state.get("cell") == "button/button":
            state.update(cell="ui_dummy_tuto_gi_button/ui_dummy_tuto_gi_button", scaleX=1, scaleY=1)
    return pack


def option_packs():
    packs = []
    dialog(packs, "anm_dlg_tuto_gi", [
        # The lists hang below the title's line, which stands under the frame's top rim.
        ("tuto_gi_index", "dlg_tuto_gi_dlg_tuto_gi_index_1", list_area(580, 700, 320)),
        ("tuto_gi_page", "dlg_tuto_gi_dlg_tuto_gi_page_1", list_area(580, 700, 320)),
    ], ["button_common_close2_1"], body=(10, 14))
    packs.append(gimmick_button_pack())
    row, row_state = inst("button_tuto_gi_tuto_gi_1", "btn_tuto_gi/std", BUTTON_FRAMES)
    row_state.update({"x": 290, "y": 49})
    packs.append({"name": "set_tuto_gi_index", "parts": [{"name": "root"}, row], "animations": [
        {"name": "set_tuto_gi_index", "fps": 30, "frames": 1, "canvas": [580, 98], "pivot": [0.0, 0.0],
         "initial": {"button_tuto_gi_tuto_gi_1": row_state}}]})
    packs.append(ch_slot_pack())
    medals = []
    for n, y in ((1, 800), (2, 600)):
        medals += [plain("ui_fes_medal_base_%d" % n, 200, y, cell="dot/dot", scaleX=14, scaleY=14),
                   plain("ui_medal_0000_%d" % n, 200, y, cell="dot/dot", scaleX=10, scaleY=10),
                   plain("ui_fes_txt_medal_r_%d" % n, 380, y, cell="dot/dot", scaleX=16, scaleY=3)]
    packs.append(page_pack("set_tuto_bonus", [("set_tuto_bonus", medals + [
        slot("set_sugoroku_tuto_ch_1", 160, 300), slot("set_sugoroku_tuto_ch_2", 420, 300)])]))
    return packs


def option_maps():
    return [shape_map("ui_dummy_tuto_gi_button", "ui_menu_option_tuto_gi_button.png", 560, 90, [200, 220, 250, 255],
                      [cell("ui_dummy_tuto_gi_button", 560, 90)], 3, [80, 110, 170, 255]), ch_map()]


# --- the campaign pages -------------------------------------------------------------------------

def campaign_items():
    """The page's scrolling area, and above it, on the dialog's dark frame where the game's white
    letters read, the campaign's end date or time left."""
    top = 370
    return [plain("ui_dummy_area", 0, (top - 320) / 2, sizeX=580, sizeY=top + 320), plain("scroll_area", -290, top),
            plain("ui_dummy_systemfont", 0, 410, sizeX=420, sizeY=30), plain("ui_systemfont_date", 0, 410)]


def trade_packs():
    packs = []
    dialog(packs, "anm_dlg_continue_cp_tuto", [("continue_cp_tuto", "layout_continue_cp_tuto", campaign_items())],
           ["button_common_close"], body=(10, 14))
    return packs


def clear_cp_packs():
    packs = []
    dialog(packs, "anm_layout_clearcp_menu", [("clear_menu", "layout_clearcp_menu", campaign_items())],
           ["button_common_close"], body=(10, 14))
    return packs


# --- the board game and the event boost ---------------------------------------------------------------

def sugoroku_packs():
    index = [button("button_all_tuto_%03d" % i, PAGE[0] / 2, PAGE[1] - 110 * i) for i in range(1, 8)]
    pages = []
    heights = {}
    for n in range(1, 8):
        page, anchors = board_page(n)
        height = page["height"]
        heights[n] = height
        # The page's drawn picture on its frame; the game's own parts (the event's name, its
        # characters, medal and area) stand in the places the picture keeps free for them.
        items = [plain("page_art", PAGE[0] / 2, height / 2, cell="%s%d/page" % (BOARD_PAGE, n))]
        for name, (x, y) in anchors.items():
            if name == "ui_systemfont_title":
                items.append(plain(name, x, y))
            elif name == "ui_dummy_boss":
                items.append(plain(name, x, y, cell="ui_dummy_boss/ui_dummy_boss"))
            elif name == "set_sugoroku_tuto_medal":
                medal, state = inst(name, "medal_slot/medal_slot", 1)
                state.update({"x": x, "y": y})
                items.append((medal, state))
            else:
                items.append(slot(name, x, y))
        pages.append(("set_sugoroku_tuto_%d" % n, items))
    return [ch_slot_pack(), medal_pack(), page_pack("set_tuto_sugoroku", [("set_tuto_sugoroku", index)]),
            page_pack("set_sugoroku_tuto", pages, heights)]


def sugoroku_maps():
    pages = [{"name": "%s%d" % (BOARD_PAGE, n), "image": "%s%d.png" % (BOARD_PAGE, n), "wrap": 0, "filter": 1,
              "cells": [cell("page", WIDTH, board_page(n)[0]["height"])]} for n in range(1, 8)]
    return [ch_map(), shape_map("ui_dummy_boss", "ui_menu_sugoroku_boss.png", 300, 200, [170, 200, 150, 255],
                                [cell("ui_dummy_boss", 300, 200)], 3, [90, 120, 70, 255])] + pages


# The boost page's character names: the game writes them in white, so each stands on a dark plate
# of its own (the page's ground is cream), a little wider than the names are fitted to; three
# stand 190 apart.
BOOST_NAME_PLATE = (180, 42)
BOOST_NAME_W = 164


def boost_slot_pack():
    """The boost page's character: the slot of ch_slot_pack with a dark plate under its name,
    drawn before the name."""
    pack = ch_slot_pack()
    pack["name"] = "boost_ch_slot"
    pack["parts"].insert(2, {"name": "name_plate"})
    pack["animations"][0]["initial"]["name_plate"] = {
        "cell": "boost_name_plate/plate", "x": 0, "y": -60,
        "scaleX": BOOST_NAME_PLATE[0] / 32, "scaleY": BOOST_NAME_PLATE[1] / 32}
    pack["animations"][0]["initial"]["ui_dummy_systemfont_3"]["sizeX"] = BOOST_NAME_W
    return pack


def boost_maps():
    # No border: stretched to the plate's width, a border would thicken at its ends only.
    return [ch_map(), shape_map("boost_name_plate", "ui_area_event_renewal_name_plate.png", 32, 32, [80, 50, 25, 255],
                                [cell("plate", 32, 32)])]


def boost_packs():
    def boost_slot(name, x, y):
        part, state = inst(name, "boost_ch_slot/ch_slot", 1)
        state.update({"x": x, "y": y})
        return part, state
    items = [plain("ui_dummy_systemfont_1", PAGE[0] / 2, PAGE[1] - 80, sizeX=460, sizeY=34)]
    items += [boost_slot("boost_2_%d" % k, 150 + 280 * (k - 1), 650) for k in (1, 2)]
    items += [boost_slot("boost_3_%d" % k, 100 + 190 * (k - 1), 650) for k in (1, 2, 3)]
    items.append(boost_slot("boost_next", PAGE[0] / 2, 300))
    return [gp.button_pack(), ch_slot_pack(), boost_slot_pack(),
            page_pack("set_event_boost_tuto", [("event_boost", items)])]


# --- ui_menu_main and ui_recommend ------------------------------------------------------------------

def main_packs():
    packs = []
    dialog(packs, "anm_dlg_gree_ads", [("dlg_gree_ads", "dlg_gree_ads_dlg_gree_ads_1", list_area(600, 740, 350))],
           ["button_common_close"], body=(10, 15))
    return packs


def recommend_packs():
    packs = [gp.button_pack()]
    dialog(packs, "anm_dlg_recommend", [("dlg_recommend", "dlg_recommend", list_area(600, 740, 350))],
           ["button_common_close2_1"], body=(10, 15))
    packs.append({"name": "set_recommend", "parts": [{"name": "root"}, {"name": "ui_recommend_base"}],
                  "animations": [{"name": "set_banner", "fps": 30, "frames": 1, "canvas": [600, 200],
                                  "pivot": [0.0, 0.0], "initial": {"ui_recommend_base": {
                                      "cell": "dot/dot", "x": 300, "y": 100, "scaleX": 75, "scaleY": 24,
                                      "opacity": 60}}}]})
    return packs


# --- the rules' pages ------------------------------------------------------------------------------
# Each page of the option menu's index: its picture (drawn from our own art) and its text. The rows
# of the index are titled by the label table ("ui_menu_option:button_all_tuto_NNN"), the pages by
# their own heading here.

WIDTH = 560
PIECES = ["ch_0001", "ch_0002", "ch_0003", "ch_0004", "ch_0005", "ch_0006"]


def art_doc(folder, name):
    with open(os.path.join(ART, folder, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def _origin(shape):
    if "poly" in shape:
        xs, ys = [pt[0] for pt in shape["poly"]], [pt[1] for pt in shape["poly"]]
        return (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    if "circle" in shape:
        return shape["circle"][0], shape["circle"][1]
    if "rect" in shape:
        return shape["rect"][0] + shape["rect"][2] / 2, shape["rect"][1] + shape["rect"][3] / 2
    return shape["at"][0], shape["at"][1]


def borrow(folder, name, region, at, scale):
    """The shapes of one of our pictures whose centre lies in region (x, y, w, h), moved so that the
    region's top left is at `at` and scaled; a background colour becomes a rectangle behind them."""
    doc = art_doc(folder, name)
    x0, y0, w, h = region
    out = []
    background = doc.get("background")
    if isinstance(background, list) and len(background) == 4 and background[3] > 0:
        out.append({"rect": [at[0], at[1], w * scale, h * scale], "fill": background})
    for shape in doc.get("shapes", []):
        cx, cy = _origin(shape)
        if not (x0 <= cx < x0 + w and y0 <= cy < y0 + h):
            continue
        s = copy.deepcopy(shape)
        move = lambda x, y: [round(at[0] + (x - x0) * scale, 1), round(at[1] + (y - y0) * scale, 1)]
        if "poly" in s:
            s["poly"] = [move(*pt) for pt in s["poly"]]
        elif "circle" in s:
            s["circle"] = move(*s["circle"][:2]) + [round(s["circle"][2] * scale, 1)]
        elif "rect" in s:
            s["rect"] = move(*s["rect"][:2]) + [round(s["rect"][2] * scale, 1), round(s["rect"][3] * scale, 1)]
            if "radius" in s:
                s["radius"] = round(s["radius"] * scale, 1)
        else:
            s["at"] = move(*s["at"])
            s["size"] = max(10, round(s["size"] * scale))
        if "lineWidth" in s:
            s["lineWidth"] = max(1, round(s["lineWidth"] * scale, 1))
        out.append(s)
    return out


def piece(kind, x, y, size, lit=False):
    """One of the board's pieces (the first face of its sheet), its centre at (x, y)."""
    scale = size / 112.0
    shapes = []
    if lit:
        shapes.append({"circle": [x, y, size * 0.56], "fill": [255, 240, 120, 255]})
    return shapes + borrow("puzzle", kind, (0, 0, 112, 112), (x - size / 2, y - size / 2), scale)


def board(x, y, columns, rows, size, kinds, lit=()):
    """A hexagonal board: every other column half a piece lower; (column, row) in lit glow."""
    shapes = []
    for c in range(columns):
        for r in range(rows):
            px = x + c * size * 0.88
            py = y + r * size + (size / 2 if c % 2 else 0)
            shapes += piece(kinds[(c * 7 + r * 3 + (c // 2)) % len(kinds)], px, py, size, (c, r) in lit)
    return shapes


# The language the pictures are being drawn for: their words follow the page's text.
LANGUAGE = "en"


def word(text, x, y, size=26, color=(70, 50, 30, 255), width=None):
    """A centred word; with a width, set smaller where the language's word would not fit in it."""
    if LANGUAGE != "en":
        text = help_page_words.PICTURE_WORDS.get(text, {}).get(LANGUAGE, text)
    if width:
        # Full-width letters take about their size, others about six tenths of it.
        wide = sum(1.0 if ord(c) >= 0x2E80 else 0.6 for c in text) * size
        size = size if wide <= width else max(10, int(size * width / wide))
    return {"text": text, "at": [x, y], "size": size, "color": list(color), "align": "center"}


def box(x, y, w, h, fill, stroke=(120, 80, 40), radius=10):
    return {"rect": [x, y, w, h], "radius": radius, "fill": list(fill), "stroke": list(stroke), "lineWidth": 3}


def coin(x, y, r, fill, sign):
    return [{"circle": [x, y, r], "fill": list(fill), "stroke": [120, 80, 40], "lineWidth": 3},
            word(sign, x, y + r * 0.35, round(r), (255, 255, 255, 255))]


def ruby(x, y, r):
    """The ruby as its gift icon draws it: a gem about r from its centre at x, y."""
    scale = r / 26
    out = []
    for shape in gi.ruby():
        s = copy.deepcopy(shape)
        s["poly"] = [[round(x + (px - 32) * scale, 1), round(y + (py - 34) * scale, 1)] for px, py in s["poly"]]
        if "lineWidth" in s:
            s["lineWidth"] = max(1.5, round(s["lineWidth"] * scale, 1))
        out.append(s)
    return out


def flags(x, y, size=40):
    """Three won flags, as the map's stage buttons show them, standing on y around x."""
    scale = size / 48
    out = []
    for i in range(3):
        out += borrow("map", "ma_common", (0, 128, 48, 56), (x + (i - 1) * size * 1.1 - 24 * scale, y - 56 * scale), scale)
    return out


def row_list(x, y, labels, fill):
    shapes = []
    for i, text in enumerate(labels):
        shapes += [box(x, y + 56 * i, 400, 46, fill), word(text, x + 200, y + 56 * i + 32, 24)]
    return shapes


# The pictures, each in a band of PICTURE height below the heading.
PICTURE = 320


def pic_board():
    return board(120, 40, 6, 3, 74, PIECES[:4], lit={(1, 1), (2, 1), (2, 2)}) + [
        {"circle": [226, 175, 20], "stroke": [230, 60, 60], "lineWidth": 5}]


def pic_map():
    shapes = [{"rect": [60, 150, 440, 20], "radius": 10, "fill": [220, 190, 140, 255]}]
    for i in range(5):
        shapes += borrow("map", "ma_common", (0, 0, 128, 112), (50 + 95 * i, 110), 0.75)
        shapes.append(word(str(i + 1), 98 + 95 * i, 164, 28, (255, 255, 255, 255)))
    return shapes + flags(145, 80, 36) + [word("▼", 383, 100, 36, (230, 60, 60, 255))]


def pic_rewards():
    return [box(190, 60, 180, 130, (250, 200, 210)), {"rect": [270, 60, 20, 130], "fill": [230, 80, 100, 255]},
            {"rect": [190, 110, 180, 20], "fill": [230, 80, 100, 255]}] + coin(110, 250, 36, (240, 190, 40), "C") \
        + ruby(280, 250, 36) + coin(450, 250, 36, (90, 180, 90), "♣")


def pic_skills():
    shapes = []
    for i, kind in enumerate(PIECES[:3]):
        shapes += piece(kind, 140 + 140 * i, 120, 100)
        shapes += [box(90 + 140 * i, 190, 100, 20, (230, 230, 230), radius=8),
                   {"rect": [92 + 140 * i, 192, [96, 60, 30][i], 16], "radius": 7, "fill": [250, 170, 40, 255]}]
    return shapes + [word("FULL", 140, 250, 24, (230, 90, 30, 255))]


def pic_items():
    shapes = []
    for i, (sign, fill) in enumerate((("♪", (250, 220, 120)), ("×", (200, 230, 250)), ("◎", (230, 200, 250)))):
        shapes += [box(90 + 140 * i, 60, 110, 110, fill), word(sign, 145 + 140 * i, 135, 60, (90, 60, 30, 255))]
    return shapes + board(190, 220, 3, 1, 70, PIECES[:3], lit={(1, 0)})


def pic_missions():
    return flags(280, 120, 60) + [box(80, 140, 400, 60, (250, 245, 220)), word("Score 10,000", 280, 180, 28)] + \
        piece(PIECES[1], 130, 260, 70) + [word("× 20", 220, 272, 32)] + piece(PIECES[2], 330, 260, 70) + \
        [word("× 15", 420, 272, 32)]


def pic_daily():
    return row_list(80, 50, ["Clear 3 stages", "Use a skill", "Open the gift box", "Draw once"], (230, 245, 230)) + \
        [word("✓", 460, 86, 34, (60, 150, 60, 255)), word("✓", 460, 142, 34, (60, 150, 60, 255))]


def half_disc(cx, cy, r, steps=32):
    """The lower half of a disc (y grows downwards), as a polygon."""
    import math
    return [[round(cx + r * math.cos(math.pi * i / steps), 2), round(cy + r * math.sin(math.pi * i / steps), 2)]
            for i in range(steps + 1)]


def pic_gacha():
    # A capsule: a coloured top, a white bottom half-disc inside one outline, and its clasp.
    outline = [120, 60, 60]
    return [{"circle": [280, 150, 110], "fill": [250, 120, 140, 255]},
            {"poly": half_disc(280, 150, 110), "fill": [250, 250, 250, 255]},
            {"rect": [170, 148, 220, 4], "fill": outline + [255]},
            {"circle": [280, 150, 110], "stroke": outline, "lineWidth": 4},
            {"circle": [280, 150, 26], "fill": [255, 255, 255, 255], "stroke": outline, "lineWidth": 4}] + \
        piece(PIECES[4], 110, 250, 80) + piece(PIECES[5], 450, 250, 80)


def pic_team():
    return borrow("collection", "ro_0001", (0, 0, 256, 160), (90, 30), 1.5) + piece(PIECES[0], 160, 230, 70) + \
        piece(PIECES[2], 280, 230, 70) + piece(PIECES[4], 400, 230, 70)


def pic_garden():
    shapes = [{"rect": [60, 200, 440, 80], "radius": 12, "fill": [150, 110, 70, 255]}]
    for i in range(4):
        x = 120 + 110 * i
        shapes += [{"rect": [x - 4, 120, 8, 90], "fill": [80, 160, 70, 255]},
                   {"circle": [x, 110, 30], "fill": [[250, 130, 160], [250, 220, 80], [150, 200, 250],
                                                     [250, 160, 80]][i] + [255]}]
    return shapes


def pic_backgrounds():
    return borrow("collection", "ro_0002", (0, 0, 256, 160), (30, 60), 0.95) + \
        borrow("collection", "ro_0003", (0, 0, 256, 160), (290, 60), 0.95)


def pic_dinner():
    return [{"circle": [200, 160, 110], "fill": [250, 250, 250, 255], "stroke": [160, 130, 100], "lineWidth": 5},
            {"circle": [200, 160, 70], "fill": [250, 200, 120, 255]},
            {"circle": [175, 140, 18], "fill": [230, 90, 70, 255]}, {"circle": [225, 150, 16], "fill": [120, 190, 90, 255]},
            box(350, 110, 150, 90, (250, 230, 160)), word("TICKET", 425, 165, 26, (150, 90, 30, 255))] + \
        piece(PIECES[3], 425, 265, 70)


def pic_events():
    return [box(60, 40, 440, 80, (200, 110, 230)), word("EVENT", 280, 95, 44, (255, 255, 255, 255))] + \
        borrow("puzzle", "gi_99999_000", (0, 0, 256, 256), (200, 130), 0.7)


def pic_login():
    shapes = []
    for i in range(7):
        x, y = 70 + 62 * i, 120
        shapes += [box(x - 28, y - 50, 56, 100, (250, 240, 210), radius=6), word(str(i + 1), x, y - 20, 24)]
        if i < 3:
            shapes.append({"circle": [x, y + 20, 22], "stroke": [220, 60, 60], "lineWidth": 4})
    return shapes + [word("Day 4", 280, 240, 34, (220, 60, 60, 255))]


def pic_giftbox():
    return row_list(80, 40, ["100 coins", "1 ruby", "5 clovers", "A character"], (250, 235, 215)) + \
        [box(190, 270, 180, 44, (120, 200, 120)), word("Receive all", 280, 301, 24, (255, 255, 255, 255))]


def pic_shops():
    return [box(40, 40, 480, 40, (240, 235, 225), radius=18)] + coin(100, 60, 16, (240, 190, 40), "C") + \
        ruby(250, 60, 16) + coin(400, 60, 16, (90, 180, 90), "♣") + \
        coin(130, 150, 50, (240, 190, 40), "C") + ruby(280, 150, 50) + \
        coin(430, 150, 50, (90, 180, 90), "♣") + [word("Coins", 130, 240, 28), word("Rubies", 280, 240, 28),
                                                   word("Clovers", 430, 240, 28)]


def pic_friends():
    return piece(PIECES[0], 150, 140, 110) + piece(PIECES[3], 410, 140, 110) + \
        [word("♣ →", 280, 155, 48, (60, 150, 60, 255)), word("← ♣", 280, 215, 48, (60, 150, 60, 255))]


def pic_ranking():
    shapes = []
    for place, x, h in ((2, 140, 110), (1, 280, 160), (3, 420, 80)):
        shapes += [box(x - 60, 290 - h, 120, h, (250, 220, 150)), word(str(place), x, 290 - h + 50, 40)]
    return shapes + piece(PIECES[1], 280, 90, 80) + piece(PIECES[3], 140, 140, 70) + piece(PIECES[5], 420, 170, 70)


def pic_continue():
    return [box(160, 40, 240, 170, (250, 245, 225)), word("+5", 280, 140, 80, (220, 90, 40, 255)),
            word("moves", 280, 190, 30)] + board(130, 250, 5, 1, 60, PIECES[:5]) + ruby(470, 120, 36)


def pic_craft():
    return borrow("craft", "cr001_it", (0, 0, 144, 96), (140, 60), 2.0)


def pic_dojo():
    return [box(100, 50, 360, 230, (240, 225, 200)), word("LEVEL 1 → 2 → 3", 280, 120, 34)] + \
        piece(PIECES[2], 200, 210, 80) + piece(PIECES[4], 360, 210, 80)


def pic_boardgame():
    shapes = []
    for i in range(6):
        shapes.append(box(50 + 80 * i, 160, 70, 70, [(250, 220, 150), (200, 230, 250)][i % 2], radius=8))
    die = [box(420, 40, 80, 80, (255, 255, 255))]
    die += [{"circle": [460 + dx, 80 + dy, 7], "fill": [60, 40, 20, 255]}
            for dx, dy in ((-20, -20), (20, -20), (0, 0), (-20, 20), (20, 20))]
    return shapes + piece(PIECES[0], 165, 120, 70) + die


def pic_activity():
    return row_list(80, 40, ["Play 5 stages", "Clear with 3 flags", "Use 10 skills"], (230, 235, 250)) + \
        [box(80, 220, 400, 30, (230, 230, 230), radius=12), {"rect": [82, 222, 260, 26], "radius": 11,
                                                              "fill": [120, 190, 250, 255]}]


def pic_collection():
    shapes = []
    for i, kind in enumerate(PIECES):
        shapes += piece(kind, 120 + 160 * (i % 3), 90 + 130 * (i // 3), 100)
    return shapes


def pic_ticket():
    return [box(140, 40, 280, 150, (200, 240, 220)), word("CLEAR", 280, 110, 44, (40, 120, 80, 255)),
            word("TICKET", 280, 165, 36, (40, 120, 80, 255))] + flags(280, 260, 40) + \
        borrow("map", "ma_common", (0, 0, 128, 112), (60, 200), 0.8) + piece(PIECES[4], 470, 250, 70)


def pic_options():
    return [box(80, 50, 400, 40, (230, 230, 230), radius=16), {"circle": [380, 70, 22], "fill": [250, 170, 40, 255]},
            word("Music", 150, 125, 26), box(80, 160, 400, 40, (230, 230, 230), radius=16),
            {"circle": [220, 180, 22], "fill": [250, 170, 40, 255]}, word("Effects", 190, 235, 26),
            word("English  日本語  繁體中文", 280, 295, 28)]


# page number: heading, picture, text lines. Page 9 and 10 are the garden's (shown while it is on),
# 11 the dinner's first result, 23 the clear ticket's confirmation.
RULES = {
    1: ("How to play", pic_board, [
        "Tap a group of two or more touching",
        "pieces of one kind to clear them.",
        "A bigger group scores more, and",
        "every tap uses one move.",
        "Reach the stage's score and its",
        "missions before the moves run out."]),
    2: ("The map", pic_map, [
        "Stages lie along the map's road.",
        "Clear one to open the next; tap a",
        "stage to see its goal and play it.",
        "Each stage gives up to three flags."]),
    3: ("Skills", pic_skills, [
        "Your team's characters stand in",
        "the play screen's footer. Clearing",
        "their pieces fills their gauge;",
        "once it is full, tap the character",
        "to use its skill on the board."]),
    4: ("Items", pic_items, [
        "Items help where a stage is hard.",
        "In play, the Handbell, Tambourine",
        "and Xylophone in the footer work on",
        "the piece you choose: tap an item,",
        "then a piece. Before a stage, its",
        "dialog offers items to take along."]),
    5: ("Missions and flags", pic_missions, [
        "A stage's missions ask for pieces",
        "of a kind or a score. Meet them all",
        "to clear it; the score decides",
        "how many flags you earn."]),
    6: ("Daily missions", pic_daily, [
        "Daily and beginner missions give",
        "rewards for everyday play. A done",
        "mission is ticked: receive its",
        "reward from the mission list."]),
    7: ("Draws", pic_gacha, [
        "Draw characters with rubies or",
        "draw points from Draw in the map's",
        "footer. A character drawn twice",
        "grows stronger. Draw opens once",
        "stage 7 is cleared."]),
    8: ("Team and room", pic_team, [
        "Choose up to three characters for",
        "your team: their pieces and skills",
        "come into play. Place your",
        "characters in your room as well."]),
    9: ("The garden", pic_garden, [
        "Plant seeds in the garden's beds",
        "and harvest them when they bloom.",
        "Garden materials come from gifts",
        "and decorate your room."]),
    10: ("Backgrounds", pic_backgrounds, [
        "Backgrounds change your room's",
        "wall. Collect them in the list",
        "and choose one for the room."]),
    11: ("Dinner", pic_dinner, [
        "A dinner ticket opens a dinner",
        "stage. Clear it to treat your",
        "characters to a meal and earn",
        "its rewards."]),
    12: ("Events", pic_events, [
        "Events open for a while with",
        "stages, bosses and rewards of their",
        "own. Their buttons show on the map",
        "while they are held."]),
    13: ("Login bonus", pic_login, [
        "Start the game each day to stamp",
        "the sheet and receive the day's",
        "reward in your gift box."]),
    14: ("Gift box", pic_giftbox, [
        "Rewards and presents wait in the",
        "gift box. Receive them one by one",
        "or all at once; some keep only",
        "for a while."]),
    15: ("Coins, rubies, clovers", pic_shops, [
        "Coins buy items and draws; rubies",
        "buy moves and draws. Clovers come",
        "back over time and from friends.",
        "The map's header shows them all."]),
    16: ("Friends", pic_friends, [
        "Add friends with their code, send",
        "them clovers and ask them for help.",
        "Friends' scores show on each stage."]),
    17: ("Ranking", pic_ranking, [
        "Rankings compare your scores with",
        "your friends' and the world's,",
        "stage by stage and for events."]),
    18: ("Continue", pic_continue, [
        "Out of moves, you may continue",
        "with rubies for five more moves,",
        "or end the stage and try again."]),
    19: ("Crafting", pic_craft, [
        "In a craft event your team gathers",
        "three materials in craft stages and",
        "crafts them into its product,",
        "level by level, for rewards."]),
    20: ("Dojo", pic_dojo, [
        "Once the map's last stage is",
        "cleared, the dojo opens. Clear its",
        "stages enough times to rise a level",
        "and earn that level's reward."]),
    21: ("Board game", pic_boardgame, [
        "Clear a stage to roll the dice and",
        "move along the board. Squares give",
        "rewards, and a boss waits at the end."]),
    22: ("Activity", pic_activity, [
        "Activity sets you goals to reach",
        "over many stages. Each goal met",
        "fills the bar and gives a reward."]),
    23: ("Clear tickets", pic_ticket, [
        "A clear ticket clears a stage you",
        "have already cleared with three",
        "flags at once, with its rewards,",
        "without playing it again."]),
    24: ("Options", pic_options, [
        "Set the music and sound, the",
        "notifications and the language.",
        "Help and this page are here too."]),
}


def rules_page(name, heading, draw, lines, more=None):
    """A page: its heading, then a picture and its lines; `more` is a second picture and its lines
    below them."""
    return drawn_page(name, heading, [(draw, lines)] + ([more] if more else []))


def drawn_page(name, heading, sections):
    """A page: its heading, then each section's picture with its lines below it, top to bottom."""
    height = 80 + sum(PICTURE + 40 * len(text) + 40 for _, text in sections)
    shapes = page_frame(height, heading)
    top = 80
    for picture_of, text in sections:
        shapes += page_band(top, PICTURE, picture_of(), text)
        top += PICTURE + 40 * len(text) + 40
    return {"name": name, "width": WIDTH, "height": height, "shapes": shapes}


def page_frame(height, heading):
    """A page's card and its heading."""
    return [{"rect": [4, 4, WIDTH - 8, height - 8], "radius": 12, "fill": [250, 245, 230], "stroke": [120, 80, 40],
             "lineWidth": 3},
            {"text": heading, "at": [WIDTH / 2, 58], "size": 38, "color": [90, 60, 30, 255], "align": "center"}]


def page_band(top, band, drawing, lines):
    """A section of a page at `top`: its picture's box of height `band`, the picture, its lines below."""
    shapes = [{"rect": [24, top, WIDTH - 48, band], "radius": 10, "fill": [255, 255, 255],
               "stroke": [200, 180, 150], "lineWidth": 2}]
    for s in drawing:
        s = copy.deepcopy(s)
        # The pictures are drawn for a band whose top is 0: move them into theirs.
        if "poly" in s:
            s["poly"] = [[x, y + top] for x, y in s["poly"]]
        elif "circle" in s:
            s["circle"][1] += top
        elif "rect" in s:
            s["rect"][1] += top
        else:
            s["at"][1] += top
        shapes.append(s)
    for i, line in enumerate(lines):
        shapes.append({"text": line, "at": [WIDTH / 2, top + band + 48 + 40 * i], "size": 26,
                       "color": [70, 50, 30, 255], "align": "center"})
    return shapes


def rules_sheets(language="en"):
    """ui_tuto_NNN: one frame per page; page 2 comes in two pieces (the map, then its rewards). Other
    languages than English take their headings from the index's row words and their text from
    help_page_words."""
    global LANGUAGE
    LANGUAGE = language
    headings = {}
    if language != "en":
        with open(os.path.join(ROOT, "content", "labels.json"), encoding="utf-8") as f:
            table = json.load(f)
        headings = {n: table["ui_menu_option:button_all_tuto_%03d" % n][language] for n in RULES}
    result = {}
    try:
        for number, (heading, draw, lines) in RULES.items():
            if language != "en":
                heading, lines = headings[number], help_page_words.PAGES[number][language]
            name = "ui_tuto_%03d" % number
            if number == 2:
                rewards = ("Rewards", REWARDS) if language == "en" else help_page_words.REWARDS[language]
                result[name] = [rules_page(name + "-1.png", heading, draw, lines),
                                rules_page(name + "-2.png", rewards[0], pic_rewards, rewards[1])]
            else:
                result[name] = [rules_page(name + ".png", heading, draw, lines)]
    finally:
        LANGUAGE = "en"
    return result


REWARDS = ["Clearing stages, missions and the",
           "login bonus earns coins, rubies and",
           "clovers. They wait in the gift box",
           "on the map until you receive them."]


def propeller(x, y, size, kind=PIECES[1]):
    """A piece riding a propeller: two blades and their hub above it."""
    return piece(kind, x, y, size) + [
        {"rect": [x - size * 0.55, y - size * 0.72, size * 0.5, size * 0.12], "radius": 4, "fill": [120, 130, 150, 255]},
        {"rect": [x + size * 0.05, y - size * 0.72, size * 0.5, size * 0.12], "radius": 4, "fill": [120, 130, 150, 255]},
        {"circle": [x, y - size * 0.66, size * 0.1], "fill": [230, 80, 60, 255]}]


def pic_propeller():
    shapes = board(60, 60, 4, 3, 70, PIECES[2:6])
    shapes += [{"circle": [360, 150, 44], "fill": [255, 240, 120, 255]}] + propeller(360, 150, 70)
    shapes += [word("→", 430, 165, 44, (230, 90, 30, 255))]
    return shapes + borrow("puzzle", "gi_00001", (0, 0, 160, 128), (455, 110), 0.6)


def pic_boss():
    shapes = borrow("puzzle", "gi_99999_000", (0, 0, 256, 256), (190, 20), 0.7)
    shapes += [box(150, 215, 260, 24, (230, 230, 230), radius=10),
               {"rect": [152, 217, 150, 20], "radius": 9, "fill": [230, 70, 70, 255]}]
    for i, kind in enumerate(PIECES[:4]):
        shapes += piece(kind, [90, 470, 90, 470][i], [80, 80, 180, 180][i], 70, lit=i == 0)
    return shapes + [word("!", 150, 110, 44, (230, 90, 30, 255))]


def pic_dinner_table():
    return [{"circle": [380, 190, 100], "fill": [250, 250, 250, 255], "stroke": [160, 130, 100], "lineWidth": 5},
            {"circle": [380, 190, 62], "fill": [250, 200, 120, 255]}] + propeller(150, 150, 90) + \
        [word("→", 255, 165, 50, (230, 90, 30, 255))]


def pic_propeller_mission():
    return [box(110, 60, 340, 110, (250, 245, 220))] + propeller(200, 125, 70) + \
        [word("× 3", 330, 140, 48)] + borrow("puzzle", "gi_00001", (0, 0, 160, 128), (200, 190), 1.0)


def pic_boss_moves():
    shapes = board(70, 60, 4, 3, 64, PIECES[:4])
    shapes += borrow("puzzle", "gi_99999_000", (0, 0, 256, 256), (340, 60), 0.6)
    return shapes + [word("←", 315, 175, 48, (230, 90, 30, 255))]


# The block as the board draws it (its lilac square, gi_00401).
BLOCK = (200, 130, 220)


def pic_block():
    shapes = board(60, 60, 4, 3, 70, PIECES[:4])
    shapes += [box(148, 95, 70, 70, BLOCK, radius=4)]
    return shapes + [word("×", 183, 145, 44, (230, 90, 30, 255))]


def pic_block_break():
    shapes = []
    for x in (90, 160):
        shapes += piece(PIECES[0], x, 150, 64, lit=True)
    shapes += [box(205, 110, 80, 80, BLOCK, radius=4)]
    shapes += [word("→", 335, 165, 44, (230, 90, 30, 255))]
    return shapes + piece(PIECES[2], 420, 150, 64)


def pic_portrait():
    shapes = board(60, 60, 4, 3, 70, PIECES[:4])
    shapes += [box(143, 90, 80, 80, (230, 140, 40, 255), radius=6)]
    return shapes + piece(PIECES[1], 183, 130, 64)


def pic_portrait_change():
    shapes = [box(85, 105, 90, 90, (230, 140, 40, 255), radius=6)]
    shapes += piece(PIECES[0], 130, 150, 64)
    shapes += [word("→", 250, 165, 44, (230, 90, 30, 255))]
    shapes += [box(325, 105, 90, 90, (230, 140, 40, 255), radius=6)]
    return shapes + piece(PIECES[2], 370, 150, 64)


GIMMICK_PICTURES = {21: (pic_propeller, pic_propeller_mission), 401: (pic_block, pic_block_break),
                    611: (pic_portrait, pic_portrait_change), 99999: (pic_boss, pic_boss_moves)}


def gimmick_sheets(language="en"):
    """ui_tuto_gi_NNNNN: the play screen's page of each gimmick of the sample stages, and the dinner
    stages' page of the one that has one."""
    global LANGUAGE
    LANGUAGE = language
    words = help_page_words
    result = {}
    try:
        for gimmick in GIMMICKS:
            name = "ui_tuto_gi_%05d" % gimmick
            heading = words.GIMMICKS[gimmick]["name"][language]
            first, second = GIMMICK_PICTURES[gimmick]
            result[name] = [rules_page(name + ".png", heading, first, words.GIMMICKS[gimmick][language],
                                       (second, words.GIMMICKS[gimmick]["more"][language]))]
        dinner = "ui_tuto_gi_%05d_di" % DINNER_GIMMICK
        result[dinner] = [rules_page(dinner + ".png", words.GIMMICKS[DINNER_GIMMICK]["name"][language],
                                     pic_dinner_table, words.DINNER[DINNER_GIMMICK][language])]
    finally:
        LANGUAGE = "en"
    return result


# --- the event modes' and campaigns' pages ---------------------------------------------------------
# Opened from the dojo's hall, the craft map and its cheer list, the continue campaign's map button
# and the streak campaign's stage dialog. Their words, in the three languages, are help_page_words.MODES.

def gift_icon(column, row, x, y, size):
    """One 64-square icon of our gift icon sheet, its centre at (x, y)."""
    return borrow(".", "ui_gifticon", (64 * column, 64 * row, 64, 64), (x - size / 2, y - size / 2), size / 64.0)


def material(item, x, y, size, chosen=False):
    """A craft material (1-3) of our sample craft event; a chosen one wears its glow."""
    return borrow("craft", "cr001_it", (48 * (item - 1), 48 if chosen else 0, 48, 48), (x - size / 2, y - size / 2),
                  size / 48.0)


def belt(x, y, level_colour, width=90):
    """A dojo belt across (x, y): its band and its knot."""
    return [{"rect": [x - width / 2, y - 9, width, 18], "radius": 5, "fill": list(level_colour),
             "stroke": [90, 60, 30], "lineWidth": 2},
            {"circle": [x, y, 12], "fill": list(level_colour), "stroke": [90, 60, 30], "lineWidth": 2}]


def check(x, y, size=30):
    return word("✓", x, y, size, (60, 150, 60, 255))


def podium(x0, width, pieces):
    """Three steps, second first-place third, with a piece on each."""
    shapes = []
    step = width / 3
    for i, (place, h) in enumerate(((2, 90), (1, 130), (3, 60))):
        cx = x0 + step * i + step / 2
        shapes += [box(cx - step / 2 + 4, 290 - h, step - 8, h, (250, 220, 150)), word(str(place), cx, 290 - h + 44, 34)]
        shapes += piece(pieces[i], cx, 290 - h - 40, 64)
    return shapes


def pic_dojo_ladder():
    from gen_dojo_ui import BELT_COLOURS
    shapes = []
    # Levels 1, 30, 50, 70 and 99 and the belt each wears.
    for i, (level, colour) in enumerate(((1, 1), (30, 3), (50, 5), (70, 7), (99, 8))):
        x, h = 80 + 100 * i, 70 + 40 * i
        shapes += [box(x - 44, 290 - h, 88, h, (240, 225, 200), radius=6), word(str(level), x, 290 - h + 70, 30)]
        shapes += belt(x, 290 - h + 24, BELT_COLOURS[colour], 76)
    return shapes + piece(PIECES[3], 480, 30, 48) + [word("↗", 200, 90, 60, (230, 90, 30, 255))]


def pic_dojo_clears():
    from gen_dojo_ui import BELT_COLOURS
    shapes = [box(40, 30, 480, 260, (240, 225, 200))] + belt(150, 80, BELT_COLOURS[1], 120)
    shapes += [word("4 → 5", 150, 160, 48)]
    for i in range(5):
        x = 90 + 60 * i
        shapes.append({"circle": [x, 235, 24], "fill": [255, 250, 235, 255], "stroke": [150, 110, 70], "lineWidth": 3})
        if i < 3:
            shapes.append(check(x, 246, 32))
    return shapes + [word("→", 400, 245, 44, (230, 90, 30, 255))] + gift_icon(0, 1, 460, 230, 80) + \
        piece(PIECES[3], 420, 110, 90)


def pic_dojo_season():
    cert = [box(330, 40, 190, 240, (255, 250, 230), stroke=(170, 120, 40)),
            {"rect": [346, 56, 158, 208], "radius": 6, "stroke": [200, 160, 70], "lineWidth": 3},
            word("99", 425, 140, 50, (120, 60, 20, 255)),
            {"circle": [470, 230, 22], "fill": [210, 60, 50, 255], "stroke": [120, 20, 20], "lineWidth": 3}]
    from gen_dojo_ui import BELT_COLOURS
    return podium(40, 270, [PIECES[1], PIECES[4], PIECES[0]]) + cert + belt(425, 180, BELT_COLOURS[8], 110)


def pic_craft_team():
    shapes = []
    for i, kind in enumerate(PIECES[:3]):
        shapes += piece(kind, 170 + 110 * i, 80, 80)
    shapes.append({"rect": [90, 130, 380, 6], "radius": 3, "fill": [200, 180, 150, 255]})
    for item in (1, 2, 3):
        shapes += material(item, 100 + 180 * (item - 1), 225, 100 if item == 2 else 80, chosen=item == 2)
    return shapes + [word("▼", 280, 168, 30, (230, 60, 60, 255))]


def pic_craft_counts():
    shapes = []
    for i, (owned, needed) in enumerate(((12, 5), (3, 5), (8, 4))):
        y = 60 + 80 * i
        shapes += [box(60, y - 32, 300, 64, (245, 240, 250))] + material(i + 1, 100, y, 56)
        shapes.append(word("%d / %d" % (owned, needed), 240, y + 12, 32,
                           (70, 50, 30, 255) if owned >= needed else (220, 60, 60, 255)))
    return shapes + material(1, 460, 70, 60) + [word("↓", 460, 168, 56, (90, 120, 200, 255))] + \
        material(2, 460, 230, 60)


def pic_craft_levels():
    shapes = []
    for item in (1, 2, 3):
        shapes += material(item, 90 + 70 * (item - 1), 60, 56)
    # The product's sheet: its five levels on the top row, their glows below.
    shapes += [word("→", 320, 75, 44, (230, 90, 30, 255))] + \
        borrow("craft", "cr001_cr", (96 * 2, 96, 96, 96), (370, 4), 1.1) + \
        borrow("craft", "cr001_cr", (96 * 2, 0, 96, 96), (370, 4), 1.1)
    return shapes + borrow("craft", "cr001_cr", (0, 0, 480, 96), (40, 170), 1.0)


def pic_craft_ranking():
    shapes = podium(30, 300, [PIECES[2], PIECES[0], PIECES[5]])
    shapes += material(2, 180, 40, 50)
    photo = [box(350, 70, 170, 140, (255, 255, 255), stroke=(120, 80, 40)),
             {"rect": [362, 82, 146, 100], "radius": 4, "fill": [200, 230, 250, 255]}]
    for i, kind in enumerate(PIECES[:3]):
        photo += piece(kind, 390 + 45 * i, 140, 44)
    camera = [{"rect": [395, 228, 80, 50], "radius": 8, "fill": [90, 90, 100, 255]},
              {"rect": [410, 220, 24, 12], "radius": 3, "fill": [90, 90, 100, 255]},
              {"circle": [435, 253, 17], "fill": [200, 230, 250, 255], "stroke": [60, 60, 70], "lineWidth": 3}]
    return shapes + photo + camera


def pic_cheer_row():
    shapes = [box(40, 90, 480, 130, (250, 245, 235))] + piece(PIECES[4], 110, 155, 90)
    shapes += [{"rect": [170, 125, 170, 22], "radius": 8, "fill": [220, 210, 200, 255]},
               {"rect": [170, 165, 120, 18], "radius": 8, "fill": [235, 225, 215, 255]},
               box(360, 125, 140, 60, (250, 150, 180)), word("Cheer", 430, 166, 26, (255, 255, 255, 255))]
    for x, y, colour in ((380, 60, (250, 130, 160)), (440, 45, (250, 220, 80)), (500, 70, (150, 200, 250)),
                         (350, 240, (250, 220, 80)), (470, 250, (250, 130, 160))):
        shapes.append({"circle": [x, y, 14], "fill": list(colour) + [255]})
    return shapes


def pic_cheer_tiers():
    shapes = []
    for i, counts in enumerate(("1-10", "11-20", "21-50", "51-80", "81-99")):
        x, r = 70 + 102 * i, 24 + 4 * i
        shapes += [{"circle": [x, 140, r], "fill": [250, 180 - 20 * i, 60, 255], "stroke": [150, 80, 20],
                    "lineWidth": 3},
                   word(str(i + 1), x, 140 + r * 0.4, round(r * 1.1), (255, 255, 255, 255)),
                   word(counts, x, 230, 24)]
    for i, kind in enumerate(PIECES[:5]):
        shapes += piece(kind, 150 + 65 * i, 50, 52)
    return shapes


def pic_continue_cp():
    shapes = [box(60, 30, 440, 150, (250, 245, 225))]
    for i in range(4):
        x = 130 + 100 * i
        extra = i >= 2
        shapes += [{"circle": [x, 90, 34], "fill": [250, 200, 90, 255] if extra else [230, 230, 230, 255],
                    "stroke": [150, 100, 40], "lineWidth": 3}, word(str(i + 1), x, 104, 38)]
        if i == 0:
            shapes.append(check(x + 30, 66, 44))
    shapes += [word("2 → 4", 280, 160, 30, (220, 90, 40, 255))]
    for i, kind in enumerate(PIECES[:4]):
        shapes += piece(kind, 90 + 62 * i, 245, 56)
    return shapes + ruby(360, 245, 30) + [word("+ moves", 450, 256, 30, (220, 90, 40, 255))]


def pic_continue_cp_maps():
    shapes = [{"rect": [60, 150, 440, 20], "radius": 10, "fill": [220, 190, 140, 255]}]
    for i, (x, cell_at) in enumerate(((150, 512), (410, 0))):
        shapes += [box(x - 100, 60, 200, 190, (225, 225, 225) if i == 0 else (220, 245, 220))]
        shapes += borrow("map", "ma_common", (cell_at, 0, 128, 112), (x - 48, 110), 0.75)
        shapes.append(word(str(i + 1), x, 100, 34))
    return shapes + [word("→", 280, 170, 50, (230, 90, 30, 255)), check(470, 230, 40)]


def pic_streak():
    shapes = []
    # The week: its last three days glow.
    for d in range(7):
        shapes.append(box(52 + 66 * d, 24, 56, 40, (250, 220, 120) if d >= 4 else (235, 235, 235), radius=6))
    shapes.append({"rect": [60, 200, 440, 16], "radius": 8, "fill": [220, 190, 140, 255]})
    for i in range(4):
        shapes += borrow("map", "ma_common", (0, 0, 128, 112), (50 + 110 * i, 160), 0.7)
        shapes.append(word(str(21 + i), 95 + 110 * i, 212, 26, (255, 255, 255, 255)))
        if i < 3:
            shapes.append(check(125 + 110 * i, 170, 30))
    return shapes + [box(190, 84, 180, 64, (250, 235, 200)), word("5 → 6", 280, 130, 38, (220, 90, 40, 255))]


def pic_streak_bonus():
    shapes = board(60, 60, 4, 3, 66, PIECES[:4], lit={(1, 1)})
    shapes += gift_icon(2, 0, 60 + 66 * 0.88, 60 + 66 * 1.5, 60)
    shapes += [word("+3 moves", 410, 112, 36, (220, 90, 40, 255))]
    for i, col in enumerate((2, 3)):
        x = 360 + 90 * i
        shapes += [box(x - 38, 170, 76, 76, (230, 230, 240))] + gift_icon(col, 0, x, 208, 56)
        shapes.append(word("×", x, 230, 72, (220, 50, 50, 255)))
    return shapes


def pic_streak_keep():
    """The streak broken: back to 0 and up again clear by clear, or bought back with rubies."""
    shapes = [box(40, 80, 110, 90, (250, 235, 200)), word("7", 95, 145, 56, (220, 90, 40, 255)),
              word("→", 185, 140, 44, (230, 90, 30, 255)), box(220, 80, 110, 90, (230, 230, 230)),
              word("0", 275, 145, 56, (140, 140, 140, 255)), word("→", 370, 140, 44, (230, 90, 30, 255)),
              box(410, 80, 110, 90, (250, 235, 200)), word("7", 465, 145, 56, (220, 90, 40, 255)),
              word("↓", 275, 222, 40, (230, 90, 30, 255)), word("1 → 2 → 3", 275, 282, 30)]
    return shapes + ruby(370, 50, 28)


# --- the gogo event's page -----------------------------------------------------------------------

def pic_gogo_targets():
    shapes = [{"rect": [60, 170, 440, 20], "radius": 10, "fill": [220, 190, 140, 255]}]
    for i in range(4):
        shapes += borrow("map", "ma_common", (0, 0, 128, 112), (50 + 110 * i, 130), 0.7)
        if i in (1, 3):
            shapes += [box(60 + 110 * i, 60, 90, 44, (250, 120, 60)),
                       word("Target", 105 + 110 * i, 92, 22, (255, 255, 255, 255))]
    return shapes + [word("▼", 215, 125, 26, (230, 60, 60, 255)), word("▼", 435, 125, 26, (230, 60, 60, 255))]


def pic_gogo_series():
    shapes = []
    for i in range(7):
        x = 70 + 70 * i
        lit = i < 4
        shapes += [{"circle": [x, 110, 28], "fill": [250, 200, 90, 255] if lit else [235, 235, 235, 255],
                    "stroke": [150, 100, 40], "lineWidth": 3}, word(str(i + 1), x, 122, 30)]
    shapes += [word("×", 70 + 70 * 4, 200, 60, (220, 50, 50, 255)), box(60, 240, 180, 56, (200, 230, 250)),
               word("Members", 150, 278, 26, (40, 60, 110, 255))]
    return shapes + piece(PIECES[2], 420, 240, 80)


def pic_gogo_event():
    return [box(60, 40, 200, 110, (250, 245, 225)), word("Players", 160, 80, 26), word("1,234", 160, 130, 34),
            box(300, 40, 200, 110, (250, 235, 235)), word("Failed", 400, 80, 26),
            word("56", 400, 130, 34, (220, 60, 60, 255)),
            # The reward: a present.
            box(230, 185, 100, 90, (250, 200, 210)), {"rect": [272, 185, 16, 90], "fill": [230, 80, 100, 255]},
            {"rect": [230, 222, 100, 16], "fill": [230, 80, 100, 255]}]


# sheet -> its frames, each (frame name, the pictures of its sections in order); the words of each
# frame are help_page_words.MODES[sheet][i].
MODE_PICTURES = {
    "ui_tuto_dojo": [("ui_tuto_dojo.png", (pic_dojo_ladder, pic_dojo_clears, pic_dojo_season))],
    "ui_tuto_craft": [("ui_craft_tuto_1.png", (pic_craft_team, pic_craft_counts)),
                      ("ui_craft_tuto_2.png", (pic_craft_levels, pic_craft_ranking))],
    "ui_craft_bonus_tuto": [("ui_craft_bonus_tuto.png", (pic_cheer_row, pic_cheer_tiers))],
    "ui_tuto_continue_cp": [("ui_tuto_continue_cp.png", (pic_continue_cp, pic_continue_cp_maps))],
    "ui_tuto_clearcp": [("ui_tuto_clear_cp.png", (pic_streak, pic_streak_bonus, pic_streak_keep))],
    "ui_tuto_gogo_quroquro": [("ui_gogo_tuto_index.png", (pic_gogo_targets, pic_gogo_series, pic_gogo_event))],
}


def mode_sheets(language="en"):
    global LANGUAGE
    LANGUAGE = language
    result = {}
    try:
        for sheet, frames in MODE_PICTURES.items():
            pages = []
            for (frame, drawings), words in zip(frames, help_page_words.MODES[sheet]):
                assert len(drawings) == len(words["sections"]), frame
                pages.append(drawn_page(frame, words["heading"][language],
                                        [(draw, text[language]) for draw, text in zip(drawings, words["sections"])]))
            result[sheet] = pages
    finally:
        LANGUAGE = "en"
    return result


# --- the board game's pages ---------------------------------------------------------------------
# The seven pages of the board game's help index, each an animation of ui_menu_sugoroku showing one
# picture drawn in each language (content/art/words/, built under localized/<language>/ui/ for
# the other languages, which their search path finds first). Their words are
# help_page_words.BOARD_GAME; their headings the index buttons' words.

BOARD_PAGE = "ui_sugoroku_tuto_"


def square(x, y, size, fill, sign=None, sign_color=(90, 60, 30, 255)):
    """A square of the board, its centre at (x, y), with a sign on it."""
    shapes = [box(x - size / 2, y - size / 2, size, size, fill, radius=size * 0.18)]
    if sign:
        shapes.append(word(sign, x, y + size * 0.16, round(size * 0.42), sign_color, width=size * 0.86))
    return shapes


def die(x, y, size, pips, fill=(255, 255, 255), pip=(60, 40, 20)):
    spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
             4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
             6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}[pips]
    shapes = [box(x - size / 2, y - size / 2, size, size, fill, radius=size * 0.16)]
    return shapes + [{"circle": [x + dx * size * 0.27, y + dy * size * 0.27, size * 0.08], "fill": list(pip) + [255]}
                     for dx, dy in spots]


def chest(x, y, w):
    h = w * 0.7
    return [box(x - w / 2, y - h * 0.35, w, h * 0.75, (200, 140, 60), stroke=(110, 70, 30)),
            box(x - w / 2, y - h * 0.7, w, h * 0.4, (220, 160, 70), stroke=(110, 70, 30)),
            {"rect": [x - w * 0.08, y - h * 0.42, w * 0.16, h * 0.22], "fill": [250, 210, 80, 255]}]


def envelope(x, y, w):
    h = w * 0.66
    return [{"rect": [x - w / 2, y - h / 2, w, h], "fill": [255, 255, 255, 255], "stroke": [120, 80, 40],
             "lineWidth": 3},
            {"poly": [[x - w / 2, y - h / 2], [x, y + h * 0.1], [x + w / 2, y - h / 2]], "stroke": [120, 80, 40],
             "lineWidth": 3}]


def stop_sign(x, y, r):
    pts = []
    import math
    for k in range(8):
        a = math.pi / 8 + k * math.pi / 4
        pts.append([round(x + r * math.cos(a), 1), round(y + r * math.sin(a), 1)])
    return [{"poly": pts, "fill": [220, 60, 50, 255], "stroke": [130, 30, 20], "lineWidth": 3}]


def pic_board_rewards():
    """The event's name plate, the place of its reward characters and the medal's plate."""
    return [box(40, 10, 480, 54, (120, 85, 55), stroke=(80, 55, 35)),
            box(40, 76, 480, 200, (255, 245, 220), stroke=(200, 170, 120)),
            box(140, 290, 280, 104, (255, 245, 220), stroke=(200, 170, 120))]


def pic_board_chest():
    shapes = [{"rect": [50, 230, 460, 18], "radius": 9, "fill": [220, 190, 140, 255]}]
    for i in range(6):
        shapes += square(80 + 80 * i, 200, 56, [(250, 220, 150), (200, 230, 250)][i % 2])
    shapes += square(480, 200, 56, (250, 120, 120), "GOAL", (255, 255, 255, 255))
    shapes += piece(PIECES[0], 240, 150, 64)
    return shapes + chest(150, 90, 120) + [word("3 laps to go", 380, 70, 30, (220, 90, 40, 255)),
                                           word("Lap 2", 380, 115, 28)]


def pic_board_throw():
    shapes = die(90, 110, 100, 3)
    for i in range(5):
        shapes += square(200 + 70 * i, 210, 58, [(250, 220, 150), (200, 230, 250)][i % 2])
    shapes += piece(PIECES[1], 200, 160, 60)
    shapes.append(word("→ → →", 305, 140, 34, (230, 90, 30, 255)))
    shapes += piece(PIECES[1], 410, 160, 60)
    return shapes + [{"circle": [410, 210, 36], "stroke": [230, 60, 60], "lineWidth": 5}]


def pic_board_shop():
    shapes = die(110, 110, 90, 6) + [word("× 99", 110, 230, 40)]
    shapes += coin(250, 110, 30, (90, 180, 90), "+")
    for i, (count, x) in enumerate(((1, 340), (5, 460))):
        shapes += [box(x - 55, 50, 110, 200, (250, 245, 225))] + die(x, 110, 56, 5 if count == 5 else 1)
        shapes += [word("× %d" % count, x, 185, 32)] + ruby(x, 225, 18)
    return shapes


def pic_board_special():
    colours = [(250, 150, 150), (250, 200, 110), (250, 240, 120), (160, 220, 140), (140, 190, 250), (200, 160, 240)]
    shapes = []
    for i in range(6):
        shapes += die(80 + 80 * i, 90, 64, i + 1, fill=colours[i])
    return shapes + [box(180, 170, 200, 70, (250, 200, 90)), word("Items", 280, 215, 30, (90, 60, 30, 255))]


def pic_board_squares():
    shapes = square(100, 110, 90, (250, 200, 210)) + gift_icon(0, 1, 100, 110, 60)
    shapes += square(220, 110, 90, (160, 220, 140), "+3") + square(340, 110, 90, (140, 190, 250), "-2")
    shapes += square(460, 110, 90, (250, 230, 130), "★", (230, 150, 20, 255))
    shapes += [word("→", 220, 220, 44, (60, 150, 60, 255)), word("←", 340, 220, 44, (60, 100, 200, 255))]
    return shapes + ruby(100, 235, 26) + coin(460, 235, 26, (240, 190, 40), "★")


def pic_board_more():
    shapes = square(100, 100, 90, (250, 245, 230)) + envelope(100, 100, 56)
    shapes += square(220, 100, 90, (220, 220, 240), "?")
    shapes += square(340, 100, 90, (250, 220, 120), "BONUS", (150, 80, 20, 255))
    shapes += square(460, 100, 90, (250, 235, 225)) + stop_sign(460, 100, 34)
    shapes.append(word("STOP", 460, 107, 17, (255, 255, 255, 255), width=52))
    # A random square turns into another kind.
    shapes += square(220, 215, 60, (220, 220, 240), "?") + [word("→", 280, 230, 36, (230, 90, 30, 255))]
    return shapes + square(340, 215, 60, (160, 220, 140), "+3")


def pic_board_area():
    """The frame the event's area picture is shown in."""
    return [{"rect": [60, 200, 440, 16], "radius": 8, "fill": [220, 190, 140, 255]},
            box(100, 30, 320, 220, (255, 255, 255), stroke=(150, 110, 70)),
            box(430, 40, 96, 56, (250, 200, 90)), word("Missions", 478, 76, 20, (90, 60, 30, 255), width=88),
            {"circle": [520, 44, 12], "fill": [240, 80, 60, 255]}]


def pic_board_second():
    shapes = []
    for i, (x, fill) in enumerate(((140, (250, 220, 150)), (420, (200, 230, 250)))):
        shapes += [box(x - 100, 40, 200, 200, (240, 250, 235))]
        for k in range(8):
            cx = x - 70 + 46 * (k % 4)
            cy = 80 + 110 * (k // 4)
            shapes += square(cx, cy, 38, fill)
        shapes.append(word(str(i + 1), x, 150, 50, (120, 90, 60, 255)))
    return shapes + [word("→", 280, 160, 50, (230, 90, 30, 255)), word("GOAL", 280, 110, 22, (220, 60, 60, 255))]


def pic_board_boost():
    """The place of the event's boost characters."""
    return [box(40, 20, 480, 250, (255, 245, 220), stroke=(200, 170, 120)),
            word("▲", 480, 70, 40, (230, 90, 30, 255))]


def pic_board_team():
    shapes = []
    for i, kind in enumerate(PIECES[:3]):
        shapes += piece(kind, 160 + 120 * i, 110, 96)
    shapes += [box(120, 30, 60, 36, (250, 150, 60), radius=12), word("▲", 150, 60, 24, (255, 255, 255, 255))]
    return shapes + [box(90, 190, 380, 60, (230, 230, 230)), word("▲ ×2", 280, 230, 28, (230, 90, 30, 255))]


def pic_board_points():
    shapes = coin(110, 120, 60, (240, 190, 40), "★")
    for i, amount in enumerate((30, 10, 50)):
        y = 60 + 70 * i
        shapes += [box(210, y - 28, 290, 56, (250, 245, 225))] + coin(250, y, 18, (240, 190, 40), "★")
        shapes.append(word("+%d" % amount, 420, y + 10, 30))
    return shapes


def pic_board_ranking():
    shapes = []
    for place, x, h, laps in ((2, 140, 110, 5), (1, 280, 160, 7), (3, 420, 80, 4)):
        shapes += [box(x - 60, 290 - h, 120, h, (250, 220, 150)), word(str(place), x, 290 - h + 50, 40),
                   word("× %d" % laps, x, 290 - h + 90, 24)]
    shapes += piece(PIECES[1], 280, 90, 80) + piece(PIECES[3], 140, 140, 70) + piece(PIECES[5], 420, 170, 70)
    return shapes + [word("♣", 500, 60, 40, (60, 150, 60, 255))]


def pic_board_streak():
    shapes = [box(60, 40, 440, 80, (250, 235, 200)), word("Clears in a row", 220, 92, 28),
              word("3", 440, 97, 48, (220, 90, 40, 255))]
    for i in range(5):
        x = 120 + 80 * i
        shapes.append({"circle": [x, 200, 30], "fill": [255, 250, 235, 255], "stroke": [150, 110, 70],
                       "lineWidth": 3})
        if i < 3:
            shapes.append(check(x, 212, 36))
    return shapes + [word("5 - 3 = 2", 280, 280, 30, (220, 90, 40, 255))]


def pic_board_skip():
    shapes = square(130, 140, 120, (250, 235, 225)) + stop_sign(130, 140, 44)
    shapes.append(word("STOP", 130, 148, 22, (255, 255, 255, 255)))
    shapes += [word("→", 260, 155, 50, (230, 90, 30, 255)), box(320, 100, 180, 80, (120, 200, 120)),
               word("Skip", 410, 152, 32, (255, 255, 255, 255))]
    return shapes + ruby(410, 230, 26)


# page: its sections' (picture, band height) in order, and the game's parts in the places the
# pictures keep for them: name -> (section, x, y) in that section's band (y down from its top).
BOARD_PICTURES = {
    1: ([(pic_board_rewards, 410), (pic_board_chest, PICTURE)],
        {"ui_systemfont_title": (0, 280, 37), "set_sugoroku_tuto_ch_1": (0, 120, 170),
         "set_sugoroku_tuto_ch_2": (0, 280, 170), "set_sugoroku_tuto_ch_3": (0, 440, 170),
         "set_sugoroku_tuto_medal": (0, 280, 342)}),
    2: ([(pic_board_throw, 280), (pic_board_shop, 270), (pic_board_special, 260)], {}),
    3: ([(pic_board_squares, 280), (pic_board_more, 280)], {}),
    4: ([(pic_board_area, 270), (pic_board_second, 270)], {"ui_dummy_boss": (0, 260, 140)}),
    5: ([(pic_board_boost, 290), (pic_board_team, 270)],
        {"set_sugoroku_tuto_ch_1": (0, 280, 150), "set_sugoroku_tuto_ch_2": (0, 150, 150),
         "set_sugoroku_tuto_ch_3": (0, 410, 150)}),
    6: ([(pic_board_points, 260), (pic_board_ranking, PICTURE)], {}),
    7: ([(pic_board_streak, PICTURE), (pic_board_skip, 290)], {}),
}


def board_headings(language):
    with open(os.path.join(ROOT, "content", "labels.json"), encoding="utf-8") as f:
        table = json.load(f)
    return {n: table["ui_menu_sugoroku:button_all_tuto_%03d" % n][language] for n in BOARD_PICTURES}


def board_page(n, language="en"):
    """Page n's picture in a language, and where its game parts stand on the page's canvas (x, y
    up from the bottom, the picture centred on a canvas of its height, PAGE[0] wide). Every
    language's picture has the height of the longest text, so that one cell fits them all."""
    global LANGUAGE
    sections, places = BOARD_PICTURES[n]
    texts = help_page_words.BOARD_GAME[n]
    assert len(texts) == len(sections), n
    rows = [max(len(text[lang]) for lang in ("en", "jp", "zhtw")) for text in texts]
    height = 80 + sum(band + 40 * count + 40 for (_, band), count in zip(sections, rows))
    shapes = page_frame(height, board_headings(language)[n])
    tops = []
    top = 80
    LANGUAGE = language
    try:
        for ((draw, band), text, count) in zip(sections, texts, rows):
            tops.append(top)
            shapes += page_band(top, band, draw(), text[language])
            top += band + 40 * count + 40
    finally:
        LANGUAGE = "en"
    margin = (PAGE[0] - WIDTH) / 2
    anchors = {name: (margin + x, height - (tops[section] + y)) for name, (section, x, y) in places.items()}
    return {"width": WIDTH, "height": height, "background": [0, 0, 0, 0], "shapes": shapes}, anchors


def board_pictures(language="en"):
    return {BOARD_PAGE + str(n): board_page(n, language)[0] for n in BOARD_PICTURES}


def sheets():
    """Page sheets: name -> frames. Tall pages scroll; the craft rules come in two pieces."""
    result = mode_sheets()
    result.update(rules_sheets())
    result.update(gimmick_sheets())
    return result


def pictures(language="en"):
    """The gimmick index's buttons: each says its gimmick's name."""
    result = {}
    for gimmick in GIMMICKS:
        result["ui_tuto_gi_%05d_button" % gimmick] = {
            "width": 560, "height": 90, "background": [200, 230, 255, 255],
            "shapes": [{"text": help_page_words.GIMMICKS[gimmick]["name"][language], "at": [280, 58], "size": 34,
                        "color": [40, 60, 110, 255], "align": "center"}]}
    return result


def write_art():
    # The rules pages in the other languages go to help_sheets/<language>/, built under
    # localized/<language>/ where that language's search path finds them first.
    localized = []
    for language in ("jp", "zhtw"):
        pages = dict(rules_sheets(language), **gimmick_sheets(language), **mode_sheets(language))
        localized += [(os.path.join("help_sheets", language), {k: {"frames": v} for k, v in pages.items()}),
                      (os.path.join("help_pictures", language), pictures(language)),
                      (os.path.join("words", language), board_pictures(language))]
    for folder, entries in [("help_sheets", {k: {"frames": v} for k, v in sheets().items()}),
                            ("help_pictures", pictures()), ("words", board_pictures())] + localized:
        path = os.path.join(ART, folder)
        os.makedirs(path, exist_ok=True)
        for name, doc in entries.items():
            with open(os.path.join(path, name + ".json"), "w", encoding="utf-8") as f:
                json.dump(doc, f, indent=1)
                f.write("\n")


def main():
    merge("ui_menu_option", option_packs(), option_maps())
    merge("ui_menu_trade", trade_packs(), [])
    merge("ui_clear_cp", clear_cp_packs(), [])
    merge("ui_menu_sugoroku", sugoroku_packs(), sugoroku_maps())
    merge("ui_menu_main", main_packs(), [])
    merge("ui_area_event_renewal", boost_packs(), boost_maps())
    merge("ui_recommend", recommend_packs(), [])
    write_art()
    return 0


if __name__ == "__main__":
    sys.exit(main())
