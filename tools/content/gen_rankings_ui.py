#!/usr/bin/env python3
"""The rankings' layouts. The item-use ranking's project ui_menu_itemrank: the ranking list with
its rules and reward buttons, the aggregating and matching panels, the reward table by place, the
received-reward list, the ranking row with its place badges and the rules page, with the list's
titles drawn in each language (content/art/words/). Added to ui_menu_fes after its generator wrote
it: the fest's ranking dialogs, a tab per term around the pages that generator made.

Run through generate.sh:
    python3 tools/content/gen_rankings_ui.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_projects as gp  # noqa: E402
from gen_giftbox_ui import (button, dialog, image, list_area, maps, merge, number, number_packs, plain,  # noqa: E402
                            usericon, usericon_pack)
from gen_help_ui import page_pack  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROJECT = "ui_menu_itemrank"
LANGUAGES = ("en", "jp", "zhtw")
# The ranking list's title cells and the dialogs whose titles they repeat.
TITLES = [("ui_itemrank_txt_title_ranking", "dlg_itemrank_ranking"),
          ("ui_itemrank_txt_title_rankcon", "dlg_itemrank_reward")]
TITLE_IMAGE = "ui_itemrank_title_words"
TITLE_W, TITLE_H = 240, 40
TITLE_INK = [90, 45, 10]
# Places the reward table can badge: the ends of its rows.
TABLE_ROWS = [(1, 1), (2, 2), (3, 3), (4, 10), (11, 50)]
REWARDS_PER_ROW = 3


def at(name, target, frames, x, y, **extra):
    part, state = gp.inst(name, target, frames)
    state.update({"x": x, "y": y})
    state.update(extra)
    return part, state


def title_words():
    """(cell, words by language): the ranking's title, and the one the dialog turns it to once the
    rewards are out, in the words of the dialogs they title (the label table)."""
    with open(os.path.join(ROOT, "content", "labels.json"), encoding="utf-8") as f:
        labels = json.load(f)
    return [(cell, labels[dialog]) for cell, dialog in TITLES]


def title_picture(language):
    """Each title on a gold plate, dark brown words narrowed to the plate where they are long."""
    shapes = []
    for k, (_cell, words) in enumerate(title_words()):
        y = k * TITLE_H
        shapes += [{"rect": [2, y + 2, TITLE_W - 4, TITLE_H - 4], "radius": 12, "fill": [250, 200, 90, 255],
                    "stroke": [150, 80, 20], "lineWidth": 3},
                   {"text": words[language], "at": [TITLE_W / 2, y + 30], "size": 28, "color": TITLE_INK,
                    "outline": TITLE_INK, "outlineWidth": 0.5, "width": TITLE_W - 24}]
    return {"width": TITLE_W, "height": TITLE_H * len(TITLES), "background": [255, 255, 255, 0], "shapes": shapes}


def write_title_art():
    words = os.path.join(ROOT, "content", "art", "words")
    for language in LANGUAGES:
        gp.write_art(words if language == "en" else os.path.join(words, language), TITLE_IMAGE,
                     title_picture(language))


def title_map():
    """The titles' picture, one per language with the same cells."""
    return {"name": "ui_item_rank_txt", "image": TITLE_IMAGE + ".png", "wrap": 0, "filter": 1,
            "cells": [gp.cell(name, TITLE_W, TITLE_H, 0, k * TITLE_H) for k, (name, _d) in enumerate(TITLES)]}


