#!/usr/bin/env python3
"""The help pages' layouts and art, added to the projects other generators wrote:

  ui_menu_option   the gimmick help ("anm_dlg_tuto_gi": "tuto_gi_index", "tuto_gi_page", its rows
                   "set_tuto_gi_index") and the fest bonus page "set_tuto_bonus"
  ui_menu_trade    the continue campaign's page ("anm_dlg_continue_cp_tuto")
  ui_clear_cp      the clear campaign's page ("anm_layout_clearcp_menu")
  ui_menu_sugoroku the board game's index "set_tuto_sugoroku" and its seven pages "set_sugoroku_tuto"
  ui_menu_main     the offerwall ("anm_dlg_gree_ads")
  ui_area_event_renewal  the event boost page "set_event_boost_tuto" (a project of its own)
  ui_recommend     the recommendation list (a project of its own)

and the pages' sprite sheets and the gimmick buttons' pictures under content/art/help_sheets/ and
content/art/help_pictures/ (built into ui/texture/). Run through generate.sh, after the others.
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_projects as gp  # noqa: E402
import gen_puzzle_projects as pz  # noqa: E402
from gen_giftbox_ui import dialog, list_area, merge, plain  # noqa: E402
from gen_projects import BUTTON_FRAMES, cell, inst, shape_map  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "content", "art")
PAGE = (580, 1000)
# The gimmicks the sample stages show help for, and the one with a dinner page.
GIMMICKS = [21, 99999]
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


def page_pack(name, anims):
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
        animations.append(page_anim(anim, initial))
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
        ("tuto_gi_index", "dlg_tuto_gi_dlg_tuto_gi_index_1", list_area(580, 720, 400)),
        ("tuto_gi_page", "dlg_tuto_gi_dlg_tuto_gi_page_1", list_area(580, 720, 400)),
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
    return [plain("ui_dummy_area", 0, 400 - 360, sizeX=580, sizeY=720), plain("scroll_area", -290, 400),
            plain("ui_dummy_systemfont", 0, -360, sizeX=420, sizeY=30), plain("ui_systemfont_date", 0, -360)]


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
    for n in range(1, 8):
        items = [plain("ui_systemfont_title", PAGE[0] / 2, PAGE[1] - 60)]
        if n == 1:
            items += [slot("set_sugoroku_tuto_ch_%d" % i, 100 + 190 * (i - 1), 700) for i in (1, 2, 3)]
            medal, state = inst("set_sugoroku_tuto_medal", "medal_slot/medal_slot", 1)
            state.update({"x": PAGE[0] / 2, "y": 400})
            items.append((medal, state))
        elif n == 4:
            items.append(plain("ui_dummy_boss", PAGE[0] / 2, 600, cell="ui_dummy_boss/ui_dummy_boss"))
        elif n == 5:
            items += [slot("set_sugoroku_tuto_ch_%d" % i, 100 + 190 * (i - 1), 700) for i in (1, 2, 3)]
        pages.append(("set_sugoroku_tuto_%d" % n, items))
    return [ch_slot_pack(), medal_pack(), page_pack("set_tuto_sugoroku", [("set_tuto_sugoroku", index)]),
            page_pack("set_sugoroku_tuto", pages)]


def sugoroku_maps():
    return [ch_map(), shape_map("ui_dummy_boss", "ui_menu_sugoroku_boss.png", 300, 200, [170, 200, 150, 255],
                                [cell("ui_dummy_boss", 300, 200)], 3, [90, 120, 70, 255])]


def boost_packs():
    items = [plain("ui_dummy_systemfont_1", PAGE[0] / 2, PAGE[1] - 80, sizeX=460, sizeY=34)]
    items += [slot("boost_2_%d" % k, 150 + 280 * (k - 1), 650) for k in (1, 2)]
    items += [slot("boost_3_%d" % k, 100 + 190 * (k - 1), 650) for k in (1, 2, 3)]
    items.append(slot("boost_next", PAGE[0] / 2, 300))
    return [gp.button_pack(), ch_slot_pack(), page_pack("set_event_boost_tuto", [("event_boost", items)])]


# --- ui_menu_main and ui_recommend ------------------------------------------------------------------

def main_packs():
    packs = []
    dialog(packs, "anm_dlg_gree_ads", [("dlg_gree_ads", "dlg_gree_ads_dlg_gree_ads_1", list_area(600, 800, 420))],
           ["button_common_close"], body=(10, 15))
    return packs


def recommend_packs():
    packs = [gp.button_pack()]
    dialog(packs, "anm_dlg_recommend", [("dlg_recommend", "dlg_recommend", list_area(600, 800, 420))],
           ["button_common_close2_1"], body=(10, 15))
    packs.append({"name": "set_recommend", "parts": [{"name": "root"}, {"name": "ui_recommend_base"}],
                  "animations": [{"name": "set_banner", "fps": 30, "frames": 1, "canvas": [600, 200],
                                  "pivot": [0.0, 0.0], "initial": {"ui_recommend_base": {
                                      "cell": "dot/dot", "x": 300, "y": 100, "scaleX": 75, "scaleY": 24,
                                      "opacity": 60}}}]})
    return packs


# --- art -------------------------------------------------------------------------------------------

def picture(name, width, height, colour, lines, body=()):
    """A page: its heading lines, then the lines of its text in a smaller size."""
    shapes = [{"rect": [4, 4, width - 8, height - 8], "radius": 12, "fill": colour, "stroke": [120, 80, 40],
               "lineWidth": 3}]
    for i, text in enumerate(lines):
        shapes.append({"text": text, "at": [width / 2, 70 + 60 * i], "size": 36, "color": [90, 60, 30, 255],
                       "align": "center"})
    top = 70 + 60 * len(lines) + 20
    for i, text in enumerate(body):
        shapes.append({"text": text, "at": [width / 2, top + 44 * i], "size": 26, "color": [70, 50, 30, 255],
                       "align": "center"})
    return {"name": name, "width": width, "height": height, "shapes": shapes}


# What the game is and how a stage is played, for the first page of the rules.
HOW_TO_PLAY = ["Tap a group of touching pieces", "of one kind to clear them.", "", "A bigger group scores more.",
               "Every tap uses one move.", "", "Reach the stage's goal", "before your moves run out.", "",
               "Skills and items help", "when a stage is hard."]
THE_MAP = ["Stages lie along the map's road.", "Clear one to open the next."]
REWARDS = ["Rewards and presents wait", "in the gift box on the map."]


def sheets():
    """Page sheets: name -> frames. Tall pages scroll; the craft rules come in two pieces."""
    result = {
        "ui_tuto_dojo": [picture("ui_tuto_dojo.png", 560, 1400, [250, 235, 210], ["DOJO", "rules", "levels"])],
        "ui_tuto_craft": [picture("ui_craft_tuto_1.png", 560, 500, [240, 225, 250], ["CRAFT", "part 1"]),
                          picture("ui_craft_tuto_2.png", 560, 500, [225, 240, 250], ["CRAFT", "part 2"])],
        "ui_craft_bonus_tuto": [picture("ui_craft_bonus_tuto.png", 560, 900, [250, 240, 200], ["CRAFT BONUS"])],
        "ui_tuto_continue_cp": [picture("ui_tuto_continue_cp.png", 560, 1000, [220, 250, 230], ["CONTINUE", "campaign"])],
        "ui_tuto_clearcp": [picture("ui_tuto_clear_cp.png", 560, 1000, [250, 220, 220], ["CLEAR", "campaign"])],
        "ui_tuto_001": [picture("ui_tuto_001.png", 560, 1200, [240, 240, 220], ["How to play"], HOW_TO_PLAY)],
        "ui_tuto_002": [picture("ui_tuto_002-1.png", 560, 500, [230, 240, 250], ["The map"], THE_MAP),
                        picture("ui_tuto_002-2.png", 560, 500, [250, 230, 240], ["Rewards"], REWARDS)],
    }
    for gimmick in GIMMICKS:
        name = "ui_tuto_gi_%05d" % gimmick
        result[name] = [picture(name + ".png", 560, 1100, [235, 245, 250], ["GIMMICK", str(gimmick)])]
    dinner = "ui_tuto_gi_%05d_di" % DINNER_GIMMICK
    result[dinner] = [picture(dinner + ".png", 560, 400, [250, 235, 215], ["DINNER", str(DINNER_GIMMICK)])]
    return result


def pictures():
    result = {}
    for gimmick in GIMMICKS:
        result["ui_tuto_gi_%05d_button" % gimmick] = {
            "width": 560, "height": 90, "background": [200, 230, 255, 255],
            "shapes": [{"text": "GIMMICK %d" % gimmick, "at": [280, 58], "size": 34, "color": [40, 60, 110, 255],
                        "align": "center"}]}
    return result


def write_art():
    for folder, entries in (("help_sheets", {k: {"frames": v} for k, v in sheets().items()}),
                            ("help_pictures", pictures())):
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
    merge("ui_area_event_renewal", boost_packs(), [ch_map()])
    merge("ui_recommend", recommend_packs(), [])
    write_art()
    return 0


if __name__ == "__main__":
    sys.exit(main())
