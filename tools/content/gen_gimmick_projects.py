#!/usr/bin/env python3
"""Writes the gimmicks' animation-project descriptions (content/abp/gi/gi_%05d.json) for every
gimmick id of the property table from 111 to 5283: plain shapes in a colour per family, every
animation finite, with the standard set of animations and what each kind asks for besides. The
counters a gimmick shows on the board (the count-down box's turns, the rocket candy's hits, the big
popcorn's hits) are white digits with a dark rim, drawn by arttool into one picture the three kinds
share, and the chocolate chip has a picture of its own (content/art/gimmick/, built into gi/).

The descriptions are checked in; run this after changing it:
    python3 tools/content/gen_gimmick_projects.py
The ids are read from the property table in game/api/GimmickInfo.cpp.
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_projects import write_art  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ABP = os.path.join(ROOT, "content", "abp", "gi")
ART = os.path.join(ROOT, "content", "art", "gimmick")
TABLE = os.path.join(ROOT, "game", "api", "GimmickInfo.cpp")

# The counters' digits: 0 .. 10 (the box counts up to 9 turns and falls from count + 1), one cell
# each, and the round plate the big popcorn's number stands on.
DIGITS_IMAGE = "gi_counter_digits"
DIGITS = range(11)
DIGIT_W, DIGIT_H = 64, 64
DIGIT_RIM = [70, 40, 20]
PLATE = len(DIGITS)


def digits_picture():
    shapes = []
    for n in DIGITS:
        x = n * DIGIT_W + DIGIT_W / 2
        # A soft dark halo, the rim, then the ink thickened by a pixel (the art font has one weight):
        # the digit reads bold on every family's colour, and stays inside its cell.
        for colour, width in (([0, 0, 0, 80], 6), (DIGIT_RIM, 4), ([255, 255, 255], 1.2)):
            shapes.append({"text": str(n), "at": [x, 51], "size": 52, "color": [255, 255, 255], "outline": colour,
                           "outlineWidth": width, "width": DIGIT_W - 14})
    shapes.append({"circle": [PLATE * DIGIT_W + DIGIT_W / 2, DIGIT_H / 2, DIGIT_H / 2 - 3], "fill": [90, 50, 30, 230],
                   "stroke": [255, 240, 200], "lineWidth": 3})
    return {"width": DIGIT_W * (len(DIGITS) + 1), "height": DIGIT_H, "background": [255, 255, 255, 0],
            "shapes": shapes}


# The chocolate chip (401): a chip of chocolate with its curled tip, sitting on a cell until a group
# is cleared beside it. A picture of its own, so that it reads on the board as a thing in the way
# and not as a missing piece.
CHIP_IMAGE = "gi_chocolate_chip"
CHIP_SIZE = 90
CHIP_FILL = [120, 66, 32]
CHIP_SHINE = [226, 182, 140]
CHIPS = (401,)


def chip_outline(cx, cy, r, tip):
    """A chip's outline: the round foot, narrowing to a tip that leans a little to the right."""
    import math
    points = []
    for k in range(0, 19):
        a = math.pi * k / 18
        points.append([cx + r * math.cos(a), cy + r * 0.8 * math.sin(a)])
    # The left flank up to the tip and the right flank back down, each a gentle curve.
    for k in range(1, 10):
        s = k / 10.0
        points.append([cx - r * (1 - s) ** 0.9 + 6 * s * s, cy - (cy - tip) * s])
    points.append([cx + 8, tip - 2])
    for k in range(9, 0, -1):
        s = k / 10.0
        points.append([cx + r * (1 - s) ** 0.9 + 6 * s * s, cy - (cy - tip) * s])
    return points