def place_packs(packs):
    """The place: three badges and the bracket badge under a centred number, a dash for no place."""
    digits, initial = gp.digit_parts("ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0, 3, "center", comma=False)
    minus = [image("ui_num_28_b_minus", "dot/dot", 0, -18, scaleX=3, scaleY=0.6, hide=True),
             image("ui_num_28_w_minus", "dot/dot", 0, -18, scaleX=2.6, scaleY=0.4, hide=True)]
    for part, state in minus:
        digits.append(part)
        initial[part["name"]] = state
    packs.append({"name": "num_rank_item", "parts": [{"name": "root"}] + digits,
                  "animations": [{"name": "num_rank_item", "fps": 30, "frames": 1, "initial": initial}]})
    items = [image("ui_badge_rank_item_%d" % n, "frame/frame", 0, 0, scaleX=0.5 + 0.1 * (4 - n),
                   scaleY=0.5 + 0.1 * (4 - n), hide=True) for n in (1, 2, 3)]
    # The plate holds the place's digits whole.
    items.append(image("ui_badge_rank_item_10", "dot/dot", 0, 0, scaleX=10, scaleY=10, opacity=90))
    items.append(at("num_rank_item", "num_rank_item/num_rank_item", 1, 0, 10, scaleX=0.6, scaleY=0.6))
    packs.append({"name": "set_itemrank", "parts": [{"name": "root"}] + [p for p, _ in items],
                  "animations": [{"name": "set_itemrank", "fps": 30, "frames": 1,
                                  "initial": {p["name"]: s for p, s in items}}]})


def row_pack(packs):
    """A ranking row, drawn above its cell's corner: place, picture (a button), name, title and count."""
    items = [at("set_itemrank", "set_itemrank/set_itemrank", 1, 50, 60), usericon("set_usericon_usericon_1", 140, 60),
             button("button_dummy_prof_icon", 140, 60), plain("systemfont_name", 200, 80),
             plain("systemfont_title", 200, 40), number("num_set_right_num_5digit_1", 5, 540, 50, 0.6)]
    parts = [{"name": "root"}, {"name": "base"}] + [p for p, _ in items]
    anims = []
    for name, tint, scale in (("set_user_cnt-rank", "panel/panel", (17.5, 3.4)),
                              ("set_user_cnt-rank_own_scroll", "frame/frame", (9.06, 1.5))):
        initial = {"base": {"cell": tint, "x": 290, "y": 60, "scaleX": scale[0], "scaleY": scale[1]}}
        initial.update({p["name"]: dict(s) for p, s in items})
        initial["button_dummy_prof_icon"].update({"scaleX": 0.3, "scaleY": 0.6})
        anims.append({"name": name, "fps": 30, "frames": 2, "initial": initial})
    packs.append({"name": "set_user_item-rank", "parts": parts, "animations": anims})


def reward_packs(packs):
    """A received reward (a character or an item with its count) and a reward of the table."""
    count = number("num_set_right_num_6digit_1", 6, 540, 50, 0.6)
    base = image("base", "panel/panel", 290, 50, scaleX=17.5, scaleY=2.8)
    quro = image("ch_0000_r", "ui_user/ui_usericon_dummy", 80, 50, scaleX=0.8, scaleY=0.8)
    item = image("ui_gifticon_coin", "ui_gifticon/ui_gifticon_coin", 80, 50, scaleX=0.8, scaleY=0.8)
    parts = [{"name": "root"}, base[0], quro[0], item[0], count[0]]
    packs.append({"name": "set_get_item", "parts": parts, "animations": [
        {"name": "set_get_quro", "fps": 30, "frames": 1,
         "initial": {"base": base[1], "ch_0000_r": quro[1], "ui_gifticon_coin": dict(item[1], hide=True),
                     "num_set_right_num_6digit_1": count[1]}},
        {"name": "set_get_item", "fps": 30, "frames": 1,
         "initial": {"base": base[1], "ch_0000_r": dict(quro[1], hide=True), "ui_gifticon_coin": item[1],
                     "num_set_right_num_6digit_1": count[1]}}]})
    icon = image("ui_gifticon_dummy", "ui_gifticon/ui_gifticon_coin", 0, 0, scaleX=0.7, scaleY=0.7)
    amount = number("num_gift_1", 4, 30, -25, 0.5)
    packs.append({"name": "set_gift_itemrank", "parts": [{"name": "root"}, icon[0], amount[0]],
                  "animations": [{"name": "set_gift_itemrank", "fps": 30, "frames": 1,
                                  "initial": {"ui_gifticon_dummy": icon[1], "num_gift_1": amount[1]}}]})
    table = []
    for row, (first, last) in enumerate(TABLE_ROWS, start=1):
        y = 320 - 110 * row
        table.append(at("set_itemrank_set_rank_%d" % first, "set_itemrank/set_itemrank", 1, -250, y))
        if last != first:
            table.append(at("set_itemrank_set_rank_%d" % last, "set_itemrank/set_itemrank", 1, -160, y))
        for n in range(1, REWARDS_PER_ROW + 1):
            # Shown once a reward fills it.
            table.append(at("layout_set_gift_itemrank_%d_%d" % (row, n), "set_gift_itemrank/set_gift_itemrank", 1,
                            -40 + 100 * n, y, hide=True))
    packs.append({"name": "dlg_itemrank_reward_all", "parts": [{"name": "root"}] + [p for p, _ in table],
                  "animations": [{"name": "reward", "fps": 30, "frames": 1,
                                  "initial": {p["name"]: s for p, s in table}}]})


def panel_pack(packs):
    notices = [("tab_ranking_aggregate", "frame/frame"), ("tab_matching", "panel/panel")]
    packs.append({"name": "dlg_itemrank_tab_ranking", "parts": [{"name": "root"}, {"name": "notice"}],
                  "animations": [{"name": n, "fps": 30, "frames": 1,
                                  "initial": {"notice": {"cell": c, "x": 0, "y": 0, "scaleX": 14, "scaleY": 4}}}
                                 for n, c in notices]})


def rules_page(packs):
    items = [image("rule_%d" % n, "panel/panel", 290, 900 - 220 * n, scaleX=16, scaleY=5) for n in range(1, 4)]
    items.append(image("rule_badges", "frame/frame", 290, 140, scaleX=6, scaleY=1.5))
    packs.append(page_pack("set_itemrank_tuto", [("set_itemrank_tuto", items)]))


def holder(packs, name, items):
    packs.append({"name": "holder_" + name, "parts": [{"name": "root"}] + [p for p, _ in items],
                  "animations": [{"name": name, "fps": 30, "frames": 1, "initial": {p["name"]: s for p, s in items}}]})


def itemrank_packs():
    packs = [gp.button_pack()]
    number_packs(packs)
    usericon_pack(packs)
    place_packs(packs)
    row_pack(packs)
    reward_packs(packs)
    panel_pack(packs)
    rules_page(packs)
    # The ranking's panels hang in its list area's holder.
    holder(packs, "itemrank_panel", [plain("panel", 0, 0)])
    ranking = list_area(580, 560, 230) + [
        image("ui_itemrank_txt_title_ranking", "ui_item_rank_txt/ui_itemrank_txt_title_ranking", 0, 300),
        at("dlg_itemrank_reward", "holder_itemrank_panel/itemrank_panel", 1, 0, -50),
        button("button_all_event_tuto_2", -200, 300), button("button_itemrank_reward", 200, 300)]
    table = [at("dlg_itemrank_reward", "holder_itemrank_table/itemrank_table", 1, 0, 0)]
    holder(packs, "itemrank_table", [plain("dlg_itemrank_reward", 0, 0)])
    dialog(packs, "anm_dlg_itemrank_ranking",
           [("dlg_itemrank_ranking", "dlg_itemrank_ranking", ranking), ("dlg_itemrank_reward", "dlg_itemrank_reward",
                                                                         table)],
           ["button_common_close2_1"], body=(10, 12))
    # The received rewards: the own place above the list.
    holder(packs, "itemrank_get_list", list_area(580, 400, 150) + [at("set_itemrank", "set_itemrank/set_itemrank", 1,
                                                                       0, 260)])
    got = [at("dlg_itemrank_reward", "holder_itemrank_get_list/itemrank_get_list", 1, 0, 0)]
    dialog(packs, "anm_dlg_itemrank_reward", [("dlg_fesreward_get", "dlg_fesreward_get", got)],
           ["button_common_close2_1"], body=(10, 11))
    return packs


def tab_dialog_layout(tabs, pages, extra):
    """Tab buttons in a row on top, the pages (all at one place) and the layout's other parts."""
    items = [button(t, -200 + 200 * i, 380) for i, t in enumerate(tabs)]
    for part, state in items:
        state.update({"scaleX": 0.5, "scaleY": 0.8})
    return items + pages + extra


def fest_menu_packs():
    """The fest's ranking by term and its reward table by term."""
    tabs = ["button_fes_tab_fes_tab_%s" % t for t in "abc"]
    own = [at("set_usericon_usericon_1", "set_usericon/usericon", 1, -220, 300),
           at("set_fes_reward_now", "holder_set_fes_cnt_reward_now/set_fes_cnt_reward_now", 1, 60, 300, scaleX=0.7,
              scaleY=0.7)]
    ranking = tab_dialog_layout(
        tabs, [at("dlg_fes_tab_ranking_%s" % t, "holder_fes_tab_page/fes_tab_page", 1, 0, -60) for t in "abc"],
        own + [button("button_fes_rankreward", 200, -400), button("button_all_event_tuto_2", -200, -400),
               image("ui_fes_medal_base", "dot/dot", -150, 300, scaleX=6, scaleY=6), plain("ui_medal_0000", -150, 300),
               image("ui_fes_medal_base_get", "dot/dot", -150, 300, scaleX=6, scaleY=6, hide=True),
               plain("ui_fes_txt_medal_n", -100, 300), plain("ui_fes_txt_medal_get", -100, 300, hide=True)])
    reward = tab_dialog_layout(
        tabs, [at("dlg_fes_tab_rankreward_%s" % t, "dlg_fes_tab_rankreward_all/tab_rankreward", 1, 0, -60)
               for t in "abc"], own)
    packs = []
    dialog(packs, "anm_dlg_fes_menu", [("dlg_fes_ranking", "dlg_fes_ranking", ranking),
                                       ("dlg_fes_rankreward", "dlg_fes_rankreward", reward)],
           ["button_common_close2_1", "button_fes_cnt_rank"], body=(10, 15), own_at=(0, -470))
    # The point ranking's button beside the close button.
    for anim in packs[-1]["animations"]:
        anim["initial"]["button_fes_cnt_rank"]["x"] = 220
    return packs


def main():
    merge("ui_menu_fes", fest_menu_packs(), [])
    write_title_art()
    extra = [title_map()]
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "abp", PROJECT + ".json")
    if os.path.exists(path):
        os.remove(path)
    merge(PROJECT, itemrank_packs(), maps(PROJECT) + extra)
    return 0


if __name__ == "__main__":
    sys.exit(main())
