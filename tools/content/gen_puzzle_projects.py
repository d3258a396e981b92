#!/usr/bin/env python3
"""Writes the puzzle pieces' animation-project descriptions (content/abp/ch, content/abp/gi)
and the drawings of their images (content/art/puzzle): characters, super pieces, coins, the
floor tile, the goal and the boss.

The descriptions are checked in; run this after changing it:
    python3 tools/content/gen_puzzle_projects.py
Every animation, part and cell the pieces ask for is laid out here, so the content check can
find it. Character textures share one layout, so that the cell map "ch_dummy" can take any
character's texture.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_projects as gp  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ABP = os.path.join(ROOT, "content", "abp")
ART = os.path.join(ROOT, "content", "art", "puzzle")

# The area event whose map page and play background the content ships.
SAMPLE_EVENT = "ev001"

# The sample's characters (MastQuro) and their colours; 0 is the fallback character.
CHARACTERS = {0: [200, 200, 200], 1: [250, 170, 190], 2: [250, 220, 90], 3: [120, 180, 250],
              4: [130, 210, 120], 5: [180, 140, 230], 6: [250, 160, 80]}

# The character texture's layout (256 x 256): the cells of the map "ch_dummy".
CH = 112
CHAR_CELLS = [
    ("ch_0000_r", 0, 0), ("ch_0000_l", 128, 0), ("ch_0000_r_glow", 0, 128), ("ch_0000_l_glow", 128, 128),
    ("ch_0000_button", 0, 0),
    ("ch_0000_ungained", 0, 0),
    # The character riding a rainbow piece: small, so that the rings around it show.
    ("ch_item_rainbow_0000", 0, 256), ("ch_item_rainbow_0000_r", 0, 256), ("ch_item_rainbow_0000_l", 128, 256),
]
COMMON_CELLS = [
    ("ch_item_circle", 0, 0), ("ch_item_line", 128, 0), ("ch_item_line_turn", 0, 128),
    ("ch_item_rainbow_r", 128, 128), ("ch_item_rainbow_l", 128, 128), ("ch_item_common_glow", 0, 256),
]
GOAL_SEATS = 5


def cell(name, x, y, w, h):
    return {"name": name, "x": x, "y": y, "w": w, "h": h}


def image_map(name, image, cells):
    return {"name": name, "image": image, "wrap": 0, "filter": 1, "cells": cells}


def shape_map(name, image, w, h, color, cells):
    return {"name": name, "image": image, "wrap": 0, "filter": 1,
            "shape": {"width": w, "height": h, "color": color}, "cells": cells}


def char_map(image="ch_dummy.png"):
    return image_map("ch_dummy", image, [cell(n, x, y, CH, CH) for n, x, y in CHAR_CELLS])


def common_map():
    return image_map("ch_common", "ch_common.png", [cell(n, x, y, CH, CH) for n, x, y in COMMON_CELLS])


def shadow_map(project):
    return shape_map("ch_shadow", project + "_shadow.png", 64, 16, [0, 0, 0, 70], [cell("ch_shadow", 0, 0, 64, 16)])


def anim(name, frames, initial, keys=None, role=None, labels=None):
    # The last key frame is the animation's last frame.
    for attrs in (keys or {}).values():
        for points in attrs.values():
            frames = max(frames, max(p[0] for p in points) + 1)
    a = {"name": name, "fps": 30, "frames": frames, "initial": initial}
    if keys:
        a["keys"] = keys
    if role:
        a["role"] = role
    if labels:
        a["labels"] = labels
    return a


def write_project(folder, name, maps, packs):
    os.makedirs(os.path.join(ABP, folder), exist_ok=True)
    # The placeholder animation the boot path's check already asks for.
    packs = packs + [{"name": "dummy", "parts": [{"name": "root"}, {"name": "dummy"}],
                      "animations": [anim("dummy", 1, {"dummy": {"cell": maps[0]["name"] + "/" + maps[0]["cells"][0]["name"], "hide": True}})]}]
    with open(os.path.join(ABP, folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"cellMaps": maps, "packs": packs}, f, indent=1)
        f.write("\n")


# --- the character piece's parts and motions ---------------------------------------------------

# Every part a character animation may name (Quro's part tables, the notice, the shadow), drawn in
# this order: every glow before the pieces it lights, so that it shines around a face, not over it.
PIECE_PARTS = ["ch_shadow", "ch_glow_dummy_add", "ch_dummy_r_glow", "ch_glow_dummy", "ch_glow", "ch_item_common_glow",
               "ch_dummy", "ch_dummy_after", "ch_item_dummy", "item_dummy", "item_glow_dummy", "item_before_dummy",
               "ch_item_rainbow_dummy_r", "ch_item_rainbow_dummy", "ch_item_rainbow_l",
               "layout_cornermode_sample:sampl_1", "ch_tap_item_notice:ch_tap_item_1", "ch_item_circle"]
GLOW_PARTS = ["ch_glow_dummy_add", "ch_dummy_r_glow", "ch_glow_dummy", "ch_glow", "ch_item_common_glow"]


def piece_initial(glow=False, item=None, shadow=True):
    """The character part showing the right-facing cell; glow parts behind it when asked."""
    init = {}
    for p in PIECE_PARTS:
        init[p] = {"hide": True, "x": 0, "y": 0}
    init["ch_dummy"] = {"cell": "ch_dummy/ch_0000_r", "x": 0, "y": 0, "scaleX": 0.85, "scaleY": 0.85}
    init["ch_shadow"] = {"cell": "ch_shadow/ch_shadow", "x": 0, "y": -40, "hide": not shadow}
    if glow:
        for p in GLOW_PARTS:
            init[p] = {"cell": "ch_dummy/ch_0000_r_glow", "x": 0, "y": 0, "scaleX": 0.95, "scaleY": 0.95}
        init["ch_item_common_glow"]["cell"] = "ch_common/ch_item_common_glow"
    if item:
        part, c = item
        init[part] = {"cell": c, "x": 0, "y": 0, "scaleX": 0.85, "scaleY": 0.85}
    return init


def motion(kind):
    """Keys on the character part for a kind of motion, and the frame count."""
    p = "ch_dummy"
    if kind == "still":
        return 8, {}
    if kind == "wait":
        return 24, {p: {"scaleY": [[0, 0.85], [12, 0.78], [24, 0.85]], "scaleX": [[0, 0.85], [12, 0.9], [24, 0.85]]}}
    if kind == "appear":
        return 12, {p: {"scaleX": [[0, 0.1], [8, 1.0], [12, 0.85]], "scaleY": [[0, 0.1], [8, 1.0], [12, 0.85]]}}
    if kind == "pushed":
        return 10, {p: {"y": [[0, 0], [3, -8], [10, 0]]}}
    if kind == "surprised":
        return 14, {p: {"y": [[0, 0], [5, 18], [14, 0]]}}
    if kind == "turn1":
        return 6, {p: {"scaleX": [[0, 0.85], [6, 0.05]]}}
    if kind == "turn2":
        return 6, {p: {"scaleX": [[0, 0.05], [6, 0.85]]}}
    if kind == "delete":
        return 14, {p: {"scaleX": [[0, 0.85], [14, 1.4]], "scaleY": [[0, 0.85], [14, 1.4]], "opacity": [[0, 255], [14, 0]]}}
    if kind == "change":
        return 16, {p: {"rotZ": [[0, 0], [16, 360]]}}
    if kind == "jump":
        return 16, {p: {"y": [[0, 0], [8, 60], [16, 0]]}}
    if kind == "fade":
        return 12, {p: {"opacity": [[0, 255], [12, 0]]}}
    if kind == "in":
        return 10, {p: {"scaleX": [[0, 0.85], [10, 0.05]], "scaleY": [[0, 0.85], [10, 0.05]]}}
    if kind == "out":
        return 10, {p: {"scaleX": [[0, 0.05], [10, 0.85]], "scaleY": [[0, 0.05], [10, 0.85]]}}
    if kind == "guide":
        return 30, {p: {"scaleX": [[0, 0.85], [15, 0.95], [30, 0.85]], "scaleY": [[0, 0.85], [15, 0.95], [30, 0.85]]}}
    raise ValueError(kind)


def piece_anim(name, kind, glow=False, item=None, dark=False, extra=None):
    frames, keys = motion(kind)
    init = piece_initial(glow, item)
    if dark:
        init["ch_dummy"]["opacity"] = 110
    if extra:
        for part, values in extra.items():
            init[part].update(values)
    if glow and init["ch_dummy"].get("hide"):
        # Without the face the effect plays over no piece's texture: the character sheet's glow
        # would be the stand-in's "?", so the common glow shines instead.
        for p in GLOW_PARTS:
            init[p]["cell"] = "ch_common/ch_item_common_glow"
    return anim(name, frames, init, keys)


def piece_pack(name, anims):
    return {"name": name, "parts": [{"name": "root"}] + [{"name": p} for p in PIECE_PARTS], "animations": anims}


def ch_puzzle():
    a = piece_anim
    ch_anm = [a("ef_ch_stop", "still"), a("ef_ch_wait_1", "wait"), a("ef_ch_wait_2", "wait"),
              a("ef_ch_appear_1", "appear"), a("ef_ch_appear_2", "appear"), a("ef_ch_pushed_1", "pushed"),
              a("ef_ch_pushed_2", "pushed"), a("ef_ch_surprised_1", "surprised"),
              a("ef_ch_surprised_2", "surprised"), a("ef_ch_change", "change"), a("ef_ch_tap", "surprised", glow=True),
              a("ef_ch_tap_rainbow", "surprised", glow=True), a("ef_ch_turn_r_1", "turn1"),
              a("ef_ch_turn_l_1", "turn1"), a("ef_ch_turn_r_2", "turn2"), a("ef_ch_turn_l_2", "turn2"),
              a("ef_ch_dark", "still", dark=True), a("ef_ch_dark_rainbow", "still", dark=True),
              a("ef_ch_jump", "jump"), a("ef_ch_jump_fade", "fade"), a("ef_ch_stop_glow", "still", glow=True),
              a("ef_ch_fade", "fade"), a("ef_ch_fade_rainbow", "fade"), a("ef_ch_in", "in"), a("ef_ch_out", "out")]
    mainly = [a("ch_mainly_stop", "still"), a("ch_mainly_wait_r", "wait", glow=True),
              a("ch_mainly_wait_l", "wait", glow=True), a("ch_mainly_appear", "appear", glow=True),
              a("ch_mainly_pushed", "pushed"), a("ch_mainly_surprised", "surprised"),
              a("ch_mainly_turn_r_1", "turn1"), a("ch_mainly_turn_l_1", "turn1"), a("ch_mainly_turn_r_2", "turn2"),
              a("ch_mainly_turn_l_2", "turn2"), a("ch_mainly_dark", "still", dark=True)]
    propeller = mainly + [a("ch_mainly_jump", "jump")]
    del_ch = [a("ef_del_ch_01", "delete"), a("ef_del_ch_02", "delete"), a("ef_del_ch_03", "delete", glow=True),
              a("ef_del_ch_item_1", "delete"), a("ef_del_ch_item_2", "appear", glow=True),
              a("del_00501", "jump")]
    guide = [a("ch_guide_01", "guide", glow=True), a("ch_guide_02", "guide", glow=True),
             a("ch_guide_rainbow", "guide", glow=True)]
    over = [a("ef_del_over_01", "delete", extra={"ch_dummy": {"hide": True}}),
            a("ef_del_over_item_2", "appear", extra={"ch_dummy": {"hide": True}})]
    notice_init = piece_initial(item=("ch_item_circle", "ch_common/ch_item_circle"))
    notice_init["ch_item_circle"].update({"y": 70, "scaleX": 0.5, "scaleY": 0.5})
    notice_init["ch_item_rainbow_dummy"] = {"cell": "ch_dummy/ch_item_rainbow_0000_r", "x": 0, "y": 70,
                                            "scaleX": 0.4, "scaleY": 0.4, "hide": True}
    notice_init["ch_shadow"]["hide"] = True
    notice = [anim("ch_tap_item_notice", 20, notice_init,
                   {"ch_item_circle": {"y": [[0, 60], [10, 75], [20, 70]]}})]
    packs = [piece_pack("ch_anm", ch_anm), piece_pack("ch_mainly_anm", mainly),
             piece_pack("ch_mainly_propeller_anm", propeller), piece_pack("ef_del_ch", del_ch),
             piece_pack("ch_guide", guide), piece_pack("ch_anm_sub_lock", [a("anm_sub_lock", "still", dark=True)]),
             piece_pack("ef_del_over", over), piece_pack("ch_anm_mission", [a("ch_sub_change", "change")]),
             piece_pack("ch_anm_mission_pr", [a("ch_sub_change", "change")]),
             piece_pack("ch_tap_item_notice", notice),
             # The sparkle a deleted piece sends to the skill gauge: a star of its own sheet, since
             # the piece's cells would show the stand-in character.
             {"name": "ef_del_kon", "parts": [{"name": "root"}, {"name": "sparkle"}],
              "animations": [anim("ef_del_kon", 14, {"sparkle": {"cell": "ef_del_kon/sparkle", "x": 0, "y": 0,
                                                                 "scaleX": 0.4, "scaleY": 0.4}},
                                  {"sparkle": {"scaleX": [[0, 0.4], [7, 1.0], [14, 0.6]],
                                               "scaleY": [[0, 0.4], [7, 1.0], [14, 0.6]],
                                               "rotZ": [[0, 0], [14, 90]]}})]}]
    sparkle = image_map("ef_del_kon", "ef_del_kon.png", [cell("sparkle", 0, 0, 64, 64)])
    write_project("ch", "ch_puzzle", [char_map(), common_map(), shadow_map("ch_puzzle"), sparkle], packs)


def xylophone_cut_in():
    """The xylophone over the whole board: the drum swells to its beat at frame 21 (where the board
    is called), then fades, and its last frame draws nothing: the cut-in player holds its last frame
    until another cut-in replaces it, and a drum held over the centre cell reads as a piece."""
    x = piece_anim("item_b3-all", "still", glow=True, item=("item_dummy", "ch_common/ch_item_rainbow_r"),
                   extra={"ch_dummy": {"hide": True}})
    last = 35
    drawn = [p for p, v in x["initial"].items() if not v.get("hide")]
    keys = {}
    for p in drawn:
        keys[p] = {"opacity": [[0, 255], [22, 255], [last - 1, 0]], "hide": [[0, False], [last, True]]}
    keys["item_dummy"].update({"scaleX": [[0, 0.85], [21, 1.1], [last - 1, 0.9]],
                               "scaleY": [[0, 0.85], [21, 1.1], [last - 1, 0.9]]})
    x["keys"] = keys
    x["frames"] = last + 1
    return x


def ef_puzzle_item():
    a = piece_anim
    items = {"circle": "ch_item_circle", "line_1": "ch_item_line", "line_2": "ch_item_line_turn",
             "rainbow": "ch_item_rainbow_r", "crossline": "ch_item_line", "bigcircle": "ch_item_circle",
             "circleline": "ch_item_circle", "rainbowcircle": "ch_item_rainbow_r",
             "rainbowdouble": "ch_item_rainbow_r", "rainbowline_1": "ch_item_rainbow_r",
             "rainbowline_2": "ch_item_rainbow_l"}
    use = [a("ef_use_item_" + k, "delete", item=("item_dummy", "ch_common/" + c), extra={"ch_dummy": {"hide": True}})
           for k, c in items.items()]
    over_packs = [
        ("ef_use_item_over_circle", ["ef_use_item_over_circle"]),
        ("ef_use_item_over_line", ["ef_use_item_over_line_1", "ef_use_item_over_line_2"]),
        ("ef_use_item_over_rainbow", ["over_rainbow", "over_rainbowdouble"]),
        ("ef_use_item_over_crossline", ["ef_use_item_over_crossline"]),
        ("ef_use_item_over_bigcircle", ["ef_use_item_over_bigcircle"]),
        ("ef_use_item_over_circleline", ["ef_use_item_over_circleline"]),
        ("ef_use_item_over_rocketcandy", ["ef_use_item_over_rocket_%d" % i for i in range(1, 7)]),
    ]
    # The big wave's cut-in over the whole play window.
    over_packs.append(("ef_use_item_over_rainbow_2", ["over_rainbowdouble_2"]))
    packs = [piece_pack("ef_use_item", use)]
    for pack, names in over_packs:
        packs.append(piece_pack(pack, [a(n, "delete", glow=True, extra={"ch_dummy": {"hide": True}}) for n in names]))
    # An item-marked piece's delete-over effect is asked of this data set too.
    packs.append(piece_pack("ef_del_over", [a("ef_del_over_01", "delete", extra={"ch_dummy": {"hide": True}})]))
    packs.append(piece_pack("ef_used_rainbow_change", [a("ef_used_rainbow_change", "appear", glow=True,
                                                        extra={"ch_dummy": {"hide": True}})]))
    packs.append(piece_pack("ef_used_rainbow_del", [a("ef_used_rainbow_del", "delete", glow=True,
                                                     extra={"ch_dummy": {"hide": True}})]))
    made = ["crossline", "bigcircle", "circleline", "rainbowcircle", "rainbowdouble", "rainbowline_1", "rainbowline_2"]
    packs.append(piece_pack("ef_make_bigitem", [
        a("ef_make_item_" + m, "appear", item=("item_before_dummy", "ch_common/" + items[m]),
          extra={"ch_dummy": {"hide": True}}) for m in made]))
    # The rainbow drum's beat on every piece it takes: a ring that swells and fades.
    ring = {"item_b3_ring": {"cell": "ch_common/ch_item_common_glow", "x": 0, "y": 0, "scaleX": 0.4, "scaleY": 0.4}}
    packs.append({"name": "ef_item_b3", "parts": [{"name": "root"}, {"name": "item_b3_ring"}],
                  "animations": [anim("item_b3", 16, ring, {"item_b3_ring": {
                      "scaleX": [[0, 0.4], [15, 1.3]], "scaleY": [[0, 0.4], [15, 1.3]], "opacity": [[0, 255], [15, 0]]}})]})
    # The play window's puzzle items on their target: the bell, the tambourine, and the xylophone
    # over the whole board, whose board operation comes at frame 21.
    packs.append(piece_pack("ef_item_b1", [a("item_b1", "delete", glow=True, item=("item_dummy", "ch_common/ch_item_circle"),
                                             extra={"ch_dummy": {"hide": True}})]))
    packs.append(piece_pack("ef_item_b2", [a("item_b2", "jump", glow=True, extra={"ch_dummy": {"hide": True}})]))
    packs.append(piece_pack("ef_item_b3-all", [xylophone_cut_in()]))
    write_project("ch", "ef_puzzle_item", [common_map(), char_map(), shadow_map("ef_puzzle_item")], packs)


def ch_all():
    """The static character cells and the touch button every piece carries."""
    button = {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
              "animations": [anim("std", 8, {"_hit_area": {"cell": "hit/hit", "opacity": 0, "x": 0, "y": 0}},
                                  role="button",
                                  labels=[["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]])]}
    layout = {"name": "layout_button_dummy",
              "parts": [{"name": "root"},
                        {"name": "button_ch_dummy:ch_dummy_1", "type": 3, "instance": "btn/std"}],
              "animations": [anim("ch_dummy", 1, {"button_ch_dummy:ch_dummy_1": {
                  "x": 0, "y": 0, "instance": {"start": 0, "end": 7, "loop": 0, "flags": 1}}})]}
    hit = shape_map("hit", "ch_all_hit.png", 96, 96, [255, 255, 255, 255], [cell("hit", 0, 0, 96, 96)])
    write_project("ch", "ch_all", [char_map(), hit], [button, layout])


def sk_common():
    digits = image_map("sk_coinget", "sk_coinget.png", [cell("ski_coin_%d" % d, 40 * d, 0, 40, 48) for d in range(10)])
    coin = shape_map("coin", "sk_common_coin.png", 64, 64, [250, 200, 40, 255], [cell("coin", 0, 0, 64, 64)])
    num_parts = [{"name": "root"}, {"name": "ski_0009_center"}, {"name": "ski_0009_right"}]

    def num(name, two):
        init = {"ski_0009_center": {"cell": "sk_coinget/ski_coin_1", "x": -20 if two else 0, "y": 60},
                "ski_0009_right": {"cell": "sk_coinget/ski_coin_0", "x": 20, "y": 60, "hide": not two}}
        return anim(name, 20, init, {"ski_0009_center": {"y": [[0, 40], [20, 90]]},
                                     "ski_0009_right": {"y": [[0, 40], [20, 90]]}})
    packs = [
        {"name": "sk_num_coin_1", "parts": num_parts, "animations": [num("num_1digit", False), num("num_2digit", True)]},
        {"name": "sk_num_coin_2", "parts": num_parts, "animations": [num("num_1digit", False), num("num_2digit", True)]},
        {"name": "sk_eff_coin_1",
         "parts": [{"name": "root"}, {"name": "coin"},
                   {"name": "sk_num_2digit_2", "type": 3, "instance": "sk_num_coin_1/num_2digit"}],
         "animations": [anim("coin", 20, {"coin": {"cell": "coin/coin", "x": 0, "y": 0},
                                           "sk_num_2digit_2": {"x": 0, "y": 0, "instance": {"start": 0, "end": 19, "loop": 1, "flags": 1}}},
                             {"coin": {"scaleX": [[0, 1], [10, 0.1], [20, 1]]}})]},
    ]
    # The header's skill numbers: score and moves, one digit part per place, cells "p_0".."p_9".
    places = image_map("sk_num_p", "sk_coinget.png", [cell("p_%d" % d, 40 * d, 0, 40, 48) for d in range(10)])

    def header_number(pack, most):
        parts = [{"name": "root"}] + [{"name": "ski_num_%d" % i} for i in range(1, most + 1)]
        anims = []
        for n in range(1, most + 1):
            init = {"ski_num_%d" % i: {"cell": "sk_num_p/p_0", "x": 40 * (n - 1) / 2 - 40 * (i - 1), "y": 0,
                                       "hide": i > n} for i in range(1, most + 1)}
            anims.append(anim("num_%ddigit" % n, 30, init, {"ski_num_1": {"y": [[0, -20], [10, 10], [30, 0]]}}))
        return {"name": pack, "parts": parts, "animations": anims}
    packs.append(header_number("sk_num_score", 7))
    packs.append(header_number("sk_num_tekazu", 3))
    intro = shape_map("sk_intro", "sk_common_intro.png", 640, 160, [250, 230, 120, 230], [cell("band", 0, 0, 640, 160)])
    # The character using the skill crosses the band: the window hangs its art and its glow on
    # the two dummies, the glow drawn behind.
    crossing = {"x": [[0, -420], [8, -60], [28, 60], [36, 420]], "opacity": [[0, 0], [8, 255], [28, 255], [36, 0]]}
    packs.append({"name": "sk_common_intro",
                  "parts": [{"name": "root"}, {"name": "band"}, {"name": "ch_dummy_r_glow"}, {"name": "ch_dummy_r"}],
                  "animations": [anim("skill_intro", 36, {"band": {"cell": "sk_intro/band", "x": 0, "y": 0},
                                                          "ch_dummy_r_glow": {"x": -420, "y": 0, "scaleX": 1.3, "scaleY": 1.3},
                                                          "ch_dummy_r": {"x": -420, "y": 0, "scaleX": 1.2, "scaleY": 1.2}},
                                      {"band": {"scaleY": [[0, 0.1], [8, 1], [28, 1], [36, 0.1]],
                                                "opacity": [[0, 0], [8, 255], [28, 255], [36, 0]]},
                                       "ch_dummy_r_glow": crossing, "ch_dummy_r": crossing})]})
    packs.append({"name": "sk_eff_scoreup", "parts": [{"name": "root"}, {"name": "band"}],
                  "animations": [anim("eff_1", 24, {"band": {"cell": "sk_intro/band", "x": 0, "y": 0, "scaleY": 0.4}},
                                      {"band": {"opacity": [[0, 0], [12, 255], [24, 200]]}}),
                                 anim("eff_2", 12, {"band": {"cell": "sk_intro/band", "x": 0, "y": 0, "scaleY": 0.4}},
                                      {"band": {"opacity": [[0, 200], [12, 0]]}})]})
    # The fixed-number counter: one- and two-digit number players inside.
    packs.append({"name": "sk_chadd", "parts": [{"name": "root"},
                  {"name": "sk_num_chadd_count:doun_1digit_1", "type": 3, "instance": "sk_num_coin_1/num_1digit"},
                  {"name": "sk_num_chadd_count:doun_2digit_1", "type": 3, "instance": "sk_num_coin_2/num_2digit"}],
                  "animations": [anim("skill_add", 20, {
                      "sk_num_chadd_count:doun_1digit_1": {"x": 0, "y": 0, "instance": {"start": 0, "end": 19, "loop": 1, "flags": 1}},
                      "sk_num_chadd_count:doun_2digit_1": {"x": 0, "y": 0, "hide": True,
                                                           "instance": {"start": 0, "end": 19, "loop": 1, "flags": 1}}})]})
    write_project("ch", "sk_common", [digits, coin, places, intro], packs)


def sk_characters():
    """One skill project per sample character: the window's skill animation, whose user data names
    the effect to play on the target, and the piece's own skill effects."""
    for quro_id in sorted(CHARACTERS):
        if quro_id == 0:
            continue
        name = "sk_%04d" % quro_id
        color = CHARACTERS[quro_id] + [230]
        burst = shape_map(name, name + "_burst.png", 128, 128, color, [cell("burst", 0, 0, 128, 128)])
        parts = [{"name": "root"}, {"name": "burst"}]
        init = {"burst": {"cell": name + "/burst", "x": 0, "y": 0}}
        grow = {"burst": {"scaleX": [[0, 0.2], [12, 1.4], [24, 1]], "opacity": [[0, 0], [6, 255], [24, 180]]}}
        item = anim("anime_1", 30, init, grow)
        # First rectangle value 1 marks a skill record; the second is the board's step: 1 is the one
        # every skill kind acts on, so without it the skill ends having done nothing.
        item["userData"] = [{"frame": 12, "part": "burst", "rect": [1, 1, 0, 0],
                             "string": "animeName:%s_effect/effect\npos:target\nloop:1" % name}]
        effects = [anim(n, 24, init, grow) for n in ("effect", "effect_r", "effect_l", "back", "front")]
        packs = [{"name": name + "_item", "parts": parts, "animations": [item]},
                 {"name": name + "_effect", "parts": parts, "animations": effects}]
        maps = [burst]
        if quro_id in ROLLED_SKILLS:
            # The roll's ending: the cut-in's last record plays it, and it says in words how the
            # roll went, the failure too (it adds nothing a player could see otherwise).
            item["userData"].append({"frame": 24, "part": "burst", "integer": 61, "rect": [1, 0, 0, 0]})
            maps.append(shape_map("roll_plate", name + "_roll_plate.png", 32, 32, [60, 40, 30, 220],
                                  [cell("plate", 0, 0, 32, 32)]))
            packs.append(skill_ending(name))
        write_project("ch", name, maps, packs)