def chip_picture():
    c = CHIP_SIZE / 2
    shapes = [
        # Its shadow on the cell, then the chip in its dark rim.
        {"circle": [c, 66, 22], "fill": [60, 30, 10, 70]},
        {"poly": chip_outline(c, 54, 33, 10), "fill": CHIP_FILL, "stroke": [62, 30, 12], "lineWidth": 3},
        # The ridges of its swirl and the light on its left flank.
        {"poly": [[24, 52], [45, 44], [66, 52], [62, 56], [45, 50], [28, 56]], "fill": [92, 48, 22]},
        {"poly": [[32, 34], [45, 28], [56, 34], [53, 37], [45, 33], [35, 37]], "fill": [92, 48, 22]},
        {"poly": [[21, 62], [24, 48], [31, 38], [29, 52], [28, 65]], "fill": CHIP_SHINE},
    ]
    return {"width": CHIP_SIZE, "height": CHIP_SIZE, "background": [255, 255, 255, 0], "shapes": shapes}


def digits_map(name, cell_names):
    """A cell map over the digit picture, from (digit or PLATE, cell name) pairs."""
    return {"name": name, "image": DIGITS_IMAGE + ".png", "wrap": 0, "filter": 1,
            "cells": [{"name": c, "x": DIGIT_W * n, "y": 0, "w": DIGIT_W, "h": DIGIT_H} for n, c in cell_names]}

# Colour per family (the id's hundreds), cycled from a small palette.
PALETTE = [[230, 120, 120], [120, 200, 120], [120, 150, 230], [230, 200, 100], [200, 130, 220], [110, 210, 210],
           [240, 160, 90], [170, 170, 170]]


def table_ids():
    text = open(TABLE, encoding="utf-8").read()
    body = text[text.index("buildTable()"):text.index("static const std::map<GimmickId, GimmickProperty> table")]
    ids = set()
    for first, last in re.findall(r"\{ (\d+), (\d+) \}", body):
        ids.update(range(int(first), int(last) + 1))
    return sorted(i for i in ids if 111 <= i <= 5283)


def anim(name, frames, part="body", scale=1.0):
    return {"name": name, "fps": 30, "frames": frames,
            "initial": {part: {"cell": "shape/body", "x": 0, "y": 0, "scaleX": scale, "scaleY": scale}}}


def picture_map():
    cells = ["ch_gimmick_09_0000_r", "ch_gimmick_09_0000_l", "ch_item_rainbow_0000_r", "ch_item_rainbow_0000_l"]
    # A stand-in texture; the gimmick puts the character's texture on this map.
    return {"name": "ch_dummy", "image": "gi_ch_dummy.png", "wrap": 0, "filter": 1,
            "shape": {"width": 256, "height": 256, "color": [255, 255, 255, 255]},
            "cells": [{"name": c, "x": 0, "y": 0, "w": 112, "h": 112} for c in cells]}


CHARACTER_KINDS = {601, 611, 1201, 3201, 5152, 1492, 2001, 2301, 2401, 4001, 4002, 4501, 4503} | set(range(5190, 5194)) \
    | set(range(5230, 5234))
# The changing portraits show their character in their first picture part.
CHANGING_PORTRAIT_PARTS = {611: "ch_gimmick_09_0000_r", 2401: "ch_item_rainbow_0000_r"}
MAKERS = set(range(2201, 2205)) | set(range(2501, 2505)) | set(range(2511, 2515)) | set(range(4101, 4104)) \
    | set(range(4201, 4204)) | set(range(4301, 4304)) | set(range(4701, 4705)) | set(range(5190, 5194)) \
    | set(range(5230, 5234)) | set(range(5280, 5284))


STANDARD = {
    "wait": ["wait", "glow", "lock", "dark"],
    "appear": ["appear"],
    "del": ["del_1", "del_2", "del_all"],
    "turn": ["turn_l_1", "turn_r_1", "turn_l_2", "turn_r_2"],
    "growth": ["growth"],
    "fade": ["fade"],
    "warp": ["in", "out"],
    "act": ["act"],
    "back": ["back"],
    "return": ["return"],
    "change": ["change", "change_l", "change_r", "change_wait", "change_stop"],
}