# The characters whose skill the roll changes (Mochi's Lucky Moves: extra moves, or none).
ROLLED_SKILLS = {1}


def skill_ending(name):
    """The two endings of a rolled skill: a dark plate over the board's middle with the roll's
    words on it (content/labels.json), rising a little and fading at the end."""
    parts = [{"name": "root"}, {"name": "plate"}, {"name": "roll_success"}, {"name": "roll_faild"}]
    plate = {"cell": "roll_plate/plate", "x": 0, "y": 0, "scaleX": 520 / 32.0, "scaleY": 120 / 32.0}
    # A box the content build fills with the word; it keeps its cell and scale, only moves and fades.
    word = {"cell": "roll_plate/plate", "x": 0, "y": 0, "scaleX": 480 / 32.0, "scaleY": 84 / 32.0}
    fade = {"opacity": [[0, 0], [6, 255], [44, 255], [54, 0]], "y": [[0, -20], [8, 0], [54, 12]]}
    anims = []
    for ending, other in (("success", "faild"), ("faild", "success")):
        init = {"plate": dict(plate), "roll_" + ending: dict(word), "roll_" + other: dict(word, hide=True)}
        anims.append(anim(ending, 55, init, {"plate": fade, "roll_" + ending: fade}))
    return {"name": name + "_finally", "parts": parts, "animations": anims}


def gi_00101(look="", picture=None):
    """The floor tile; with a look (the sample event's id, "di" for the dinner plays), the look's
    own tile, which its plays load beside the plain one: the look's picture, else the picture of
    the look's name."""
    name = "gi_00101" + ("_" + look if look else "")
    tile = image_map("gi_00101", (picture or name) + ".png", [cell("gi_00101", 0, 0, 150, 96)])
    parts = [{"name": "root"}, {"name": "tile"}]
    packs = [{"name": "gi_00101_wait", "parts": parts, "animations": [
        anim("part_0_wait", 2, {"tile": {"cell": "gi_00101/gi_00101", "x": 0, "y": 0}}),
        anim("part_0_dark", 2, {"tile": {"cell": "gi_00101/gi_00101", "x": 0, "y": 0, "opacity": 90}})]}]
    write_project("gi", name, [tile], packs)


def gi_00001(look=""):
    """The goal; with a look, the same goal under the event's name (the event has no goal of its
    own to draw, and its plays load the project of its name)."""
    goal = image_map("gi_00001", "gi_00001.png", [cell("gi_00001", 0, 0, 160, 128)])
    seats = ["ch_dummy_%d" % i for i in range(1, GOAL_SEATS + 1)]
    parts = [{"name": "root"}, {"name": "goal"}] + [{"name": s} for s in seats]

    def seat_init(count, dark=False):
        init = {"goal": {"cell": "gi_00001/gi_00001", "x": 0, "y": 0}}
        if dark:
            init["goal"]["opacity"] = 110
        for i, s in enumerate(seats):
            init[s] = {"x": -48 + 24 * i, "y": 20, "scaleX": 0.4, "scaleY": 0.4, "hide": i >= count}
        return init
    wait = [anim("wait_empty", 30, seat_init(0)), anim("dark_empty", 2, seat_init(0, True))]
    goal_anims = []
    for n in range(1, GOAL_SEATS + 1):
        wait.append(anim("wait_%d" % n, 30, seat_init(n), {"goal": {"y": [[0, 0], [15, 4], [30, 0]]}}))
        wait.append(anim("dark_%d" % n, 2, seat_init(n, True)))
        goal_anims.append(anim("goal_%d" % n, 20, seat_init(n), {"goal": {"scaleX": [[0, 1], [10, 1.2], [20, 1]]}}))
    out_parts = [{"name": "root"}, {"name": "gi_wait", "type": 3, "instance": "gi_00001_wait/wait_empty"}]
    out = [anim("goal_out", 30, {"gi_wait": {"x": 0, "y": 0, "instance": {"start": 0, "end": 29, "loop": 1, "flags": 1}}},
                {"gi_wait": {"y": [[0, 0], [30, 400]], "opacity": [[0, 255], [30, 0]]}})]
    packs = [{"name": "gi_00001_wait", "parts": parts, "animations": wait},
             {"name": "gi_00001_goal", "parts": parts, "animations": goal_anims},
             {"name": "gi_00001_goal_out", "parts": out_parts, "animations": out}]
    write_project("gi", "gi_00001" + ("_" + look if look else ""), [goal], packs)