def packs_of(gid):
    p = "gi_%05d_" % gid
    packs = {k: list(v) for k, v in STANDARD.items()}
    if 900 <= gid <= 915:
        packs["del"].append("del")
    if gid == 1201:
        packs["wait"].append("wait_match")
    if gid in (4604, 4605):
        packs["join"] = ["join"]
        packs["wait"].append("growth")
    if gid == 151:
        packs["wait"] += ["part_%s_%s" % (v, pose) for v in WALL_VARIANTS + ["center"] for pose in ("wait", "dark")]
    if 5180 <= gid <= 5182:
        packs["act"].append("jump")
    if gid == 221:
        packs["del"].append("del")
    if 3401 <= gid <= 3403:
        packs["return"].append("return_1")
        packs["change"].append("change_1")
    if 5101 <= gid <= 5105:
        packs["del"] += ["del_1_noobject", "del_2_noobject"]
    if 5111 <= gid <= 5115:
        packs["join"] = ["join_1", "join_2", "join_3"]
    if 5250 <= gid <= 5256:
        packs["union"] = ["union"]
    # Sticks and eclairs: per-part packs numbered by the part index (0 for pictures).
    indices = []
    if gid in (5211, 5221, 2101, 2111):
        indices = [0, 1, 2, 3]
    elif 5212 <= gid <= 5218 or 5222 <= gid <= 5228 or 2102 <= gid <= 2109 or 2112 <= gid <= 2119:
        indices = [0]
    for i in indices:
        packs["wait_%d" % i] = ["wait", "glow", "dark"]
        packs["appear_%d" % i] = ["appear"]
        packs["del_%d" % i] = ["del_1"]
    if gid == 5211:
        packs["pop"] = ["pop_1", "pop_2"]
    parts = [{"name": "root"}, {"name": "body"}]
    picture = CHANGING_PORTRAIT_PARTS.get(gid)
    if picture:
        parts.append({"name": picture})
    if gid == 221:
        parts += [{"name": n} for n in ("count", "ui_num_56_w_9", "ui_num_56_w_10", "gi_img_1")]
    out = []
    for pack, names in packs.items():
        out.append({"name": p + pack, "parts": list(parts),
                    "animations": [wall_anim(n, n[5:]) if n.startswith("part_") else anim(n, 20) for n in names]})
    if picture:
        # The character's picture over the frame; the gimmick puts the shown character's texture
        # on the map and picks the cell of the board's facing.
        for pack in out:
            for a in pack["animations"]:
                a["initial"][picture] = {"cell": "ch_dummy/" + picture, "x": 0, "y": 0, "scaleX": 0.6, "scaleY": 0.6}
    if gid == 221:
        box_counts(out)
    # A stick part draws from its art set (5211 or 5221) also the base names of its own id.
    if gid in (5211, 5221):
        for other in range(gid + 1, gid + 8):
            q = "gi_%05d_" % other
            for pack, names in STANDARD.items():
                out.append({"name": q + pack, "parts": list(parts), "animations": [anim(n, 20) for n in names]})
    if gid == 221:
        # The count-down: the old count drops away as the new one swells into its place. The game
        # gives both parts their digits.
        numbers = [{"name": "root"}, {"name": "ui_num_56_w_9"}, {"name": "ui_num_56_w_8"}]
        out.append({"name": p + "count", "parts": numbers,
                    "animations": [{"name": "down", "fps": 30, "frames": 20, "initial": {
                        "ui_num_56_w_9": {"x": 0, "y": 0}, "ui_num_56_w_8": {"x": 0, "y": 0, "opacity": 0}},
                        "keys": {"ui_num_56_w_9": {"y": [[0, 0], [9, -30]], "opacity": [[0, 255], [9, 0]]},
                                 "ui_num_56_w_8": {"opacity": [[0, 0], [6, 0], [12, 255]],
                                                   "scaleX": [[6, 1.5], [12, 1.0]],
                                                   "scaleY": [[6, 1.5], [12, 1.0]]}}}]})
    if gid in MAKERS:
        out.append({"name": p + "pop", "parts": [{"name": "root"}, {"name": "body"}],
                    "animations": [anim("pop_%d" % i, 42, scale=0.5) for i in range(1, 6)]})
    out.extend(side_and_cup_packs(gid))
    if gid in (1101, 2301):
        count = 15 if gid == 1101 else 10
        out.append({"name": p + "del_null", "parts": [{"name": "root"}, {"name": "body"}],
                    "animations": [anim("all_null", 40)]})
        out.append({"name": p + "cookie", "parts": [{"name": "root"}, {"name": "body"}],
                    "animations": [anim("%02d_del" % i, 12, scale=0.3) for i in range(1, count + 1)]})
        for half in ("del_base", "del_cover"):
            out.append({"name": p + half, "parts": [{"name": "root"}, {"name": "body"}],
                        "animations": [anim("del_1", 20), anim("del_2", 20)]})
    return out