def gi_99999():
    boss = shape_map("gi_99999_dummy", "gi_99999_dummy.png", 256, 256, [160, 120, 200, 255],
                     [cell("boss", 0, 0, 256, 256)])
    parts = [{"name": "root"}, {"name": "ch_shadow"}, {"name": "boss"}]

    def boss_anim(name, frames, keys=None, dark=False):
        init = {"ch_shadow": {"cell": "ch_shadow/ch_shadow", "x": 0, "y": -90, "scaleX": 3, "scaleY": 2},
                "boss": {"cell": "gi_99999_dummy/boss", "x": 0, "y": 0, "scaleX": 0.9, "scaleY": 0.9}}
        if dark:
            init["boss"]["opacity"] = 110
        return anim(name, frames, init, keys)
    wait = [boss_anim("boss_stop", 8), boss_anim("boss_wait", 24, {"boss": {"scaleY": [[0, 0.9], [12, 0.84], [24, 0.9]]}}),
            boss_anim("boss_glow", 20, {"boss": {"opacity": [[0, 255], [10, 180], [20, 255]]}}),
            boss_anim("boss_dark", 2, dark=True)]
    hit = [boss_anim("boss_hit", 12, {"boss": {"x": [[0, 0], [3, -10], [6, 10], [12, 0]]}}),
           boss_anim("boss_hit_loop", 12, {"boss": {"x": [[0, 0], [3, -6], [6, 6], [12, 0]]}})]
    move = [boss_anim("boss_move_1", 14, {"boss": {"y": [[0, 0], [14, 80]]}}),
            boss_anim("boss_move_2", 14, {"boss": {"y": [[0, 80], [10, -10], [14, 0]]}})]
    packs = [{"name": "gi_99999_wait", "parts": parts, "animations": wait},
             {"name": "gi_99999_hit", "parts": parts, "animations": hit},
             {"name": "gi_99999_move", "parts": parts, "animations": move}]
    write_project("gi", "gi_99999", [boss, shadow_map("gi_99999")], packs)


# --- drawings ------------------------------------------------------------------------------------

def write_art(name, picture):
    gp.write_art(ART, name, picture)


def face(cx, cy, color, facing, big):
    """A round character looking to one side."""
    dx = 12 if facing == "r" else -12
    shapes = [{"circle": [cx, cy, 50], "fill": color + [255], "stroke": [60, 40, 40], "lineWidth": 3},
              {"circle": [cx - 14 + dx, cy - 8, 7], "fill": [40, 30, 30, 255]},
              {"circle": [cx + 14 + dx, cy - 8, 7], "fill": [40, 30, 30, 255]},
              {"rect": [cx - 10 + dx, cy + 14, 20, 5], "radius": 2, "fill": [120, 40, 40, 255]}]
    if big:
        shapes.append({"circle": [cx, cy - 44, 12], "fill": [250, 230, 60, 255], "stroke": [150, 110, 0], "lineWidth": 2})
    return shapes


def rider_face(cx, cy, color, facing):
    """The character small, as it rides the rainbow piece in the rings' middle."""
    dx = 3 if facing == "r" else -3
    return [{"circle": [cx, cy, 13], "fill": color + [255], "stroke": [60, 40, 40], "lineWidth": 2},
            {"circle": [cx - 4 + dx, cy - 2, 2], "fill": [40, 30, 30, 255]},
            {"circle": [cx + 4 + dx, cy - 2, 2], "fill": [40, 30, 30, 255]}]