def box_counts(packs):
    """The count-down box's count stands in the middle of the box: the game hangs it on "count"
    while the box waits and gives "ui_num_56_w_9" its digits in the other poses; opening, the box
    shows it on "ui_num_56_w_10" too, swelling away. The content's picture hangs on "gi_img_1"."""
    for pack in packs:
        for a in pack["animations"]:
            a["initial"].update({"count": {"x": 0, "y": 0}, "ui_num_56_w_9": {"x": 0, "y": 0},
                                 "ui_num_56_w_10": {"x": 0, "y": 0}, "gi_img_1": {"x": 0, "y": 0}})
            if pack["name"].endswith("_del"):
                a["keys"] = {"ui_num_56_w_9": {"opacity": [[0, 255], [12, 0]]},
                             "ui_num_56_w_10": {"opacity": [[0, 200], [12, 0]], "scaleX": [[0, 1.0], [12, 2.0]],
                                                "scaleY": [[0, 1.0], [12, 2.0]]}}


WALL_VARIANTS = ["l_all", "l_back", "l_side", "l_center", "r_all", "r_side", "r_back", "r_center"]
# The phase wall's art set per variant; a cap is "center" in both.
WHITE_SETS = {"l_all": "l_all", "l_back": "l_3", "l_side": "l_3c", "l_center": "l_2", "r_all": "r_all",
              "r_side": "r_3c", "r_back": "r_3", "r_center": "r_2", "center": "center"}


def wall_anim(name, variant, scale=1.0):
    """A wall segment at its edge of the upper cell: l on the lower left, r on the lower right, a cap
    on the top of the cell below (the body is a small square)."""
    x, y = {"l": (-28, -24), "r": (28, -24)}.get(variant[0], (0, -48))
    return {"name": name, "fps": 30, "frames": 20,
            "initial": {"body": {"cell": "shape/body", "x": x, "y": y, "scaleX": scale, "scaleY": scale}}}


def side_and_cup_packs(gid):
    """Walls, cups, the parfait and the neriame family."""
    p = "gi_%05d_" % gid
    parts = [{"name": "root"}, {"name": "body"}]
    out = []
    if gid in (152, 153):
        for variant in WALL_VARIANTS + ["center"]:
            art = WHITE_SETS[variant] if gid == 153 else variant
            for pose in ("wait", "dark", "down", "pop"):
                out.append({"name": p + "part_%s_%s" % (art, pose), "parts": list(parts),
                            "animations": [wall_anim("part_%s_%s" % (variant, pose), variant)]})
            # A sunk wall is drawn small.
            out.append({"name": p + "stay_%s_wait" % art, "parts": list(parts),
                        "animations": [wall_anim("stay_%s_wait" % variant, variant, 0.4)]})
    if gid in (1991, 5152, 3791):
        out.append({"name": p + "del_1", "parts": list(parts), "animations": [anim("del_1", 20)]})
        out.append({"name": p + "del_2", "parts": list(parts), "animations": [anim("del_1", 20)]})
    if gid == 3201:
        frame = ["gi_03201_del_%s_%s" % (half, pose) for half in ("base", "cover", "cover2")
                 for pose in ("hit_1", "del_1", "del_2")]
        # Each sweet slot's parts play its own "sweets%d_del" as a part player, which the parfait
        # pauses, shows and hides and dresses in the character it asks for.
        sweet_frames = 12
        sweets_pack = {"name": p + "sweets", "parts": list(parts), "animations": [
            {"name": "sweets%d_del" % i, "fps": 30, "frames": sweet_frames,
             "initial": {"body": {"cell": "ch_dummy/ch_gimmick_09_0000_r", "x": 0, "y": 0,
                                  "scaleX": 0.3, "scaleY": 0.3}}} for i in range(1, 5)]}
        sweets = []
        initial = {"body": {"cell": "shape/body", "x": 0, "y": 0, "scaleX": 1.0, "scaleY": 1.0}}
        for i in range(1, 5):
            x, y = (-40 if i % 2 else 40), (24 if i <= 2 else -24)
            for pose in ("stop", "hit", "del"):
                name = "gi_03201_sweets_sweets%d_%s_1" % (i, pose)
                sweets.append({"name": name, "type": 3, "instance": "%s/sweets%d_del" % (sweets_pack["name"], i)})
                initial[name] = {"instance": {"start": 0, "end": sweet_frames - 1, "loop": 0, "flags": 1},
                                 "x": x, "y": y, "hide": pose != "stop"}
        out.append(sweets_pack)
        out.append({"name": p + "del_null", "parts": parts + [{"name": n} for n in frame] + sweets,
                    "animations": [{"name": "all_null", "fps": 30, "frames": 40, "initial": initial}]})
    if gid == 5270:
        out.append({"name": p + "growth_1", "parts": list(parts), "animations": [anim("growth", 20)]})
    return out