def unknown_face(cx, cy, color):
    """The fallback character: a piece not yet known (a mission's face before the play is dealt)."""
    return [{"circle": [cx, cy, 50], "fill": color + [255], "stroke": [60, 40, 40], "lineWidth": 3},
            {"text": "?", "at": [cx, cy + 24], "size": 68, "color": [70, 60, 60, 255],
             "outline": [255, 255, 255, 255], "outlineWidth": 2}]


def character_texture(quro_id, big):
    color = CHARACTERS[quro_id]
    shapes = []
    for (x, y, facing, glow) in ((0, 0, "r", False), (128, 0, "l", False), (0, 128, "r", True), (128, 128, "l", True)):
        cx, cy = x + 56, y + 56
        if glow:
            shapes.append({"circle": [cx, cy, 55], "fill": [255, 250, 200, 200]})
        shapes += unknown_face(cx, cy, color) if quro_id == 0 else face(cx, cy, color, facing, big)
    for (x, facing) in ((0, "r"), (128, "l")):
        shapes += rider_face(x + 56, 256 + 56, color, facing)
    return {"width": 256, "height": 384, "background": [255, 255, 255, 0], "shapes": shapes}


def drawings():
    for quro_id in CHARACTERS:
        write_art("ch_%04d" % quro_id, character_texture(quro_id, False))
        write_art("ch_%04d_b" % quro_id, character_texture(quro_id, True))
    write_art("ch_dummy", character_texture(0, False))
    common = {"width": 256, "height": 384, "background": [255, 255, 255, 0], "shapes": [
        {"circle": [56, 56, 48], "fill": [240, 80, 80, 255], "stroke": [255, 255, 255], "lineWidth": 6},
        {"circle": [56, 56, 18], "fill": [255, 255, 255, 255]},
        {"rect": [136, 44, 96, 24], "radius": 10, "fill": [60, 140, 240, 255], "stroke": [255, 255, 255], "lineWidth": 4},
        {"rect": [44, 136, 24, 96], "radius": 10, "fill": [60, 200, 120, 255], "stroke": [255, 255, 255], "lineWidth": 4},
        {"circle": [184, 184, 50], "fill": [250, 60, 60, 255]},
        {"circle": [184, 184, 40], "fill": [250, 200, 40, 255]},
        {"circle": [184, 184, 30], "fill": [80, 200, 80, 255]},
        {"circle": [184, 184, 20], "fill": [80, 120, 250, 255]},
        {"circle": [56, 312, 54], "fill": [255, 250, 180, 160]},
    ]}
    write_art("ch_common", common)
    # Four long points and four short ones around a white core.
    star = []
    for k in range(16):
        angle = math.pi * k / 8
        r = (30, 8, 16, 8)[k % 4]
        star.append([round(32 + r * math.sin(angle), 1), round(32 - r * math.cos(angle), 1)])
    write_art("ef_del_kon", {"width": 64, "height": 64, "background": [255, 255, 255, 0], "shapes": [
        {"poly": star, "fill": [255, 240, 150, 255], "stroke": [255, 200, 60], "lineWidth": 2},
        {"circle": [32, 32, 7], "fill": [255, 255, 255, 255]}]})
    digits = {"width": 400, "height": 48, "background": [255, 255, 255, 0], "shapes": [
        {"text": str(d), "at": [40 * d + 20, 40], "size": 40, "color": [250, 200, 40, 255],
         "outline": [120, 60, 0, 255], "outlineWidth": 2, "align": "center"} for d in range(10)]}
    write_art("sk_coinget", digits)
    write_art("gi_00101", {"width": 150, "height": 96, "background": [255, 255, 255, 0], "shapes": [
        {"rect": [4, 4, 142, 88], "radius": 30, "fill": [255, 245, 225, 150], "stroke": [230, 200, 160], "lineWidth": 3}]})
    write_art("gi_00001", {"width": 160, "height": 128, "background": [255, 255, 255, 0], "shapes": [
        {"rect": [10, 40, 140, 80], "radius": 20, "fill": [200, 140, 80, 255], "stroke": [120, 70, 30], "lineWidth": 4},
        {"rect": [76, 0, 6, 44], "fill": [120, 70, 30, 255]},
        {"rect": [82, 2, 40, 24], "fill": [240, 60, 60, 255]}]})
    boss = {"width": 256, "height": 256, "background": [255, 255, 255, 0], "shapes": [
        {"circle": [128, 136, 110], "fill": [120, 80, 170, 255], "stroke": [50, 20, 80], "lineWidth": 6},
        {"circle": [90, 110, 20], "fill": [255, 255, 255, 255]}, {"circle": [166, 110, 20], "fill": [255, 255, 255, 255]},
        {"circle": [94, 114, 9], "fill": [30, 10, 40, 255]}, {"circle": [162, 114, 9], "fill": [30, 10, 40, 255]},
        {"rect": [88, 170, 80, 16], "radius": 8, "fill": [250, 240, 240, 255]},
        {"rect": [60, 10, 136, 40], "radius": 10, "fill": [250, 210, 50, 255], "stroke": [150, 100, 0], "lineWidth": 3}]}
    write_art("gi_99999_000", boss)
    # The second boss of the sample data: the same face in other colours.
    second = json.loads(json.dumps(boss))
    second["shapes"][0].update(fill=[200, 70, 70, 255], stroke=[90, 20, 20])
    second["shapes"][-1].update(fill=[190, 190, 210, 255], stroke=[80, 80, 110])
    write_art("gi_99999_001", second)