def shooter_parts(gid):
    """Parts the shooting and dropping kinds read on their body player: (name, x, y)."""
    if gid in (1001, 3101):
        return [("gi_01001_eff_%d" % k, (k - 3) * 30, 20) for k in (2, 3, 4)]
    if gid == 1011:
        return [("effect", 0, 40), ("gi_01011_base", 0, 0), ("popcorn_num_base", 0, -40), ("popcorn_num_6", 0, -40)]
    if 2701 <= gid <= 2706:
        stars = [("gi_2701_star_%s" % c, (i - 2) * 20, 30) for i, c in enumerate(("b", "pi", "pu", "y"))]
        return [("gi_num_w_5", 0, 0), ("gi_num_w_4", 0, 0)] + stars
    return []


def dress_shooters(gid, maps, packs):
    """The popcorn kinds, fortune cookie, rocket candies, sweets balloons and big scone: their
    own packs, parts and number cells."""
    p = "gi_%05d_" % gid
    extra = []
    if gid == 1801:
        extra = [(p + "del_rare", ["del_1", "del_2"]), (p + "del_normal", ["del_1", "del_2"])]
    elif gid == 1001:
        extra = [(p + "pop", ["pop_%d" % k for k in (1, 2, 3)] + ["pop_miss_%d" % k for k in (1, 2, 3)])]
    elif gid == 3101:
        extra = [(p + "pop", ["pop_%d" % k for k in (1, 2, 3)])]
    elif gid == 1011:
        extra = [(p + "pop", ["pop_%d" % k for k in (1, 2, 3)] + ["pop_miss_%d" % k for k in (1, 2, 3)]),
                 (p + "del_base", ["del_1", "del_2", "hit"])]
        maps.append({"name": "gi_01011", "image": "gi_01011_img.png", "wrap": 0, "filter": 1,
                     "shape": {"width": 32, "height": 32, "color": [255, 255, 255, 255]},
                     "cells": [{"name": "gi_01011_img1", "x": 0, "y": 0, "w": 32, "h": 32}]})
        # The hits left (six at most) on a round plate; the game names no map for these cells.
        maps.append(digits_map("gi_01011_num", [(n, "popcorn_num_%02d" % n) for n in range(7)]
                               + [(PLATE, "popcorn_num_plate")]))
    elif 2701 <= gid <= 2706:
        extra = [(p + "count", ["down"])]
        if gid == 2701:
            extra.append((p + "pop", ["pop_%d" % i for i in range(1, 5)]))
        maps.append(digits_map("gi_02701", [(n, "gi_num_w_%d" % n) for n in range(6)]))
    elif gid in (5201, 5202):
        extra = [(p + "pop", ["pop_%d" % i for i in range(1, 5)])]
    elif gid == 3902:
        extra = [(p + "pop", ["pop_1", "pop_2"])]
    parts = shooter_parts(gid)
    if gid in (5201, 5202):
        parts = [("gi_dummy", 0, 0)]
    for pack, names in extra:
        packs.append({"name": pack, "parts": [{"name": "root"}, {"name": "body"}],
                      "animations": [anim(n, 42 if "pop" in n else 20, scale=0.5 if "pop" in n else 1.0)
                                     for n in names]})
    for pack in packs:
        pack["parts"] += [{"name": n} for n, _, _ in parts]
        for a in pack["animations"]:
            for n, x, y in parts:
                a["initial"][n] = {"cell": "shape/body", "x": x, "y": y, "scaleX": 0.2, "scaleY": 0.2}
            count_states(gid, pack["name"], a)


def count_states(gid, pack, a):
    """The counters among a shooter's parts: a number part shows no cell of its own (the game gives
    it the count whenever an animation starts), at a size that reads on the board. The rocket's old
    count rises away as its new one comes in on the count-down; the flying stars carry none."""
    if gid == 1011:
        a["initial"]["popcorn_num_base"].update({"cell": "gi_01011_num/popcorn_num_plate", "scaleX": 0.8,
                                                 "scaleY": 0.8})
        a["initial"]["popcorn_num_6"] = {"x": 0, "y": -40, "scaleX": 0.7, "scaleY": 0.7}
    if 2701 <= gid <= 2706:
        a["initial"]["gi_num_w_5"] = {"x": 0, "y": 0, "scaleX": 0.8, "scaleY": 0.8}
        a["initial"]["gi_num_w_4"] = {"x": 0, "y": 0, "scaleX": 0.8, "scaleY": 0.8, "hide": True}
        if pack.endswith("_count"):
            a["initial"]["gi_num_w_4"].pop("hide")
            a["initial"]["gi_num_w_4"]["opacity"] = 0
            a["keys"] = {"gi_num_w_5": {"y": [[0, 0], [9, 30]], "opacity": [[0, 255], [9, 0]]},
                         "gi_num_w_4": {"opacity": [[0, 0], [6, 0], [12, 255]]}}
        elif pack.endswith("_pop"):
            a["initial"]["gi_num_w_5"]["hide"] = True


# The gimmicks the sample event's stages place, by event id: an event play loads each under the
# event's name too (the same shapes; the event draws none of its own).
EVENT_GIMMICKS = {"ev001": [401]}


def write(gid, look=""):
    color = PALETTE[(gid // 100) % len(PALETTE)] + [255]
    large = gid in (1011, 1101, 2301, 3002, 3201, 3202, 3203, 3204, 5202)
    size = 150 if large else 24 if gid in (151, 152, 153) else 90
    name = "gi_%05d" % gid + ("_" + look if look else "")
    maps = [{"name": "shape", "image": name + ".png", "wrap": 0, "filter": 1,
             "shape": {"width": size, "height": size, "color": color},
             "cells": [{"name": "body", "x": 0, "y": 0, "w": size, "h": size}]}]
    if gid in CHIPS:
        maps = [{"name": "shape", "image": CHIP_IMAGE + ".png", "wrap": 0, "filter": 1,
                 "cells": [{"name": "body", "x": 0, "y": 0, "w": CHIP_SIZE, "h": CHIP_SIZE}]}]
    if gid in CHARACTER_KINDS:
        maps.append(picture_map())
    if gid == 221:
        # The box's count: one cell per number in a map of the box's own name.
        maps.append(digits_map("gi_00221", [(n, "ui_num_56_w_%d" % n) for n in DIGITS]))
    packs = packs_of(gid)
    dress_shooters(gid, maps, packs)
    with open(os.path.join(ABP, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"cellMaps": maps, "packs": packs}, f, separators=(",", ":"))
        f.write("\n")


def main():
    os.makedirs(ABP, exist_ok=True)
    write_art(ART, DIGITS_IMAGE, digits_picture())
    write_art(ART, CHIP_IMAGE, chip_picture())
    ids = table_ids()
    for gid in ids:
        write(gid)
    for look, gids in EVENT_GIMMICKS.items():
        for gid in gids:
            write(gid, look)
    print("%d gimmick projects" % len(ids))
    return 0


if __name__ == "__main__":
    sys.exit(main())