def sample_maps():
    """The map rows of the sample master data."""
    masters = os.path.join(ROOT, "content", "masterData", "quroquroMasterEN.json")
    with open(masters, encoding="utf-8") as f:
        return json.load(f)["masterData"]["MastMap"]


# The dinner maps' ids start past this; their plays are named "di" and the map's number past it
# (map 100001's look is "di001"), as the play screen names them.
DINNER_MAP_BASE = 100000


def map_theme(map_id):
    return "di%03d" % (map_id - DINNER_MAP_BASE) if map_id > DINNER_MAP_BASE else "%03d" % map_id


def sample_stages():
    """The stage rows of the sample master data."""
    masters = os.path.join(ROOT, "content", "masterData", "quroquroMasterEN.json")
    with open(masters, encoding="utf-8") as f:
        return json.load(f)["masterData"]["MastStage"]


def puzzle_backgrounds():
    """The play screen's background sheet and floor tile of each map of the sample master data,
    and of the sample area event (its plays take the event's look)."""
    # An event map's plays take the event's look, not a look of their own.
    themes = [map_theme(row["mapId"]) for row in sample_maps() if row["mapType"] != 1] + [SAMPLE_EVENT]
    sheets = os.path.join(ROOT, "content", "art", "puzzle_bg")
    os.makedirs(sheets, exist_ok=True)
    for theme in themes:
        hills = [{"circle": [x, 1334 + 60, r], "fill": [150, 200, 120, 255]} for x, r in ((120, 260), (520, 330))]
        clouds = [{"circle": [x, y, r], "fill": [255, 255, 255, 200]}
                  for x, y, r in ((130, 160, 50), (190, 150, 60), (560, 240, 46), (610, 230, 56))]
        frame = {"name": "ui_puzzle_bg_%s.png" % theme, "width": 750, "height": 1334,
                 "background": {"gradient": [[0, [150, 210, 250]], [1, [235, 245, 210]]]},
                 "shapes": clouds + hills}
        with open(os.path.join(sheets, "ui_puzzle_bg_%s.json" % theme), "w", encoding="utf-8") as f:
            json.dump({"frames": [frame]}, f, indent=1)
            f.write("\n")
        write_art("gi_00101_" + theme, {"width": 150, "height": 96, "background": [255, 255, 255, 0], "shapes": [
            {"rect": [4, 4, 142, 88], "radius": 30, "fill": [250, 240, 215, 170], "stroke": [200, 170, 130],
             "lineWidth": 3}]})


def main():
    puzzle_backgrounds()
    ch_puzzle()
    ef_puzzle_item()
    ch_all()
    sk_common()
    sk_characters()
    gi_00101()
    gi_00001()
    gi_00101(SAMPLE_EVENT)
    gi_00001(SAMPLE_EVENT)
    # The dinner plays load both under "di": the sample dinner map's tile, the plain goal.
    gi_00101("di", picture="gi_00101_" + map_theme(DINNER_MAP_BASE + 1))
    gi_00001("di")
    gi_99999()
    drawings()
    return 0


if __name__ == "__main__":
    sys.exit(main())
