#!/usr/bin/env python3
"""Writes the world map's animation-project descriptions (content/abp/ma, the map's parts of
ui_menu_main and the map's small ui projects) and the drawings of the map pages, the map's
common texture and the area-mission art (content/art/map).

The descriptions are checked in; run this after changing it:
    python3 tools/content/gen_map_projects.py
gen_projects.py calls extend_menu_main() for the map's parts of ui_menu_main, so both scripts
give the same ui_menu_main.json. Every animation a chain waits on is finite (played once).
"""
import copy
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flag_art  # noqa: E402
import gen_projects as gp  # noqa: E402
import gen_puzzle_projects as pz  # noqa: E402

ROOT = gp.ROOT
ABP = gp.OUT
ART = os.path.join(ROOT, "content", "art", "map")

PAGE = [750, 1334]
# The event map's page height: its own map stands one page on the content's foot.
EVENT_PAGE_H = 1624
BUTTON_LABELS = [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]]
BUTTON_FRAMES = 8
SLOTS = 20
SAMPLE_STAGES = 12
# The normal maps of the sample master data.
SAMPLE_MAPS = 3

# ma_common.png (768 x 768): stage-button faces, flags, cloud, sign, sparks, river, bridge.
FACES = {"btn_open": (0, 0), "btn_high": (128, 0), "btn_rainbow": (256, 0), "btn_gogo": (384, 0),
         "btn_dim": (512, 0)}
SMALL = {"flag": (0, 128), "flag_ev": (48, 128), "flag_high": (96, 128), "flag_rainbow": (144, 128),
         "spark": (192, 128), "spark_blue": (240, 128), "kira": (288, 128)}
CLOUD = (0, 192, 256, 160)
SIGN = (256, 192, 128, 128)
HIT = (384, 192, 128, 128)
FADE = (512, 192, 16, 16)
RIVER = (0, 384, 750, 96)
BRIDGE = (0, 496, 256, 80)
ICON = (256, 496, 96, 96)
NUM_W, NUM_H = 28, 36


def cell(name, x, y, w, h):
    return {"name": name, "x": x, "y": y, "w": w, "h": h}


def anim(name, frames, initial, keys=None, role=None, labels=None, canvas=None):
    return pz.anim(name, frames, initial, keys, role, labels) if not canvas else dict(
        pz.anim(name, frames, initial, keys, role, labels), canvas=canvas, pivot=[0.5, 0.0])


def inst_init(frames, loop=1, **attrs):
    v = {"instance": {"start": 0, "end": frames - 1, "loop": loop, "flags": 1}}
    v.update(attrs)
    return v


def button_anim(name, initial, keys=None):
    """A button: the four labels and a touch area (the initial must hold "_hit_area")."""
    k = {"root": {"scaleX": [[0, 1], [2, 0.92], [4, 1], [6, 1.06], [7, 1]],
                  "scaleY": [[0, 1], [2, 0.92], [4, 1], [6, 1.06], [7, 1]],
                  "opacity": [[0, 255], [3, 255], [4, 140], [5, 140], [6, 255]]}}
    k.update(keys or {})
    return anim(name, BUTTON_FRAMES, initial, k, role="button", labels=BUTTON_LABELS)


def keyed_hide(packs):
    """A hidden initial becomes a hide key at frame 0 (older abptool writers read "hide" from keys only)."""
    for pack in packs:
        for a in pack["animations"]:
            for part, values in a.get("initial", {}).items():
                if not values.pop("hide", False):
                    continue
                keys = a.setdefault("keys", {}).setdefault(part, {})
                hide = keys.get("hide", [])
                if not hide or hide[0][0] > 0:
                    keys["hide"] = [[0, True]] + hide
    return packs


def write(folder, name, maps, packs):
    keyed_hide(packs)
    os.makedirs(os.path.join(ABP, folder), exist_ok=True)
    with open(os.path.join(ABP, folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"cellMaps": maps, "packs": packs}, f, indent=1)
        f.write("\n")


def write_art(name, picture):
    gp.write_art(ART, name, picture)


# --- ma/ma_common.abp ---------------------------------------------------------------------------

def digit_parts():
    return ["num_%ddigit_%d" % (n, i) for n in range(1, 5) for i in range(1, n + 1)]


# Face looks: body cell, flags shown, flag cell. Part names of the change animations map here.
LOOKS = {"0": ("btn_open", 0, "flag"), "1": ("btn_open", 1, "flag"), "2": ("btn_open", 2, "flag"),
         "3": ("btn_open", 3, "flag"), "3ev": ("btn_open", 3, "flag_ev"),
         "h_0": ("btn_high", 0, "flag"), "h_3": ("btn_high", 3, "flag"), "h_3ev": ("btn_high", 3, "flag_ev"),
         "h_high": ("btn_high", 3, "flag_high"), "h_high_ev": ("btn_high", 3, "flag_ev"),
         "h_rainbow": ("btn_high", 3, "flag_rainbow"), "r_0": ("btn_rainbow", 0, "flag"),
         "r_high": ("btn_rainbow", 3, "flag_high"), "r_rainbow": ("btn_rainbow", 3, "flag_rainbow"),
         "gogo_0": ("btn_gogo", 0, "flag"), "gogo_1": ("btn_gogo", 1, "flag"), "gogo_2": ("btn_gogo", 2, "flag"),
         "gogo_3": ("btn_gogo", 3, "flag"), "gogo_3ev": ("btn_gogo", 3, "flag_ev"), "dim": ("btn_dim", 0, "flag")}


def face_pack():
    parts = ["_hit_area", "face", "flag_1", "flag_2", "flag_3"] + digit_parts()
    anims = []
    for look, (body, flags, flag) in LOOKS.items():
        init = {"_hit_area": {"cell": "ma_common/btn_dim", "opacity": 0, "x": 0, "y": 0},
                "face": {"cell": "ma_common/" + body, "x": 0, "y": 0}}
        for i in range(1, 4):
            init["flag_%d" % i] = {"cell": "ma_common/" + flag, "x": -34 + 34 * (i - 1), "y": 52 + (6 if i == 2 else 0),
                                   "hide": i > flags}
        for n in range(1, 5):
            for i in range(1, n + 1):
                # Position 1 is the ones digit, on the right.
                x = (n - 1) * NUM_W / 2 - (i - 1) * NUM_W
                init["num_%ddigit_%d" % (n, i)] = {"cell": "ma_num_map/ma_button_num_on_0", "x": x, "y": -4,
                                                   "hide": True}
        anims.append(button_anim("face_" + look, init))
    return {"name": "stage_face", "parts": [{"name": "root"}] + [{"name": p} for p in parts], "animations": anims}


def look_pack(pack, looks, frames=20):
    """A pack of resting looks: the animation and its tap part share a name."""
    parts = [{"name": "root"}] + [{"name": part, "type": 3, "instance": "stage_face/face_" + look}
                                  for part, look in looks]
    anims = []
    for part, _ in looks:
        init = {}
        for other, _ in looks:
            init[other] = inst_init(BUTTON_FRAMES, loop=0, x=0, y=0, hide=other != part)
            init[other]["instance"]["end"] = 0
        anims.append(anim(part, frames, init, {part: {"scaleX": [[0, 1], [10, 1.04], [frames - 1, 1]],
                                                      "scaleY": [[0, 1], [10, 0.97], [frames - 1, 1]]}}))
    return {"name": pack, "parts": parts, "animations": anims}


def change_pack(pack, changes, frames=40):
    """Change animations: one set part fades out while the next grows in, then flags pop."""
    all_parts = []
    for _, seq in changes:
        for p in seq:
            if p not in all_parts:
                all_parts.append(p)
    parts = [{"name": "root"}] + [{"name": p, "type": 3, "instance": "stage_face/face_" + part_look(p)}
                                  for p in all_parts] + [{"name": "spark_%d" % i} for i in range(1, 7)]
    anims = []
    for name, seq in changes:
        init, keys = {}, {}
        step = (frames - 10) // max(1, len(seq) - 1) if len(seq) > 1 else frames
        for p in all_parts:
            init[p] = inst_init(BUTTON_FRAMES, loop=0, x=0, y=0, hide=p not in seq)
            init[p]["instance"]["end"] = 0
        for i, p in enumerate(seq):
            if i > 0:
                t = min(frames - 6, i * step)
                keys[p] = {"opacity": [[0, 0], [max(0, t - 4), 0], [t, 255]],
                           "scaleX": [[0, 0.6], [max(0, t - 4), 0.6], [t, 1.15], [min(frames - 1, t + 4), 1]],
                           "scaleY": [[0, 0.6], [max(0, t - 4), 0.6], [t, 1.15], [min(frames - 1, t + 4), 1]]}
            if i < len(seq) - 1:
                t = min(frames - 6, (i + 1) * step)
                keys.setdefault(p, {})["hide"] = [[0, False], [t, True]]
        for i in range(1, 7):
            a = i * math.pi / 3
            init["spark_%d" % i] = {"cell": "ma_common/spark", "x": 0, "y": 0, "opacity": 0}
            keys["spark_%d" % i] = {"x": [[frames - 12, 0], [frames - 1, round(70 * math.cos(a))]],
                                    "y": [[frames - 12, 0], [frames - 1, round(70 * math.sin(a))]],
                                    "opacity": [[0, 0], [frames - 13, 0], [frames - 12, 255], [frames - 1, 0]]}
        anims.append(anim(name, frames, init, keys))
    return {"name": pack, "parts": parts, "animations": anims}


def part_look(part):
    # "set_button_stage_h_4_high" -> "h_high", "set_button_stage_3ev" -> "3ev", "button_stage_2_normal" -> "0".
    rest = part.replace("set_button_stage_", "")
    return {"h_4_high": "h_high", "r_4_high": "r_high", "r_4_rainbow": "r_rainbow"}.get(rest, rest)


def open_pack():
    parts = ["button_stage_2_disable", "button_stage_2_normal", "button_stage_2_gogo_normal_1",
             "button_stage_2_gogo_normal"]
    looks = {"button_stage_2_disable": "dim", "button_stage_2_normal": "0", "button_stage_2_gogo_normal_1": "dim",
             "button_stage_2_gogo_normal": "gogo_0"}
    anims = []
    for name, (off, on) in (("ma_stage_open", parts[:2]), ("ma_stage_open_gogo", parts[2:])):
        init = {p: dict(inst_init(BUTTON_FRAMES, loop=0, x=0, y=0, hide=p not in (off, on))) for p in parts}
        for p in parts:
            init[p]["instance"]["end"] = 0
        keys = {off: {"opacity": [[0, 255], [14, 255], [20, 0]]},
                on: {"opacity": [[0, 0], [14, 0], [20, 255]], "scaleX": [[14, 0.5], [22, 1.2], [30, 1]],
                     "scaleY": [[14, 0.5], [22, 1.2], [30, 1]]}}
        anims.append(anim(name, 32, init, keys))
    return {"name": "ma_stage_open",
            "parts": [{"name": "root"}] + [{"name": p, "type": 3, "instance": "stage_face/face_" + looks[p]}
                                           for p in parts],
            "animations": anims}


def simple_pack(pack, parts, anims):
    return {"name": pack, "parts": [{"name": "root"}] + [{"name": p} for p in parts], "animations": anims}


def firework(name, frames, flag_cell, colors=("spark", "spark_blue")):
    parts = ["flag"] + ["spark_%d" % i for i in range(1, 13)]
    init = {"flag": {"cell": "ma_common/" + flag_cell, "x": 0, "y": 0, "scaleX": 2, "scaleY": 2,
                     "hide": flag_cell is None}}
    keys = {"flag": {"scaleX": [[0, 0.5], [10, 2.4], [16, 2]], "scaleY": [[0, 0.5], [10, 2.4], [16, 2]]}}
    for i in range(1, 13):
        a = i * math.pi / 6
        r = 180 + 40 * (i % 3)
        init["spark_%d" % i] = {"cell": "ma_common/" + colors[i % len(colors)], "x": 0, "y": 0}
        keys["spark_%d" % i] = {"x": [[0, 0], [frames - 1, round(r * math.cos(a))]],
                                "y": [[0, 0], [frames - 1, round(r * math.sin(a)) - 40]],
                                "opacity": [[0, 255], [frames // 2, 255], [frames - 1, 0]]}
    return parts, anim(name, frames, init, keys)


def ma_common():
    common_cells = [cell(n, x, y, 112, 112) for n, (x, y) in FACES.items()]
    common_cells += [cell(n, x, y, 44, 56) for n, (x, y) in SMALL.items()]
    common_cells += [cell("cloud", *CLOUD), cell("sign", *SIGN), cell("hit", *HIT), cell("fade", *FADE),
                     cell("river", *RIVER), cell("ma_bridge", *BRIDGE), cell("rainbow_mark", *ICON)]
    maps = [{"name": "ma_common", "image": "texture/ma_common.png", "wrap": 0, "filter": 1, "cells": common_cells},
            {"name": "ma_num_map", "image": "texture/ma_num.png", "wrap": 0, "filter": 1, "cells": [
                cell("ma_button_num_%s_%d" % (style, d), NUM_W * d, NUM_H * row, NUM_W, NUM_H)
                for row, style in enumerate(("on", "off", "on_h")) for d in range(10)]}]
    packs = [face_pack()]
    fade_init = {"layout": {"cell": "ma_common/fade", "x": 0, "y": 0}}
    packs.append(simple_pack("anm_layout_fade", ["layout"], [dict(
        anim("layout_fade", 15, fade_init, {"root": {"opacity": [[0, 0], [6, 255], [8, 255], [14, 0]]}},
             role="window", labels=gp.WINDOW_LABELS), canvas=PAGE, pivot=[0.5, 0.5])]))
    packs.append(look_pack("button_stage", [("button_stage_%s" % n, n) for n in ("0", "1", "2", "3", "3ev")]))
    packs.append(look_pack("button_gogo_quroquro_stage",
                           [("button_stage_%s" % n, "gogo_" + n) for n in ("0", "1", "2", "3", "3ev")]))
    high = look_pack("button_stage_2", [("button_stage", "h_3"), ("button_stage_h_4_high", "h_high"),
                                        ("button_stage_h_4_rainbow", "h_rainbow"),
                                        ("button_stage_h_4_high_ev", "h_high_ev"),
                                        ("button_stage_r_4_high", "r_high"), ("button_stage_r_4_rainbow", "r_rainbow")])
    # The animation of the "button_stage" part is "button_stage_h_3".
    high["animations"][0]["name"] = "button_stage_h_3"
    packs.append(high)
    packs.append(open_pack())
    changes, gogo_changes = [], []
    for a in range(4):
        for b in range(a + 1, 4):
            seq = ["set_button_stage_%d" % a, "set_button_stage_%d" % b]
            if a > 0:
                seq.insert(0, "set_button_stage_0")
            changes.append(("%d_%d" % (a, b), seq))
            gogo_changes.append(("%d_%d" % (a, b), seq))
        if a < 3:
            seq = ["set_button_stage_%d" % a, "set_button_stage_3ev"]
            if a > 0:
                seq.insert(0, "set_button_stage_0")
            changes.append(("%d_3ev" % a, seq))
    packs.append(change_pack("ma_stage_change", changes))
    gogo = change_pack("ma_stage_gogo_quroquro_change", gogo_changes)
    for p in gogo["parts"]:
        if p.get("instance"):
            p["instance"] = "stage_face/face_gogo_" + part_look(p["name"])
    packs.append(gogo)
    packs.append(change_pack("ma_stage_change_2", [
        ("3_4", ["set_button_stage_h_0", "set_button_stage_h_3", "set_button_stage_h_4_high"]),
        ("3ev_4", ["set_button_stage_h_0", "set_button_stage_h_3ev", "set_button_stage_h_4_high"]),
        ("4_4", ["set_button_stage_r_0", "set_button_stage_r_4_high", "set_button_stage_r_4_rainbow"]),
        ("change_h", ["set_button_stage_0", "set_button_stage_3", "set_button_stage_h_3"]),
        ("change_ev", ["set_button_stage_0", "set_button_stage_3ev", "set_button_stage_h_3ev"]),
        ("change_r", ["set_button_stage_h_0", "set_button_stage_h_4_high", "set_button_stage_r_4_high"])], 48))
    # The river: a water band whose ripples drift (looped by the map).
    packs.append(simple_pack("river_sample_1", ["water", "ripple"], [anim("river", 60, {
        "water": {"cell": "ma_common/river", "x": 0, "y": 0},
        "ripple": {"cell": "ma_common/kira", "x": -300, "y": 10, "opacity": 160}},
        {"ripple": {"x": [[0, -300], [59, 300]]}})]))
    # Clouds over a locked area; the presentation cuts cloud_away at frame 22.
    cloud_parts = ["cloud_%d" % i for i in range(1, 7)]
    spots = [(-220, -420), (160, -300), (-120, 0), (220, 200), (-240, 380), (120, 480)]

    def cloud_init():
        return {p: {"cell": "ma_common/cloud", "x": x, "y": y, "scaleX": 2.4, "scaleY": 2.4}
                for p, (x, y) in zip(cloud_parts, spots)}

    def drift(amount, frames):
        return {p: {"x": [[0, x], [frames // 2, x + amount], [frames - 1, x]]} for p, (x, _) in zip(cloud_parts, spots)}
    away = {p: {"x": [[0, x], [29, x * 3]], "opacity": [[0, 255], [29, 0]]} for p, (x, _) in zip(cloud_parts, spots)}
    appear = {p: {"opacity": [[0, 0], [23, 255]]} for p in cloud_parts}
    dim = cloud_init()
    for v in dim.values():
        v["opacity"] = 200
    packs.append(simple_pack("ma_cloud", cloud_parts, [
        anim("cloud_wait1", 90, cloud_init(), drift(24, 90)), anim("cloud_wait2", 90, dim, drift(-16, 90)),
        anim("cloud_appear", 24, cloud_init(), appear), anim("cloud_away", 30, cloud_init(), away)]))
    # The lock sign; "button_hitarea" is the unlock button once the stage before is cleared.
    sign_button = {"name": "sign_hit", "parts": [{"name": "root"}, {"name": "_hit_area"}], "animations": [
        button_anim("hit", {"_hit_area": {"cell": "ma_common/hit", "opacity": 0, "x": 0, "y": 0}})]}
    packs.append(sign_button)
    sign_parts = [{"name": "root"}, {"name": "sign"}, {"name": "button_hitarea", "type": 3, "instance": "sign_hit/hit"}]

    def sign(name, frames, keys, hit_hidden):
        return anim(name, frames, {"sign": {"cell": "ma_common/sign", "x": 0, "y": 0},
                                   "button_hitarea": inst_init(BUTTON_FRAMES, loop=0, x=0, y=0, hide=hit_hidden)}, keys)
    packs.append({"name": "ma_arealock_sign", "parts": sign_parts, "animations": [
        sign("stop", 2, None, True),
        sign("open", 30, {"sign": {"rotZ": [[0, 0], [8, -12], [16, 12], [24, -6], [29, 0]]}}, False),
        sign("wait", 40, {"sign": {"scaleX": [[0, 1], [20, 1.08], [39, 1]], "scaleY": [[0, 1], [20, 1.08], [39, 1]]}},
             False)]})
    # The bridge is laid plank by plank; the presentation cuts it at frame 115.
    planks = ["plank_%d" % i for i in range(1, 9)]
    binit = {p: {"cell": "ma_common/ma_bridge", "x": 0, "y": 0, "scaleX": 0.125, "opacity": 0} for p in planks}
    bkeys = {p: {"opacity": [[0, 0], [10 + 12 * i, 0], [16 + 12 * i, 255]],
                 "x": [[0, -112 + 32 * i]]} for i, p in enumerate(planks)}
    packs.append(simple_pack("ma_bridge_built", planks, [anim("bridge_built", 120, binit, bkeys)]))
    # Fireworks over a stage whose flags rose.
    hanabi = [("hanabi", None), ("hanabi_flag", "flag"), ("hanabi_flag_high", "flag_high"),
              ("hanabi_flag_rainbow", "flag_rainbow"), ("hanabi_dinner", "flag_ev")]
    fparts, fanims = None, []
    for name, flag in hanabi:
        fparts, a = firework(name, 60, flag or "flag")
        if flag is None:
            a["initial"]["flag"]["hide"] = True
        fanims.append(a)
    packs.append(simple_pack("hanabi_all", fparts, fanims))
    cparts, chg = firework("hanabi_flag_chg", 60, "flag_high")
    chg["keys"]["flag"]["cell"] = [[0, "ma_common/flag"], [30, "ma_common/flag_high"]]
    packs.append(simple_pack("hanabi_flag_chg", cparts, [chg]))
    packs.append(simple_pack("anm_stage_rainbow", ["mark"], [anim("stage_rainbow_wait", 40, {
        "mark": {"cell": "ma_common/rainbow_mark", "x": 0, "y": 80}}, {"mark": {"y": [[0, 80], [20, 92], [39, 80]]}})]))
    kira = ["kira_%d" % i for i in range(1, 5)]
    packs.append(simple_pack("anm_eff_stage_kira", kira, [anim("rainbow", 30, {
        p: {"cell": "ma_common/kira", "x": -50 + 33 * i, "y": 40 - 20 * (i % 2)} for i, p in enumerate(kira)},
        {p: {"opacity": [[0, 0], [5 + 5 * i, 255], [29, 0]]} for i, p in enumerate(kira)})]))
    # The event map's great-flag change over the whole map, and the great-flag box arriving.
    gparts, gchg = firework("treasure_flag_chg", 60, "flag_high")
    packs.append(simple_pack("treasure_flag_chg", gparts, [gchg]))
    dparts, deploy = firework("ma_deploy_treasure", 30, "flag_ev", colors=("kira", "spark"))
    packs.append(simple_pack("ma_deploy_treasure", dparts, [deploy]))
    write("ma", "ma_common", maps, packs)


# --- pages ---------------------------------------------------------------------------------------

# The path's columns: each stage stands one column beside the one before it, so that no stage's
# face, flags or the player's marker over it reach the next stage's face or number, and the path
# keeps clear of the menu's columns at the screen's sides.
PATH_COLUMNS = [-175, -58, 58, 175]


# Where the map's road ends on a page: the last stage below the river, the bridge and the sign.
LAST_SLOT_Y = 1040
# The most room between two stages of a short map: the next stage stands this far above the one
# the map centres after a play, clear of the companion gauge under the header.
SHORT_MAP_STEP = 225


def slot_positions(stages=SAMPLE_STAGES):
    """Slot 1-12 along the path up the page (from the bottom centre), below the river at the top,
    zigzagging across the columns; 13-20 beside them. A map of fewer stages than the first spreads
    them up its page: the map scrolls to a stage of a map by its place in the map's list (the
    stage at i of n brings the page's height x (i + 1) / n to the screen's middle), so each stage
    comes to rest between the middle and the footer, clear of the companion gauge above."""
    pts = []
    turn = [1, 2, 3, 2, 1, 0]
    step = 94 if stages >= SAMPLE_STAGES else min(SHORT_MAP_STEP, (LAST_SLOT_Y - 96) / max(1, stages - 1))
    first = 96 if stages >= SAMPLE_STAGES else LAST_SLOT_Y - step * (stages - 1)
    for n in range(1, SAMPLE_STAGES + 1):
        t = n - 1
        # Slots past the map's own stages stay where the first map has them, on the page.
        y = first + step * t if t < stages else 96 + 94 * t
        pts.append((PATH_COLUMNS[turn[(t + 1) % 6]], round(y)))
    for k in range(SLOTS - SAMPLE_STAGES):
        t = k + 0.5
        pts.append((round(-230 * math.sin(t * 0.8)), 150 + 95 * k))
    return pts


def page(area, image_h, bg_y, name=None, texture=None, anime="map_all", packs=None, ground=0, stages=SAMPLE_STAGES):
    """A map page; the dinner map's pages share the normal pages' drawings under their own name.
    packs: the page's layout packs (all alike), by default "layout_map_<area>". ground: the
    height of the start page's ground (at most its 400 units) laid under the drawing, which then
    stands that much higher on a taller page. stages: how many stages the map has (its slots)."""
    name = name or "ma_%03d" % area
    texture = texture or name
    maps = [{"name": name, "image": "texture/%s.png" % texture, "wrap": 0, "filter": 1,
             "cells": [cell("bg", 0, 0, 750, image_h)]},
            {"name": "dummy", "image": "texture/ma_common.png", "wrap": 0, "filter": 1,
             "cells": [cell("dummy_button", FACES["btn_dim"][0], FACES["btn_dim"][1], 112, 112)]}]
    parts = ["bg"]
    init = {"bg": {"cell": name + "/bg", "x": 0, "y": bg_y + ground}}
    if ground:
        maps.append({"name": "ground", "image": "texture/ma_000.png", "wrap": 0, "filter": 1,
                     "cells": [cell("ground", 0, 0, 750, ground)]})
        parts.insert(0, "ground")
        init["ground"] = {"cell": "ground/ground", "x": 0, "y": ground / 2}
    if area not in (0, 999):
        for n, (x, y) in enumerate(slot_positions(stages), 1):
            parts += ["button_stage_%d" % n, "dummy_button_stage_%d" % n]
            init["button_stage_%d" % n] = {"x": x, "y": y + ground}
            init["dummy_button_stage_%d" % n] = {"cell": "dummy/dummy_button", "x": x, "y": y + ground, "opacity": 150}
        parts += ["dummy_video_notice", "dummy_video_notice_1"]
        init["dummy_video_notice"] = {"cell": "dummy/dummy_button", "x": 280, "y": 1100 + ground, "scaleX": 0.5,
                                      "scaleY": 0.5}
        init["dummy_video_notice_1"] = {"cell": "dummy/dummy_button", "x": 280, "y": 1150 + ground, "scaleX": 0.3,
                                        "scaleY": 0.3}
    a = dict(anim(anime, 2, init, canvas=[PAGE[0], PAGE[1] + ground]))
    write("ma", name, maps, [simple_pack(p, parts, [a]) for p in (packs or ["layout_map_%03d" % area])])


def path_circles(points, r, colour):
    shapes = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        steps = max(1, int(math.hypot(x1 - x0, y1 - y0) // 14))
        for s in range(steps):
            t = s / steps
            shapes.append({"circle": [375 + x0 + (x1 - x0) * t, 1334 - (y0 + (y1 - y0) * t), r], "fill": colour})
    return shapes


def page_art(name="ma_001", stages=SAMPLE_STAGES):
    pts = [(0, 0)] + slot_positions(stages)[:stages] + [(0, 1334)]
    shapes = [{"circle": [80, 300, 90], "fill": [90, 160, 80, 255]}, {"circle": [680, 900, 110], "fill": [90, 160, 80, 255]},
              {"circle": [640, 200, 70], "fill": [100, 170, 90, 255]}, {"circle": [110, 1100, 80], "fill": [100, 170, 90, 255]}]
    shapes += path_circles(pts, 30, [240, 220, 170, 255])
    shapes += path_circles(pts, 22, [250, 236, 196, 255])
    write_art(name, {"width": 750, "height": 1334,
                     "background": {"gradient": [[0, [150, 210, 120]], [1, [120, 190, 110]]], "vertical": True},
                     "shapes": shapes})
    if name != "ma_001":
        return
    # The start page: ground below area 1 only (the rest lies under area 1 and stays clear).
    # No sign on it: the footer covers this ground, and a sign there would read as a button.
    write_art("ma_000", {"width": 750, "height": 400, "background": [110, 180, 100],
                         "shapes": [{"rect": [335, 0, 80, 400], "fill": [240, 220, 170, 255]}]})
    # The end page: the sky above the last area, where the dojo stands.
    write_art("ma_999", {"width": 750, "height": 400,
                         "background": {"gradient": [[0, [170, 210, 250]], [1, [130, 190, 120]]], "vertical": True},
                         "shapes": [{"circle": [600, 120, 60], "fill": [255, 250, 220, 255]},
                                    {"rect": [0, 330, 750, 70], "fill": [120, 190, 110, 255]}]})


def common_art():
    s = []
    looks = {"btn_open": [250, 150, 60], "btn_high": [250, 210, 40], "btn_rainbow": [200, 110, 230],
             "btn_gogo": [240, 90, 140], "btn_dim": [150, 150, 150]}
    for name, (x, y) in FACES.items():
        s.append({"circle": [x + 56, y + 60, 50], "fill": [0, 0, 0, 60]})
        s.append({"circle": [x + 56, y + 56, 50], "fill": looks[name] + [255], "stroke": [255, 255, 255],
                  "lineWidth": 6})
    if True:
        x, y = FACES["btn_rainbow"]
        for i, c in enumerate(([250, 80, 80], [250, 200, 60], [80, 200, 100], [80, 140, 250])):
            s.append({"circle": [x + 56, y + 56, 40 - 8 * i], "stroke": c, "lineWidth": 4})
    for name, c in flag_art.COLOURS.items():
        s += flag_art.flag(*SMALL[name], c)
    for name, c in (("spark", [255, 230, 90]), ("spark_blue", [130, 200, 255]), ("kira", [255, 255, 255])):
        x, y = SMALL[name]
        s += [{"circle": [x + 22, y + 28, 14], "fill": c + [230]}, {"circle": [x + 22, y + 28, 6], "fill": [255, 255, 255, 255]}]
    x, y, w, h = CLOUD
    for cx, cy, r in ((70, 100, 55), (130, 70, 65), (190, 100, 55), (128, 115, 50)):
        s.append({"circle": [x + cx, y + cy, r], "fill": [250, 250, 255, 240]})
    # The road's end: a barrier, striped red on white on two posts. The picture serves every
    # language, so it says its word by its look alone.
    x, y, w, h = SIGN
    s += [{"rect": [x + px, y + 40, 12, 84], "fill": [110, 70, 30, 255]} for px in (20, 96)]
    s.append({"rect": [x + 8, y + 16, 112, 48], "radius": 6, "fill": [255, 255, 255, 255]})
    s += [{"poly": [[x + 14 + 24 * i, y + 60], [x + 28 + 24 * i, y + 60], [x + 42 + 24 * i, y + 20],
                    [x + 28 + 24 * i, y + 20]], "fill": [220, 50, 40, 255]} for i in range(4)]
    s.append({"rect": [x + 8, y + 16, 112, 48], "radius": 6, "stroke": [110, 70, 30], "lineWidth": 4})
    x, y, w, h = HIT
    s.append({"rect": [x, y, w, h], "fill": [255, 255, 255, 255]})
    x, y, w, h = FADE
    s.append({"rect": [x, y, w, h], "fill": [0, 0, 0, 255]})
    x, y, w, h = RIVER
    s += [{"rect": [x, y, w, h], "fill": [80, 150, 230, 255]}, {"rect": [x, y + 30, w, 12], "fill": [140, 200, 250, 255]}]
    x, y, w, h = BRIDGE
    s += [{"rect": [x, y + 10, w, h - 20], "fill": [170, 110, 60, 255], "stroke": [100, 60, 20], "lineWidth": 4}]
    s += [{"rect": [x + 10 + 40 * i, y + 10, 4, h - 20], "fill": [100, 60, 20, 255]} for i in range(6)]
    x, y, w, h = ICON
    for i, c in enumerate(([250, 80, 80], [250, 200, 60], [80, 200, 100], [80, 140, 250])):
        s.append({"circle": [x + 48, y + 60, 44 - 8 * i], "stroke": c, "lineWidth": 6})
    write_art("ma_common", {"width": 768, "height": 608, "background": [255, 255, 255, 0], "shapes": s})
    digits = []
    for row, (fill, line) in enumerate((([255, 255, 255], [120, 60, 20]), ([200, 200, 200], [90, 90, 90]),
                                        ([255, 240, 120], [150, 90, 0]))):
        for d in range(10):
            digits.append({"text": str(d), "at": [NUM_W * d + NUM_W // 2, NUM_H * row + 30], "size": 32,
                           "color": fill + [255], "outline": line + [255], "outlineWidth": 3, "align": "center"})
    write_art("ma_num", {"width": NUM_W * 10, "height": NUM_H * 3, "background": [255, 255, 255, 0], "shapes": digits})
    # The area-mission art of each sample map, its number on it (replaces the cell map "ui_mission"
    # of the mission button and of the minimap's rows).
    for area in range(1, SAMPLE_MAPS + 1):
        write_art("ui_mission_%03d" % area, {"width": 128, "height": 128, "background": [255, 255, 255, 0], "shapes": [
            {"circle": [64, 64, 58], "fill": [250, 240, 200, 255], "stroke": [200, 120, 40], "lineWidth": 6},
            {"rect": [36, 30, 56, 70], "radius": 6, "fill": [255, 255, 255, 255], "stroke": [120, 80, 40],
             "lineWidth": 3},
            {"text": str(area), "at": [64, 84], "size": 44, "color": [220, 90, 40, 255], "align": "center"}]})


# --- ui projects of the map ---------------------------------------------------------------------

def small_maps(project):
    return gp.common_maps(project)


def std_button_pack():
    return gp.button_pack()


def btn(name):
    return gp.inst(name, "btn/std", gp.BUTTON_FRAMES)


def layout(pack, animations, names, buttons=(), frames=2, loops=0, extra_keys=None, canvas=None, instances=None):
    """A pack of plain parts and button parts laid out in a column; every animation shows them all."""
    parts = [{"name": "root"}]
    init = {}
    for i, n in enumerate(names):
        parts.append({"name": n})
        init[n] = {"x": -300 + 60 * (i % 11), "y": 1200 - 40 * (i // 11)}
    for i, b in enumerate(buttons):
        bp, bi = btn(b)
        parts.append(bp)
        bi.update({"x": -300 + 120 * (i % 6), "y": 100 + 90 * (i // 6)})
        init[b] = bi
    for n, (target, frames_of) in (instances or {}).items():
        parts.append({"name": n, "type": 3, "instance": target})
        init[n] = inst_init(frames_of, loop=0, x=0, y=0)
    anims = []
    for a in animations:
        name, f = (a, frames) if isinstance(a, str) else a
        anims.append(anim(name, f, json.loads(json.dumps(init)), (extra_keys or {}).get(name), canvas=canvas))
    return {"name": pack, "parts": parts, "animations": anims}


FOOTER_BUTTONS = ["button_all_foot_quro_1", "button_all_foot_gift_1", "button_all_foot_gacha_1",
                  "button_all_foot_option", "button_all_foot_search_1", "button_all_foot_qurokatu",
                  "button_all_foot_friend_1", "button_all_foot_eventrank_1", "button_all_foot_otoku_1"]
FOOTER_PLACES = {"button_all_foot_quro_1": (0, False), "button_all_foot_gacha_1": (1, False),
                 "button_all_foot_gift_1": (2, False), "button_all_foot_otoku_1": (3, False),
                 "button_all_foot_search_1": (4, True), "button_all_foot_qurokatu": (4, False),
                 "button_all_foot_friend_1": (5, False), "button_all_foot_eventrank_1": (5, True),
                 "button_all_foot_option": (6, False)}
# The team's three places, left to right in team order, side by side in the band under the
# footer's buttons (their row stands at y 100, 75 high; the window's edge lies 67 below the
# footer's origin). The stand's origin is the first place, where the team tutorial points; the
# places are from there. Each character's touch area (96 square, centred on it) ends 19 units
# below the buttons, so that it takes none of their touches.
FOOTER_TEAM_STAND = (-160, -5)
FOOTER_TEAM_PLACES = [(0, 0), (160, 0), (320, 0)]
# How far the game lifts a footer character's touch button above its body, by team place.
FOOTER_TEAM_LIFT = [35 + 84 * i for i in range(3)]
FOOTER_BADGES = ["badge_new_friend", "badge_event_friend", "badge_event_invite", "badge_event_gift",
                 "badge_event_quro", "badge_new_gift", "badge_new_invite", "badge_new_quro", "badge_new_gacha",
                 "badge_event_gacha", "badge_sale_gacha", "badge_qurokatu_count", "badge_fev",
                 "badge_icon_coin_half_1", "badge_clover_badge_clover_1"]
FOOTER_BADGE_BUTTONS = {
    "badge_new_friend": "button_all_foot_friend_1", "badge_event_friend": "button_all_foot_friend_1",
    "badge_event_invite": "button_all_foot_search_1", "badge_new_invite": "button_all_foot_search_1",
    "badge_clover_badge_clover_1": "button_all_foot_search_1", "badge_qurokatu_count": "button_all_foot_qurokatu",
    "badge_event_gift": "button_all_foot_gift_1", "badge_new_gift": "button_all_foot_gift_1",
    "badge_event_quro": "button_all_foot_quro_1", "badge_new_quro": "button_all_foot_quro_1",
    "badge_new_gacha": "button_all_foot_gacha_1", "badge_event_gacha": "button_all_foot_gacha_1",
    "badge_sale_gacha": "button_all_foot_gacha_1", "badge_fev": "button_all_foot_gacha_1",
    "badge_icon_coin_half_1": "button_all_foot_otoku_1"}
HEADER_BUTTONS = ["button_common_plus_coin", "button_common_plus_ruby", "button_common_plus_clover",
                  "button_common_plus_dinner"]
# The plates first: a part is drawn over the parts before it.
HEADER_PARTS = ["ui_map_header_base_1", "ui_map_header_base_3", "ui_map_header_base_4", "ui_map_header_plate_dinner",
                "num_header_coin_1", "num_header_ruby_1", "num_header_clover_1", "num_header_clover_3",
                "num_header_coin", "num_header_ruby", "ui_badge_sale_clover", "ui_badge_sale_coin",
                "ui_badge_sale_ruby", "ui_badge_sale_ticket", "ui_clover_endless", "ui_txt_full"]
# The header's row across the screen (750 units; design units from the header's centre): one
# plate per currency, its icon at the left end and its plus button at the right. The coin plate
# holds 99,999,999 between them and the ruby plate 9,999, the digits the game scales by 0.8 and
# their holder by HEADER_DIGIT_SCALE. Where the clovers' number would stand, the clover plate
# holds their mark (the "full" word, or the endless sign), as wide as a word of two full-width
# letters needs to read 9 px tall in the window; the dinner plate what is left.
HEADER_EDGE, HEADER_GAP = 373, 5
HEADER_ICON_SCALE = 0.6
HEADER_ICON_X = 21  # the icon's centre right of its plate's left end
HEADER_ICON_RIGHT = HEADER_ICON_X + 32 * HEADER_ICON_SCALE
HEADER_BUTTON_X, HEADER_BUTTON_LEFT = 26, 46  # the plus button's centre and face's left end, left of the right end
HEADER_DIGIT_SCALE = 1.1
HEADER_PAD = 4  # between the digits and the icon or the button


def header_plate_width(digits, scale=HEADER_DIGIT_SCALE):
    return math.ceil(HEADER_ICON_RIGHT + 2 * HEADER_PAD + digits * 28 * 0.8 * scale + HEADER_BUTTON_LEFT)


def header_counter_x(right, scale=HEADER_DIGIT_SCALE):
    """A counter's digits end half a digit left of its x: right-aligned just inside the room before
    its plate's button."""
    return round(right - HEADER_BUTTON_LEFT - HEADER_PAD + 14 * 0.8 * scale, 2)


def header_slots():
    widths = [("ui_map_header_base_1", "button_common_plus_coin", header_plate_width(8)),
              ("ui_map_header_base_3", "button_common_plus_ruby", header_plate_width(4)),
              ("ui_map_header_base_4", "button_common_plus_clover", None),
              ("ui_map_header_plate_dinner", "button_common_plus_dinner", 96)]
    clover = 2 * HEADER_EDGE - 3 * HEADER_GAP - sum(w for _b, _p, w in widths if w)
    slots, left = [], -HEADER_EDGE
    for base, button, width in widths:
        width = width or clover
        slots.append((base, button, (left, left + width)))
        left += width + HEADER_GAP
    return slots


HEADER_SLOTS = header_slots()
HEADER_ICONS = {"ui_map_header_base_1": ("ui_icon_header_coin", "ui_gifticon_coin"),
                "ui_map_header_base_3": ("ui_icon_header_ruby", "ui_gifticon_ruby"),
                "ui_map_header_base_4": ("ui_icon_header_clover", "ui_gifticon_clover"),
                "ui_map_header_plate_dinner": ("ui_icon_header_dinner", "ui_gifticon_ticket")}
HEADER_COUNTERS = {counter: (base, header_counter_x(right))
                   for counter, (base, _p, (_l, right)) in zip(["num_header_coin", "num_header_ruby"], HEADER_SLOTS)}
# The room of the clovers' marks, from their icon to their button; the marks' cells reach a
# little past it on each side, where their padding is bare.
HEADER_MARK = (HEADER_SLOTS[2][2][0] + HEADER_ICON_RIGHT, HEADER_SLOTS[2][2][1] - HEADER_BUTTON_LEFT)
# The ruby form is the play window's: it hangs from the top edge over the play's own header, so
# its one plate stands below that header (210 units tall) where moves and score stay in sight.
# Alone in its row, it has room for the digits at the size the map's row cannot give them.
HEADER_RUBY_ONLY = ("ui_map_header_base_3", "button_common_plus_ruby", "ui_icon_header_ruby", "num_header_ruby",
                    "ui_badge_sale_ruby")
HEADER_RUBY_FORM_Y = -250
HEADER_RUBY_FORM_SCALE = 1.2
MENU_BUTTONS = ["button_mission_mission_daily_1", "button_item_free_item_free_1", "button_main_event_boost_1",
                "button_main_event_boost_2", "button_mission_area_mission_001", "button_mission_event_2"]
MENU_PARTS = (["event_%d" % i for i in range(1, 10)] + ["map_null", "layout_time_dailymission_1",
              "layout_header_eventpoint_event_1", "anm_eventbutton_2_act", "menu_otomo_mission_gauge",
              "menu_otomo_mission_gauge_clear", "menu_otomo_mission_gauge_complet", "eff_otomo_add",
              "eff_otomo_mission_gauge_full", "eff_otomo_mission_gauge_up", "set_gift_otomo_boost_icon",
              "otomo_mission_map_reward"]
              + ["button_rolling_%d" % i for i in range(1, 4)] + ["layout_time_eventmap_%d" % i for i in range(1, 4)])


# The missions button over the footer's bar, its word under its art clear of the footer's buttons.
MISSION_Y = -352
# The column's button faces, in button cells: wide enough for the longest of their words at a
# readable size, their outer edges just inside the screen's at COLUMN_X.
FACE_WIDE = 4.4
COLUMN_X = 300
# The left column's plain buttons (160 wide): their frames whole inside the screen's edge, their
# left edges where the daily-mission face's is.
LEFT_COLUMN_X = -290
# The event button's face is a cell of its own at the face's size: an event's picture put on the
# face (the event's sheet, tools/content/gen_notices_ui.py) covers it one to one, unscaled.
EVENT_FACE = (round(32 * FACE_WIDE), 32 * 3)


# The footer's faces: seven share the screen's width, so each word may use its whole face
# (tools/art/WordsTool.cpp, "wordRoom"), one line no taller than the longest words need, and the
# faces stand taller than the common button's, by twice this many units on screen, for the words
# that take two lines.
FOOTER_FACE_DROP = 8
FOOTER_FACE_SCALE_Y = 1.9 + 2 * FOOTER_FACE_DROP / 1.25 / 32


def footer_button_pack():
    """The footer buttons' look: the common button with a taller face the word may fill."""
    pack = gp.button_pack()
    foot = json.loads(json.dumps(pack["animations"][0]))
    foot["name"] = "foot"
    # A Japanese word of five katakana (プレゼント) stays one word on one line: its letters narrow
    # to keep their height across the face.
    foot["wordRoom"] = {"w": 0.92, "h": 0.8, "line": 0.4, "narrowest": 0.65}
    for state in foot["initial"].values():
        if state.get("cell") == "button/button":
            state["scaleY"] = FOOTER_FACE_SCALE_Y
    return {"name": "btn_foot", "parts": pack["parts"], "animations": [foot]}


def event_button_pack():
    """The event button of the column: its face is a button, with a timer and a text."""
    holder = {"name": "eventbutton_face", "parts": [{"name": "root"}, {"name": "_hit_area"}, {"name": "normal"},
                                                    {"name": "tap"}, {"name": "disable"},
                                                    {"name": "num_time_num_time_mission_1"},
                                                    {"name": "num_time_num_time_event_1"},
                                                    {"name": "ui_dummy_systemfont"}, {"name": "ui_systemfont_data"},
                                                    {"name": "ui_systemfont_acv_rate"}, {"name": "ui_txt_event_end"},
                                                    {"name": "ui_badge_fin"}],
              # Wide enough for its word and the completion rate under it (content/labels.json).
              "animations": [button_anim("face", {"_hit_area": {"cell": "event_face/face", "opacity": 0, "x": 0, "y": 0},
                                                  "normal": {"cell": "event_face/face", "x": 0, "y": 0},
                                                  "num_time_num_time_mission_1": {"x": 0, "y": -40},
                                                  "num_time_num_time_event_1": {"x": 0, "y": -40},
                                                  "ui_txt_event_end": {"x": 0, "y": -40},
                                                  # The rate the game writes under the word, in
                                                  # the middle of the picture's green band.
                                                  "ui_systemfont_acv_rate": {"x": 0, "y": -3},
                                                  "ui_badge_fin": {"x": 60, "y": 40, "hide": True},
                                                  "tap": {"x": 0, "y": 0}, "disable": {"x": 0, "y": 0}},
                                         # An event's touched and disabled pictures (hung on these parts
                                         # by the game) show over its normal one at their looks only.
                                         {"tap": {"hide": [[0, True], [2, False], [5, True]]},
                                          "disable": {"hide": [[0, True], [5, False], [7, True]]}})]}
    # The word in the sky above the rate, each on a band of its own.
    holder["animations"][0]["wordRoom"] = {"w": 0.92, "h": 0.34, "rise": 0.3}
    parts = [{"name": "root"}, {"name": "button_event_event_dummy_1", "type": 3, "instance": "eventbutton_face/face"},
             {"name": "effect_1"}, {"name": "eff_flare_rot_2_eff_flare_rot_2"}]
    init = {"button_event_event_dummy_1": inst_init(BUTTON_FRAMES, loop=0, x=0, y=0),
            "effect_1": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 6, "scaleY": 6, "opacity": 120},
            "eff_flare_rot_2_eff_flare_rot_2": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 8, "scaleY": 8,
                                                "opacity": 80}}
    spin = {"eff_flare_rot_2_eff_flare_rot_2": {"rotZ": [[0, 0], [59, 354]]}}
    return [holder, {"name": "anm_eventbutton", "parts": parts,
                     "animations": [anim("button_act", 60, init, spin), anim("button_wait", 60, init)]}]


def column_face(name, parts=None, word_room=None):
    """A face of the column's buttons, the size of the event button's: the common button's cell
    widened, with the parts the game writes on it (part name -> state)."""
    box = {"cell": "button/button", "x": 0, "y": 0, "scaleX": FACE_WIDE, "scaleY": 3}
    initial = dict({"_hit_area": dict(box, opacity=0), "normal": box}, **(parts or {}))
    look = button_anim("face", initial)
    if word_room:
        look["wordRoom"] = word_room
    return {"name": name, "parts": [{"name": n} for n in ["root", "_hit_area", "normal"] + list(parts or {})],
            "animations": [look]}


def column_button(pack, looks, face="column_face/face"):
    """A button of the column: its looks (animation -> the button part it shows, the others of
    `looks` hidden), each resting on the face's first frame, with the flare parts the game shows
    on a button with something to receive."""
    buttons = list(dict.fromkeys(looks.values()))
    parts = [{"name": "root"}] + [{"name": b, "type": 3, "instance": face} for b in buttons] + [
        {"name": "effect_1"}, {"name": "eff_flare_rot_2_eff_flare_rot_2"}]
    animations = []
    for name, shown in looks.items():
        init = {b: inst_init(BUTTON_FRAMES, loop=0, x=0, y=0, hide=b != shown) for b in buttons}
        init["effect_1"] = {"cell": "dot/dot", "x": 0, "y": 0, "opacity": 0}
        init["eff_flare_rot_2_eff_flare_rot_2"] = {"cell": "dot/dot", "x": 0, "y": 0, "opacity": 0}
        animations.append(anim(name, 60, init))
    return {"name": pack, "parts": parts, "animations": animations}


# The minimap's frame (design units from the dialog's centre): its title under the top rim with
# the close button at the right, the list of rows below, the two switch buttons at its foot.
MINIMAP_FRAME = (540, 1040, -20)  # width, height, centre y
MINIMAP_LIST = (460, 700, 370)  # width, height, top
MINIMAP_SWITCH_Y = -440
MINIMAP_ROW_W = 460
# Each row's parts from the row's bottom left corner: its panel, the area's picture on the left,
# its counts in the middle, each after the flag (or the word) it counts and under its completion
# mark, and its button on the right. The flags are the stage buttons' own: three,
# four (high) and five (rainbow) flags.
MINIMAP_FLAGS = {"ui_icon_minimap_flag3": "flag", "ui_icon_minimap_flag4": "flag_high",
                 "ui_icon_minimap_flag5": "flag_rainbow"}
MINIMAP_ROWS = {
    # look: (height, [(what a count counts: flag icon or word, its count part, its mark)], button)
    "set_area_normal": (100, [("ui_icon_minimap_flag3", "num_set_right_num_2digit_1", None)], "button_minimap_area"),
    "set_area_high_2": (100, [("ui_icon_minimap_flag3", "num_set_right_num_2digit_1", None),
                              ("ui_icon_minimap_flag4", "num_set_right_num_2digit_2", "ui_minimap_flagcomp_high"),
                              ("ui_icon_minimap_flag5", "num_set_right_num_2digit_3", "ui_minimap_flagcomp_rainbow")],
                        "button_minimap_area"),
    "set_area_dinner": (100, [("ui_txt_minimap_stars", "num_set_right_num_2digit_4", "ui_minimap_dinner_base_comp")],
                        "button_minimap_area"),
    "set_lock": (100, [("ui_txt_minimap_lock", None, None)], "button_minimap_area"),
    "set_area_dojo": (120, [("ui_txt_minimap_dojo", None, None)], "button_dojo_minimap"),
    "set_area_dojo_reserve": (120, [("ui_txt_minimap_dojo_reserve", None, None)], "button_dojo_minimap_reserve"),
    "set_dot": (20, [], None),
}
MINIMAP_ROW_BUTTONS = ["button_minimap_area_minimap_ar_1", "button_minimap_area", "button_dojo_minimap",
                       "button_dojo_minimap_reserve"]
MINIMAP_MARKS = ["ui_minimap_flagcomp_high", "ui_minimap_flagcomp_rainbow", "ui_minimap_dinner_base_comp"]
MINIMAP_WORDS = ["ui_txt_minimap_stars", "ui_txt_minimap_lock", "ui_txt_minimap_dojo", "ui_txt_minimap_dojo_reserve"]
MINIMAP_COUNTS = ["num_set_right_num_2digit_%d" % n for n in range(1, 5)]
MINIMAP_BUTTON_X, MINIMAP_BUTTON_W = 402, 100
MINIMAP_DIGIT_SCALE = 0.85


def minimap_packs():
    """The minimap's rows and its list holder (title, list area and close button)."""
    names = ["panel", "ui_mission", "ui_badge_fin"] + list(MINIMAP_FLAGS) + MINIMAP_WORDS + MINIMAP_MARKS
    parts = [{"name": "root"}] + [{"name": n} for n in names]
    parts += [{"name": n, "type": 3, "instance": "num_set_right/num_2digit"} for n in MINIMAP_COUNTS]
    parts += [btn(b)[0] for b in MINIMAP_ROW_BUTTONS]
    animations = []
    room = MINIMAP_BUTTON_X - MINIMAP_BUTTON_W / 2 - 6  # where the button's face begins
    for look, (h, lines, button) in MINIMAP_ROWS.items():
        init = {n: {"x": 0, "y": 0, "hide": True} for n in names}
        for n in MINIMAP_COUNTS:
            init[n] = inst_init(2, loop=0, x=0, y=0, hide=True)
        for b in MINIMAP_ROW_BUTTONS:
            init[b] = dict(btn(b)[1], x=0, y=0, hide=True)
        mid = h / 2
        side = 12 if look == "set_dot" else None
        init["panel"] = {"cell": "panel/panel", "x": MINIMAP_ROW_W / 2, "y": mid,
                         "scaleX": (side or MINIMAP_ROW_W - 6) / 32, "scaleY": (side or h - 6) / 32}
        pictured = look == "set_lock" or (look.startswith("set_area_") and "dojo" not in look)
        if pictured:
            init["ui_mission"] = {"cell": "ui_mission/ui_mission", "x": 44, "y": mid, "scaleX": 0.66,
                                  "scaleY": 0.66, "opacity": 130 if look == "set_lock" else 255}
            init["ui_badge_fin"] = {"cell": "mark/done", "x": 76, "y": h - 20, "scaleX": 0.6, "scaleY": 0.6,
                                    "hide": True}
        x = 92 if pictured else 20
        column = (room - x) / max(len(lines), 1)
        for what, count, mark in lines:
            if what in MINIMAP_FLAGS:
                init[what] = {"cell": "ma_flags/" + MINIMAP_FLAGS[what], "x": x + 15, "y": mid, "scaleX": 0.62,
                              "scaleY": 0.62}
                width = 30
            else:
                width = column - (90 if count else 0)
                init[what] = {"cell": "dot/dot", "x": x + width / 2, "y": mid, "scaleX": width / 8,
                              "scaleY": 56 / 8}
            if count:
                # The digits stand left of and below their anchor.
                s = MINIMAP_DIGIT_SCALE
                init[count] = inst_init(2, loop=0, x=x + width + 4 + 70 * s, y=mid + 18 * s, scaleX=s, scaleY=s)
            if mark:
                # Above its count's last digit: the row has no room beside it.
                init[mark] = {"cell": "mark/done", "x": x + width + 4 + 56 * MINIMAP_DIGIT_SCALE - 8, "y": mid + 32,
                              "scaleX": 16 / 48, "scaleY": 16 / 48, "hide": True}
            x += column
        if button:
            init[button] = dict(btn(button)[1], x=MINIMAP_BUTTON_X, y=mid, scaleX=MINIMAP_BUTTON_W / 160,
                                scaleY=0.85)
        animations.append(anim(look, 2, init))
    rows = {"name": "set_minimap", "parts": parts, "animations": animations}
    # The list holder: the title, the list's area and its anchor, the close button.
    fw, fh, fy = MINIMAP_FRAME
    lw, lh, top = MINIMAP_LIST
    close_part, close_state = btn("button_minimap_minimap_close_1")
    holder = {"name": "minimap_list",
              "parts": [{"name": "root"}, {"name": "ui_txt_minimap_title"}, {"name": "scroll_area"},
                        {"name": "anc_list_item"}, close_part],
              "animations": [anim("list", 2, {
                  "ui_txt_minimap_title": {"cell": "dot/dot", "x": 0, "y": fy + fh / 2 - 100, "scaleX": 260 / 8,
                                           "scaleY": 50 / 8},
                  "scroll_area": {"x": 0, "y": top - lh / 2, "sizeX": lw, "sizeY": lh},
                  "anc_list_item": {"x": -lw / 2, "y": top},
                  "button_minimap_minimap_close_1": dict(close_state, x=fw / 2 - 90, y=fy + fh / 2 - 100,
                                                         scaleX=0.45, scaleY=1.0)})]}
    return [rows, holder]


def extend_menu_main(p):
    """The map's menu, header, footer, minimap, mission button and map dialogs in ui_menu_main."""
    packs = []
    # Header (currency counters and plus buttons); the ruby form shows rubies only.
    header = layout("menu_header", ["menu_header", "menu_header_ruby"], HEADER_PARTS, HEADER_BUTTONS)
    # The header's row at the top of the screen: one dark plate per currency with its plus button
    # at the plate's right end, and the coin and ruby digits right-aligned before the button.
    p.maps.append(gp.shape_map("header_plate", "ui_menu_main_header_plate.png", 32, 32, [50, 35, 20, 255],
                               [cell("plate", 0, 0, 32, 32)], 2, [255, 250, 235, 255]))
    # The menu's bars along the top and bottom of the map: a light ground the dark digits read on.
    p.maps.append(gp.shape_map("menu_bar", "ui_menu_main_menu_bar.png", 32, 32, [236, 222, 188, 255],
                               [cell("bar", 0, 0, 32, 32)]))
    # Each plate carries its currency's icon at its left end; the icons follow the plates so that
    # they are drawn over them.
    at = [q["name"] for q in header["parts"]].index("num_header_coin_1")
    header["parts"][at:at] = [{"name": icon} for icon, _cell in HEADER_ICONS.values()]

    def plate(initial, base, button, left, right):
        initial[base].update({"cell": "header_plate/plate", "x": (left + right) / 2, "y": 0,
                              "scaleX": (right - left) / 32, "scaleY": 60 / 32})
        initial[button].update({"x": right - HEADER_BUTTON_X, "y": 0, "scaleX": 0.25, "scaleY": 0.82})
        icon, icon_cell = HEADER_ICONS[base]
        initial[icon] = {"cell": "ui_gifticon/" + icon_cell, "x": left + HEADER_ICON_X, "y": 0,
                         "scaleX": HEADER_ICON_SCALE, "scaleY": HEADER_ICON_SCALE}

    for a in header["animations"]:
        for base, button, (left, right) in HEADER_SLOTS:
            plate(a["initial"], base, button, left, right)
        for counter, (_base, x) in HEADER_COUNTERS.items():
            a["initial"][counter].update({"x": x, "y": 17, "scaleX": HEADER_DIGIT_SCALE, "scaleY": HEADER_DIGIT_SCALE})
        # The clovers' marks take their number's place (their words and sign: content/labels.json),
        # their letters a little narrower than tall so that they stand taller in the room.
        mark_left, mark_right = HEADER_MARK
        for mark in ("ui_txt_full", "ui_clover_endless"):
            a["initial"][mark].update({"cell": "dot/dot", "x": round((mark_left + mark_right) / 2, 2), "y": 0,
                                       "scaleX": round((mark_right - mark_left + 8) / 8, 3), "scaleY": 46 / 8,
                                       "narrowest": 0.8})
        if a["name"] == "menu_header_ruby":
            # Its own plate centred under the play's header; what has no place of its own there
            # (the sale badge) moves with the plate.
            base, button, (left, right) = HEADER_SLOTS[1]
            for name, state in a["initial"].items():
                if name in HEADER_RUBY_ONLY:
                    state["x"] -= (left + right) / 2
                else:
                    state["hide"] = True
            half = header_plate_width(4, HEADER_RUBY_FORM_SCALE) / 2
            plate(a["initial"], base, button, -half, half)
            a["initial"]["num_header_ruby"].update({"x": header_counter_x(half, HEADER_RUBY_FORM_SCALE),
                                                    "scaleX": HEADER_RUBY_FORM_SCALE,
                                                    "scaleY": HEADER_RUBY_FORM_SCALE})
            for name in HEADER_RUBY_ONLY:
                a["initial"][name]["y"] += HEADER_RUBY_FORM_Y
    packs.append(header)
    # Footer with its buttons, badges ("text_anc_info" carries a badge's number) and characters.
    stand = layout("ch_footer", ["ch_footer_wait_1"],
                   ["CH_dummy_l_%d" % i for i in range(1, 4)] + ["ch_shadow_%d" % i for i in range(1, 4)]
                   + ["ch_dummy_l_glow_%d" % i for i in range(1, 4)], frames=2)
    # The team's places in the band under the footer's buttons; the game stands each character on
    # the mark of its place (their own images are hidden).
    for a in stand["animations"]:
        for n, (x, y) in enumerate(FOOTER_TEAM_PLACES, 1):
            a["initial"]["CH_dummy_l_%d" % n].update({"x": x, "y": y})
            a["initial"]["ch_dummy_l_glow_%d" % n].update({"x": x, "y": y})
            a["initial"]["ch_shadow_%d" % n].update({"x": x, "y": y - 40})
    packs.append(stand)
    packs.append(layout("badge", ["badge"], ["text_anc_info", "ui_badge_fin"]))
    # The activity-ticket badge draws its count (up to five digits) on "num_set_right_num_5digit_1".
    count_parts, count_init = gp.digit_parts("ui_num_w_%d", "ui_num_b_%d", 1, 5, "right")
    packs.append({"name": "badge_count_num", "parts": [{"name": "root"}] + count_parts,
                  "animations": [anim("num_5digit", 2, count_init)]})
    count_badge = layout("badge_count", ["badge"], ["text_anc_info", "ui_badge_fin", "ui_icon_ticket",
                                                    "ui_txt_ticket_count"],
                         instances={"num_set_right_num_5digit_1": ("badge_count_num/num_5digit", 2)})
    # The count says what it counts by the ticket's icon over its last digit and the word before
    # the icon (content/labels.json), both on one row clear of the digits however many the count has.
    for a in count_badge["animations"]:
        a["initial"]["ui_icon_ticket"] = {"cell": "ui_qurokatu_ticket/ui_gifticon_qurokatu_ticket", "x": -14,
                                          "y": 20, "scaleX": 0.6, "scaleY": 0.6}
        a["initial"]["ui_txt_ticket_count"] = {"cell": "dot/dot", "x": -96, "y": 20, "scaleX": 124 / 8,
                                               "scaleY": 50 / 8}
    packs.append(count_badge)
    footer = layout("menu_footer", ["menu_footer"], [], FOOTER_BUTTONS,
                    instances={"ch_footer_ch_footer_wait_1": ("ch_footer/ch_footer_wait_1", 2)})
    packs.append(footer_button_pack())
    for part in footer["parts"]:
        if part["name"] in FOOTER_BUTTONS:
            part["instance"] = "btn_foot/foot"
    # One row of seven places along the bottom; the search and activity buttons share one (only
    # one of them shows: the search button is hidden until a map without the activity shows it),
    # as do the ranking and event-ranking buttons. The faces reach down into the bar below them,
    # their tops (and the badges on them) where they were.
    for a in footer["animations"]:
        a["initial"]["ch_footer_ch_footer_wait_1"].update({"x": FOOTER_TEAM_STAND[0], "y": FOOTER_TEAM_STAND[1]})
        for b, (place, hidden) in FOOTER_PLACES.items():
            a["initial"][b].update({"x": -321 + 107 * place, "y": 100 - FOOTER_FACE_DROP, "scaleX": 0.66,
                                    "scaleY": 1.25})
            if hidden:
                a["initial"][b]["hide"] = True
    for b in FOOTER_BADGES:
        footer["parts"].append({"name": b, "type": 3,
                                "instance": "badge_count/badge" if b == "badge_qurokatu_count" else "badge/badge"})
        # On the top right corner of the button it tells about; the ticket count's digits stand
        # just above the button, clear of its word.
        place = FOOTER_PLACES[FOOTER_BADGE_BUTTONS[b]][0]
        footer["animations"][0]["initial"][b] = inst_init(2, loop=0, x=-255 + 107 * place,
                                                          y=186 if b == "badge_qurokatu_count" else 156)
    packs.append(footer)
    packs.append(layout("eff_clover", [("clover_add", 30)], ["clover"],
                        extra_keys={"clover_add": {"clover": {"y": [[0, 0], [29, 40]]}}}))
    p.maps.append(gp.shape_map("event_face", "ui_menu_main_event_face.png", EVENT_FACE[0], EVENT_FACE[1],
                               [90, 180, 90, 255], [cell("face", 0, 0, *EVENT_FACE)], 6, [255, 255, 255, 255]))
    packs += event_button_pack()
    # The column's rainbow-day and "more" buttons.
    packs += [column_face("column_face"),
              column_button("anm_button_rainbow", {"button_wait_rainbow": "button_rainbow_rainbow_1"}),
              column_button("anm_button_more", {"button_act_more": "button_more_event_more_1"})]
    # Mission button (its art comes from the cell map "ui_mission", replaced per area).
    mission_maps = {"name": "ui_mission", "image": "../area/ui_mission_001.png", "wrap": 0, "filter": 1,
                    "cells": [cell("ui_mission", 0, 0, 128, 128)]}
    p.maps.append(mission_maps)
    # The stage buttons' flags, for the minimap's counts of flagged stages.
    p.maps.append({"name": "ma_flags", "image": "../ma/texture/ma_common.png", "wrap": 0, "filter": 1,
                   "cells": [cell(n, x, y, 48, 48) for n, (x, y) in SMALL.items() if n.startswith("flag")]})
    # The area's art says nothing of what the button opens: a word on its lower rim does
    # (content/labels.json).
    packs.append({"name": "button_mission_area", "parts": [{"name": "root"}, {"name": "_hit_area"},
                                                           {"name": "art"}, {"name": "ui_txt_mission_button"},
                                                           {"name": "ui_badge_fin"}],
                  "animations": [button_anim("mission_001", {
                      "_hit_area": {"cell": "ui_mission/ui_mission", "opacity": 0, "x": 0, "y": 0},
                      "art": {"cell": "ui_mission/ui_mission", "x": 0, "y": 0},
                      "ui_txt_mission_button": {"cell": "dot/dot", "x": 0, "y": -78, "scaleX": 160 / 8,
                                                "scaleY": 52 / 8},
                      "ui_badge_fin": {"x": 40, "y": 40, "hide": True}})]})
    mparts = [{"name": "root"}, {"name": "button_mission_dummy", "type": 3, "instance": "button_mission_area/mission_001"},
              {"name": "effect_1"}, {"name": "eff_flare_rot_2_eff_flare_rot_2"}]
    minit = {"button_mission_dummy": inst_init(BUTTON_FRAMES, loop=0, x=0, y=0),
             "effect_1": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 10, "scaleY": 10, "opacity": 100},
             "eff_flare_rot_2_eff_flare_rot_2": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 12, "scaleY": 12,
                                                 "opacity": 60}}
    packs.append({"name": "anm_missionbutton", "parts": mparts, "animations": [
        anim("button_in", 20, minit, {"root": {"x": [[0, -200], [19, 0]]}}),
        anim("button_out", 20, minit, {"root": {"x": [[0, 0], [19, -200]]}}),
        anim("button_act", 40, minit, {"eff_flare_rot_2_eff_flare_rot_2": {"rotZ": [[0, 0], [39, 351]]}})]})
    # The event map's missions button, held by the menu's "anm_eventbutton_2_act" (which the normal
    # map hides): it opens the event's area missions and, from them, the event's How to play.
    # Its face is the column's event face: the event's pictures, its word, the completion rate
    # the game writes under the word and the badge of all missions cleared.
    # Its timer holds the style the map's label is made from (the map writes nothing there).
    packs.append({"name": "event_timer_label", "parts": [{"name": "root"}, {"name": "ui_dummy_systemfont"},
                                                         {"name": "ui_systemfont_data"}],
                  "animations": [anim("label", 2, {"ui_dummy_systemfont": {"x": 0, "y": 0},
                                                   "ui_systemfont_data": {"x": 0, "y": 0}})]})
    mission_face = copy.deepcopy(next(q for q in packs if q["name"] == "eventbutton_face"))
    mission_face["name"] = "eventbutton_face_mission"
    for q in mission_face["parts"]:
        if q["name"] == "num_time_num_time_event_1":
            q.update({"type": 3, "instance": "event_timer_label/label"})
    mission_face["animations"][0]["initial"]["num_time_num_time_event_1"] = inst_init(2, loop=0, x=0, y=-40)
    packs.append(mission_face)
    eparts = [{"name": "root"},
              {"name": "button_mission_event_2", "type": 3, "instance": "eventbutton_face_mission/face"},
              {"name": "effect_1"}, {"name": "eff_flare_rot_2_eff_flare_rot_2"}]
    einit = {"button_mission_event_2": inst_init(BUTTON_FRAMES, loop=0, x=0, y=0),
             "effect_1": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 8, "scaleY": 8, "opacity": 100, "hide": True},
             "eff_flare_rot_2_eff_flare_rot_2": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 10, "scaleY": 10,
                                                 "opacity": 60, "hide": True}}
    packs.append({"name": "anm_eventbutton_2", "parts": eparts, "animations": [
        anim("act", 40, einit, {"eff_flare_rot_2_eff_flare_rot_2": {"rotZ": [[0, 0], [39, 351]]}})]})
    # Minimap button and dialog: one row per area.
    packs += minimap_packs()
    dlg = layout("anm_minimap", [("minimap", gp.WINDOW_FRAMES)], [],
                 ["button_minimap_normal", "button_minimap_dinner"], canvas=PAGE,
                 instances={"minimap_minimap_1": ("minimap_list/list", 2)})
    # The frame is the dialog's own, under the list holder; the two switch buttons side by side at
    # its foot, under the list.
    dlg["parts"].insert(1, {"name": "body"})
    fw, fh, fy = MINIMAP_FRAME
    for a in dlg["animations"]:
        a["initial"]["body"] = {"cell": "frame/frame", "x": 0, "y": fy, "scaleX": fw / 64, "scaleY": fh / 64}
        for b, x in (("button_minimap_normal", -120), ("button_minimap_dinner", 120)):
            a["initial"][b].update({"x": x, "y": MINIMAP_SWITCH_Y, "scaleX": 1.35, "scaleY": 1.0})
    dlg["animations"] = [dict(gp.window_anim("minimap", dlg["animations"][0]["initial"]))]
    # The minimap button of the menu ("anm_minimap/minimap_button") shares the pack.
    mb = layout("x", ["minimap_button"], [], ["button_minimap_minimap_1"])
    dlg["parts"] += [q for q in mb["parts"] if q["name"] != "root"]
    for a in dlg["animations"]:
        a["initial"]["button_minimap_minimap_1"] = dict(inst_init(gp.BUTTON_FRAMES, loop=0, x=0, y=0), hide=True)
    mbinit = json.loads(json.dumps(dlg["animations"][0]["initial"]))
    for k in mbinit:
        mbinit[k]["hide"] = k != "button_minimap_minimap_1"
    mbinit["button_minimap_minimap_1"]["hide"] = False
    dlg["animations"].append(anim("minimap_button", 2, mbinit))
    packs.append(dlg)
    # Map-lock dialogs: each layout is a holder part whose player carries that dialog's content;
    # the cost and video forms hang their buttons on a holder of their own.
    packs += maplock_packs()
    packs += stage_dialog_packs()
    # The menu itself: header, footer, the event column, mission and minimap holders.
    menu = _menu_pack()
    packs.append(menu)
    # While the bridge to a new area is built the header and the footer are hidden: a bar where
    # the header stood (the map scrolls beneath it, as beneath the header's) carries the words the
    # map writes, which area is open.
    packs.append({"name": "area_opened", "parts": [{"name": "root"}, {"name": "ui_notice_cover"},
                                                   {"name": "ui_txt_area_opened"}],
                  "animations": [dict(anim("notice", 2, {
                      "ui_notice_cover": {"cell": "menu_bar/bar", "x": 0, "y": (560 + 727) / 2, "scaleX": 790 / 32,
                                          "scaleY": (727 - 560) / 32},
                      "ui_txt_area_opened": {"x": 0, "y": 600}}, canvas=PAGE), pivot=[0.5, 0.5])]})
    for q in keyed_hide(packs):
        p.packs.append(q)
    return p


RAINBOW_HOLDERS = ["dlg_rainbow_end_dlg_rainbow_end_%d" % n for n in range(1, 5)]
FREE_ITEM_ROWS = 8


def stage_dialog_packs():
    """The stage dialogs' free-item list and the rainbow-flag challenge's date dialogs, in the
    pack named after the project. The four rainbow forms share one animation; each dialog shows
    its own holder."""
    packs = []
    holders = ["dlg_item_free_list"] + RAINBOW_HOLDERS
    parts = [{"name": "root"}, {"name": "body"}, {"name": "button_common_close", "type": 3, "instance": "btn/std"}]
    parts += [{"name": h, "type": 3, "instance": "holder_%s/%s" % (h, h)} for h in holders]
    animations = []
    for name, shown, close in (("anm_dlg_item_free_list", ["dlg_item_free_list"], True),
                               ("anm_dlg_rainbow_end", RAINBOW_HOLDERS, False)):
        initial = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 8, "scaleY": 9 if close else 5},
                   "button_common_close": dict(inst_init(gp.BUTTON_FRAMES, loop=0, x=0, y=-250), hide=not close)}
        for h in holders:
            initial[h] = dict(inst_init(1, loop=0), hide=h not in shown)
        animations.append(gp.window_anim(name, initial))
    packs.append({"name": "ui_menu_main", "parts": parts, "animations": animations})
    rows = ["set_item_%d" % n for n in range(1, FREE_ITEM_ROWS + 1)]
    # The rows under a line saying what they list (content/labels.json).
    # The title along the frame's top, the line under it, then the rows down to the close button.
    free = {r: {"x": -150, "y": 112 - 44 * i} for i, r in enumerate(rows)}
    free["ui_txt_item_free_list"] = {"cell": "dot/dot", "x": 0, "y": 166, "scaleX": 480 / 8, "scaleY": 44 / 8}
    # Said in the rows' place while no free item runs.
    free["ui_txt_item_free_none"] = {"cell": "dot/dot", "x": 0, "y": 60, "scaleX": 440 / 8, "scaleY": 80 / 8,
                                     "hide": True}
    packs.append({"name": "holder_dlg_item_free_list",
                  "parts": [{"name": "root"}] + [{"name": r} for r in rows]
                  + [{"name": "ui_txt_item_free_list"}, {"name": "ui_txt_item_free_none"}],
                  "animations": [anim("dlg_item_free_list", 1, free)]})
    for h in RAINBOW_HOLDERS:
        packs.append({"name": "holder_" + h, "parts": [{"name": "root"}, {"name": "systemfont_1"},
                                                       {"name": "button_common_ok_1", "type": 3, "instance": "btn/std"}],
                      "animations": [anim(h, 1, {"systemfont_1": {"x": 0, "y": 60},
                                                 "button_common_ok_1": inst_init(gp.BUTTON_FRAMES, loop=0, x=0, y=-60)})]})
    # One row of the free-item list: the item's icon (or the companion boost's) at the size it is
    # drawn (the icon takes the stand-in's scale), its time left in white on a dark plate.
    packs.append({"name": "set_item_free", "parts": [{"name": "root"}, {"name": "ui_gifticon_dummy"},
                                                     {"name": "layout_set_gift_otomo_boost_se_1"},
                                                     {"name": "count_plate"}, {"name": "ui_systemfont_count"}],
                  "animations": [anim("set_item", 1, {
                      "ui_gifticon_dummy": {"cell": "ui_gifticon/ui_gifticon_clover", "x": 0, "y": 0,
                                            "scaleX": 0.65, "scaleY": 0.65},
                      "layout_set_gift_otomo_boost_se_1": {"x": 0, "y": 0},
                      "count_plate": {"cell": "header_plate/plate", "x": 250, "y": 0, "scaleX": 180 / 32,
                                      "scaleY": 40 / 32},
                      # The game writes the time small: the part draws it large enough to read in
                      # the default window.
                      "ui_systemfont_count": {"x": 250, "y": 0, "scaleX": 1.5, "scaleY": 1.5}})]})
    return packs


MAPLOCK_LAYOUTS = ["dlg_maplock_1", "dlg_maplock_2", "dlg_maplock_beginner", "dlg_maplock_cost", "dlg_maplock_dinner",
                   "dlg_maplock_dinner_stage", "dlg_maplock_stage", "dlg_maplock_video", "dlg_maplock_get",
                   "dlg_maplock_dinner_get"]


# The buttons each unlock form makes, top to bottom; only the forms listed close by their close button.
MAPLOCK_BUTTONS = {
    "dlg_maplock_1": ["button_all_unlock_stage", "button_num_ruby_change_2", "button_all_unlock_friend_1"],
    "dlg_maplock_beginner": ["button_all_unlock_stage", "button_num_ruby_change_2", "button_all_unlock_friend_1",
                             "button_unlock_video"],
    "dlg_maplock_dinner": ["button_all_unlock_stage_dinner", "button_num_ruby_change_2", "button_all_unlock_friend_1",
                           "button_unlock_video"],
    "dlg_maplock_2": ["button_all_clover_thank_1", "button_all_clover_thank_2", "button_all_clover_thank_3",
                      "button_all_bridge_1"],
    "dlg_maplock_stage": ["button_common_ok_2", "button_common_cancel_2"],
    "dlg_maplock_dinner_stage": ["button_common_ok_2", "button_common_cancel_2"],
    "dlg_maplock_get": ["button_common_ok_2"],
    "dlg_maplock_dinner_get": ["button_common_ok_2"],
    "dlg_maplock_cost": [],
    "dlg_maplock_video": [],
}
MAPLOCK_WORDS = {form: "ui_txt_maplock_" + form[len("dlg_maplock_"):] for form in
                 ("dlg_maplock_stage", "dlg_maplock_dinner_stage", "dlg_maplock_get", "dlg_maplock_dinner_get",
                  "dlg_maplock_cost", "dlg_maplock_video", "dlg_maplock_2")}
# The notices whose widest line is long take a wider frame and box (width, height, centre y), so
# that their words read at the size of the others'.
MAPLOCK_WIDE_WORDS = {"dlg_maplock_get": (600, 125, 65), "dlg_maplock_dinner_get": (600, 125, 65),
                      "dlg_maplock_dinner_stage": (600, 100, 80), "dlg_maplock_2": (600, 112, 81),
                      "dlg_maplock_stage": (600, 90, 80)}
# Lines the dialogs write themselves, each where it stands in the forms that show it (part, form ->
# centre): the free bridge's line saying how many friends have sent a key, between its words and
# its thanks; its line saying the other way's price (the master data's), under its words; the line
# saying how many stages of the area before hold their three flags, of how many, between the flag
# confirmation's question and its buttons, and under the unlock's three ways.
# The free bridge's two lines stand apart by more than a line of CJK letters (which fill their
# squares), the price's close under the words, the keys' over the thanks.
MAPLOCK_STATUS = ("ui_txt_maplock_keys", {"dlg_maplock_2": (0, -22)})
MAPLOCK_PRICE = ("ui_txt_maplock_price", {"dlg_maplock_2": (0, 15)})
MAPLOCK_FLAGS = ("ui_txt_maplock_flags", {"dlg_maplock_stage": (0, 12), "dlg_maplock_dinner_stage": (0, 12),
                                         "dlg_maplock_1": (0, -115), "dlg_maplock_dinner": (0, -150)})
# The flag (dinner: star) confirmation's question under that line: which stage its OK goes to, one
# that lacks them.
MAPLOCK_WAY = ("ui_txt_maplock_way", {"dlg_maplock_stage": (0, -42), "dlg_maplock_dinner_stage": (0, -42)})
MAPLOCK_LINES = (MAPLOCK_STATUS, MAPLOCK_PRICE, MAPLOCK_FLAGS, MAPLOCK_WAY)
# Forms whose buttons stand lower than the others' under their words, to make room for a line; the
# dinner unlock's four ways stand higher in a frame as tall as its star question's, its count
# line under them.
MAPLOCK_BUTTONS_TOP = {"dlg_maplock_stage": -112, "dlg_maplock_dinner_stage": -112, "dlg_maplock_dinner": 110}
# The free bridge says why it is free, what its thanks do and what the other ways cost, over its
# three thanks side by side and the bridge under them.
MAPLOCK_ROWS = {"dlg_maplock_2": {"button_all_clover_thank_1": (-180, -75), "button_all_clover_thank_2": (0, -75),
                                  "button_all_clover_thank_3": (180, -75), "button_all_bridge_1": (0, -145)}}
# Those words take a taller frame, its close button lower.
MAPLOCK_TALL = {"dlg_maplock_2": (8.5, -225), "dlg_maplock_stage": (8, -190), "dlg_maplock_dinner_stage": (8, -190),
                "dlg_maplock_dinner": (8, -210)}
# The forms shown by a holder of their own rather than by their layout.
HELD_FORMS = {"dlg_maplock_cost", "dlg_maplock_video"}
MAPLOCK_CLOSABLE = {"dlg_maplock_1", "dlg_maplock_beginner", "dlg_maplock_dinner", "dlg_maplock_2", "dlg_maplock_video"}


def maplock_packs():
    content_buttons = (["button_all_unlock_friend_1", "button_all_unlock_stage", "button_all_unlock_stage_dinner",
                        "button_all_bridge_1", "button_common_ok_2", "button_common_cancel_2", "button_num_ruby_change_2",
                        "button_unlock_video"] + ["button_all_clover_thank_%d" % i for i in range(1, 9)])
    content_parts = (["num_flag_num_flag_1", "set_usericon_usericon_2", "ui_icon_video", "ui_icon_video_1",
                      "ui_medal_dummy", "ui_txt_unlock_11", "ui_usericon_dummy", "ui_usericon_qurogami", "video_disable"]
                     + ["set_user_8_set_user_%d" % i for i in range(1, 9)]
                     + ["maplock_key_key_on_%d_%d" % (k, i) for k in (1, 2) for i in range(1, 4)]
                     + ["effect_%d" % i for i in range(1, 4)])
    content = layout("maplock_content", MAPLOCK_LAYOUTS, content_parts, content_buttons)
    # Each form shows only the buttons its dialog makes, one under another between the title and
    # the close button; the others wait hidden in the middle (every form holds every part the
    # dialogs look for), off the title's line.
    # The forms that only ask or tell say so in words (content/labels.json) under the title, their
    # buttons below the words.
    for form in MAPLOCK_WORDS:
        content["parts"].append({"name": MAPLOCK_WORDS[form]})
    for line, _ in MAPLOCK_LINES:
        content["parts"].append({"name": line})
    for a in content["animations"]:
        shown = MAPLOCK_BUTTONS[a["name"]]
        top = MAPLOCK_BUTTONS_TOP.get(a["name"], -40 if a["name"] in MAPLOCK_WORDS else 90)
        for b in content_buttons:
            a["initial"][b].update({"x": 0, "y": top - 70 * shown.index(b)} if b in shown else
                                   {"x": 0, "y": 0, "hide": True})
            if b in MAPLOCK_ROWS.get(a["name"], {}):
                x, y = MAPLOCK_ROWS[a["name"]][b]
                a["initial"][b].update({"x": x, "y": y})
            # Their words are long: a wider face keeps them 9 px tall in the default window.
            if b == "button_all_unlock_friend_1":
                a["initial"][b].update({"scaleX": 1.3})
            if b == "button_unlock_video":
                a["initial"][b].update({"scaleX": 1.6})
        for line, places in MAPLOCK_LINES:
            line_x, line_y = places.get(a["name"], (0, 0))
            a["initial"][line] = {"x": line_x, "y": line_y, "hide": a["name"] not in places}
        for form, word in MAPLOCK_WORDS.items():
            width, height, y = MAPLOCK_WIDE_WORDS.get(form, (440, 90, 80))
            a["initial"][word] = {"cell": "dot/dot", "x": 0, "y": y, "scaleX": width / 8, "scaleY": height / 8,
                                  "hide": a["name"] != form}
    # Right-aligned price digits of one to four places, for the ruby button and the confirmation.
    num_parts, num_anims = [{"name": "root"}], []
    for n in range(1, 5):
        ps, initial = gp.digit_parts("ui_num_w_%d", "ui_num_b_%d", 1, n, "right")
        num_parts += [q for q in ps if q not in num_parts]
        num_anims.append(anim("num_%ddigit" % n, 2, initial))
    price_digits = {"name": "maplock_num", "parts": num_parts, "animations": num_anims}
    # The ruby button keeps its word as large as its neighbours' and says the price right of its
    # face, after a ruby: digits stand 18 units above their group's point at scale 1.
    ruby_button = copy.deepcopy(gp.button_pack())
    ruby_button["name"] = "btn_maplock_ruby"
    ruby_button["animations"] = [a for a in ruby_button["animations"] if a["name"] == "std"]
    ruby_button["animations"][0]["wordRoom"] = {"w": 0.88, "h": 0.8, "rise": 0}
    ruby_button["parts"] += [{"name": "ui_icon_price_ruby"},
                             {"name": "num_set_right_num_2digit_1", "type": 3, "instance": "maplock_num/num_2digit"}]
    ruby_button["animations"][0]["initial"]["ui_icon_price_ruby"] = {
        "cell": "ui_gifticon/ui_gifticon_ruby", "x": 118, "y": 0, "scaleX": 0.45, "scaleY": 0.45}
    ruby_button["animations"][0]["initial"]["num_set_right_num_2digit_1"] = inst_init(
        2, loop=0, x=200, y=18 * 0.8, scaleX=0.8, scaleY=0.8)
    for q in content["parts"]:
        if q["name"] == "button_num_ruby_change_2":
            q["instance"] = "btn_maplock_ruby/std"
    digits = layout("maplock_ruby_num", ["num"], [], instances={
        "num_set_right_num_%ddigit_1" % i: ("maplock_num/num_%ddigit" % i, 2) for i in range(1, 5)})
    cost = layout("maplock_cost", ["cost"], [], ["button_common_ok_2", "button_common_cancel_2"],
                  instances={"num_set_ruby_num_set_2": ("maplock_ruby_num/num", 2)})
    # The confirmation's price above its OK and Cancel, side by side.
    cost_init = cost["animations"][0]["initial"]
    cost_init["button_common_ok_2"].update({"x": 90, "y": 0})
    cost_init["button_common_cancel_2"].update({"x": -90, "y": 0})
    cost_init["num_set_ruby_num_set_2"].update({"x": 56, "y": 110})
    video = layout("maplock_video", ["video"], ["ui_icon_video"], ["button_video"])
    video["animations"][0]["initial"]["button_video"].update({"x": 0, "y": 0})
    # The confirmation and the video offer are their holders' dialogs: each holder carries the
    # title and the words, and the layout of the same name stays hidden under it.
    for pack, form in ((cost, "dlg_maplock_cost"), (video, "dlg_maplock_video")):
        word = MAPLOCK_WORDS[form]
        width, height, y = MAPLOCK_WIDE_WORDS.get(form, (440, 90, 80))
        pack["parts"].append({"name": word})
        pack["animations"][0]["initial"][word] = {"cell": "dot/dot", "x": 0, "y": y + 100, "scaleX": width / 8,
                                                  "scaleY": height / 8}
        for a in content["animations"]:
            a["initial"][word]["hide"] = True
    holders = {"dlg_maplock_s_dlg_maplock_cost_1": ("maplock_cost/cost", "dlg_maplock_cost"),
               "dlg_maplock_s_dlg_maplock_vide_1": ("maplock_video/video", "dlg_maplock_video")}
    parts = [{"name": "root"}, {"name": "body"}, {"name": "button_common_close2_1", "type": 3, "instance": "btn/std"}]
    parts += [{"name": l, "type": 3, "instance": "maplock_content/" + l} for l in MAPLOCK_LAYOUTS]
    parts += [{"name": h, "type": 3, "instance": t} for h, (t, _) in holders.items()]
    anims = []
    for l in MAPLOCK_LAYOUTS:
        tall, close_y = MAPLOCK_TALL.get(l, (7, -190))
        init = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 10 if l in MAPLOCK_WIDE_WORDS else 8,
                         "scaleY": tall},
                "button_common_close2_1": inst_init(gp.BUTTON_FRAMES, loop=0, x=0, y=close_y,
                                                    hide=l not in MAPLOCK_CLOSABLE)}
        for other in MAPLOCK_LAYOUTS:
            init[other] = inst_init(2, loop=0, x=0, y=0, hide=other != l or other in HELD_FORMS)
        for h, (_, owner) in holders.items():
            init[h] = inst_init(2, loop=0, x=0, y=-100, hide=owner != l)
        anims.append(gp.window_anim(l, init))
    return [price_digits, ruby_button, content, digits, cost, video, {"name": "anm_dlg_maplock", "parts": parts, "animations": anims}]


def _base_init(pack):
    init = {}
    for i, q in enumerate(pack["parts"][1:]):
        if q.get("type") == 3:
            init[q["name"]] = inst_init(gp.BUTTON_FRAMES, loop=0, x=-300 + 120 * (i % 6), y=-200 + 70 * (i // 6))
        else:
            init[q["name"]] = {"x": -300 + 60 * (i % 11), "y": 200 - 40 * (i // 11)}
    return init


# The minimap button's holder: just under the header on the left, above the left column's first
# button, inside the screen; lower down it would lie over the companion gauge and the missions
# button, which show on the second map with it.
MINIMAP_AT = (-290, 520)
# The companion gauge's top edge, just under the header's bar.
OTOMO_GAUGE_TOP = 555
OTOMO_GAUGES = {"menu_otomo_mission_gauge": "gauge", "menu_otomo_mission_gauge_clear": "gauge_clear",
                "menu_otomo_mission_gauge_complet": "gauge_complet"}


def _menu_pack():
    parts = [{"name": "root"}]
    init = {}

    def plain(name, x, y):
        parts.append({"name": name})
        init[name] = {"x": x, "y": y}

    def instance(name, target, frames, x, y, hide=False, loop=0):
        parts.append({"name": name, "type": 3, "instance": target})
        init[name] = inst_init(frames, loop=loop, x=x, y=y, hide=hide)
    # The canvas origin is the screen centre (the window sits there).
    # The bars the map scrolls beneath: the footer's holds its buttons, the ticket count and the
    # foot of the missions button, the header's its plates, so no stage passes behind them half seen.
    def bar(name, bottom, top):
        parts.append({"name": name})
        init[name] = {"cell": "menu_bar/bar", "x": 0, "y": (bottom + top) / 2, "scaleX": 790 / 32,
                      "scaleY": (top - bottom) / 32}
    bar("ui_footer_cover", -727, -365)
    instance("menu_footer_menu_footer_1", "menu_footer/menu_footer", 2, 0, -600)
    # The companion gauge (its looks are the missions' packs of this project) hangs from the
    # header in the middle, between the minimap button and the event column, over a band joined to
    # the header's bar (tools/content/gen_missions_ui.py); the menu's buttons lie over that band.
    # The map brings the stage to play to the middle of the screen or below it (slot_positions),
    # clear of the band.
    import gen_missions_ui
    gauge_x, gauge_y = 0, OTOMO_GAUGE_TOP - gen_missions_ui.OTOMO_GAUGE[1] / 2
    for n, look in OTOMO_GAUGES.items():
        instance(n, "otomo_map_gauge/" + look, 2, gauge_x, gauge_y, hide=True)
    for i in range(1, 10):
        plain("event_%d" % i, COLUMN_X, 420 - 95 * (i - 1))
    for i in range(1, 6):
        instance("button_event_event_dummy_%d" % i, "eventbutton_face/face", BUTTON_FRAMES, COLUMN_X, -600, hide=True)
        instance("anm_eventbutton_button_act_%d" % i, "anm_eventbutton/button_act", 60, COLUMN_X, -600, hide=True)
    # The lottery's buttons (one shows, by how many characters roll) stand under the left column,
    # clear of its buttons on both maps and above the missions' round button.
    for i in range(1, 4):
        instance("button_rolling_%d" % i, "btn/std", gp.BUTTON_FRAMES, LEFT_COLUMN_X, -160, hide=True)
    for i, b in enumerate(MENU_BUTTONS):
        # The daily-mission button carries its timer.
        face = "eventbutton_face/face" if b == "button_mission_mission_daily_1" else "btn/std"
        instance(b, face, gp.BUTTON_FRAMES, -COLUMN_X if face.startswith("eventbutton") else LEFT_COLUMN_X, 420 - 95 * i)
    init["button_mission_area_mission_001"]["hide"] = True
    instance("anm_missionbutton_button_in", "anm_missionbutton/button_in", 20, -300, MISSION_Y, hide=True)
    instance("anm_missionbutton_button_out", "anm_missionbutton/button_out", 20, -300, MISSION_Y, hide=True)
    instance("anm_missionbutton_button_act_1", "anm_missionbutton/button_act", 40, -300, MISSION_Y, hide=True)
    # The event map's way back to the normal map: under the header on the right, across from the
    # minimap button; lower down the companion gauge and the event column fill both sides.
    instance("button_normalmap_normalmap_1", "btn/std", gp.BUTTON_FRAMES, -MINIMAP_AT[0], MINIMAP_AT[1], hide=True)
    # The gauge's info button on the plate's top right corner.
    info_x, info_y = gen_missions_ui.OTOMO_GAUGE_INFO
    instance("button_common_info_1", "btn/std", gp.BUTTON_FRAMES, gauge_x + info_x, gauge_y + info_y, hide=True)
    init["button_common_info_1"].update({"scaleX": 0.75, "scaleY": 0.85})
    # Where the area missions' button stands on the normal map, which the event map hides: the
    # column's face on the left, as wide as the normal map's daily-mission button above it.
    instance("anm_eventbutton_2_act", "anm_eventbutton_2/act", 40, -COLUMN_X, 420 - 95 * 4)
    for n in MENU_PARTS:
        if n.startswith("event_") or n.startswith("button_rolling") or n in OTOMO_GAUGES or n == "anm_eventbutton_2_act":
            continue
        plain(n, *(MINIMAP_AT if n == "map_null" else (0, 0)))
    # The header lies above everything else (dialogs go just below it).
    bar("ui_header_cover", 560, 727)
    instance("menu_header_menu_header_1", "menu_header/menu_header", 2, 0, 600)
    return {"name": "map", "parts": parts, "animations": [dict(anim("map", 2, init, canvas=PAGE), pivot=[0.5, 0.5])]}


def ui_map_user():
    import gen_gift_icons
    import gen_giftbox_ui
    # The pictures hang on instances of the user-icon pack, which holds the part they are put on.
    maps = gp.common_maps("ui_map_user") + [
        {"name": "ma_user", "image": "../ma/texture/ma_common.png", "wrap": 0, "filter": 1,
         "cells": [cell("icon", *ICON)]}] + [m for m in gen_gift_icons.maps() if m["name"] == "ui_user"]
    usericon = []
    gen_giftbox_ui.usericon_pack(usericon)
    picture = {"type": 3, "instance": "set_usericon/usericon"}
    icon_button = {"name": "icon_btn", "parts": [{"name": "root"}, {"name": "_hit_area"}], "animations": [
        button_anim("icon", {"_hit_area": {"cell": "ma_user/icon", "opacity": 0, "x": 0, "y": 0}})]}
    my_parts = [{"name": "root"}, {"name": "frame"}, dict(picture, name="set_icon_myself")]

    def me(y_keys, frames):
        return anim("x", frames, {"frame": {"cell": "frame/frame", "x": 0, "y": 90, "scaleX": 1.3, "scaleY": 1.3},
                                  "set_icon_myself": inst_init(1, loop=0, x=0, y=90)},
                    {"frame": {"y": y_keys}, "set_icon_myself": {"y": y_keys}})
    wait = me([[0, 90], [20, 100], [39, 90]], 40)
    wait["name"] = "wait_myself"
    move = me([[0, 90], [10, 140], [20, 90]], 21)
    move["name"] = "move_myself"
    friend_parts = [{"name": "root"}, {"name": "frame"}, dict(picture, name="set_usericon_ma_2"),
                    dict(picture, name="set_usericon_ma_3_1"),
                    {"name": "button_dummy_icon", "type": 3, "instance": "icon_btn/icon"}]
    fanims = []
    for n in range(1, 5):
        base = {"frame": {"cell": "frame/frame", "x": 0, "y": 70, "scaleX": 1.0, "scaleY": 1.0},
                "set_usericon_ma_2": inst_init(1, loop=0, x=0, y=70),
                "set_usericon_ma_3_1": inst_init(1, loop=0, x=20, y=90, hide=n < 2),
                "button_dummy_icon": inst_init(BUTTON_FRAMES, loop=0, x=0, y=70)}
        fanims.append(anim("wait_friend-%d" % n, 40, base, {"frame": {"y": [[0, 70], [20, 76], [39, 70]]}}))
        fanims.append(anim("back_friend-%d" % n, 20, base, {"root": {"x": [[0, -60], [19, 0]]}}))
        fanims.append(anim("refuge_friend-%d" % n, 20, base, {"root": {"x": [[0, 0], [19, -60]]}}))
    # The passed-friends presentation: the own icon ducks, a passing friend hops, and the coins.
    overtaken = me([[0, 90], [8, 60], [20, 90]], 21)
    overtaken["name"] = "overtaken_myself"
    move_base = {"frame": {"cell": "frame/frame", "x": 0, "y": 70, "scaleX": 1.0, "scaleY": 1.0},
                 "set_usericon_ma_2": inst_init(1, loop=0, x=0, y=70),
                 "set_usericon_ma_3_1": inst_init(1, loop=0, x=20, y=90, hide=True),
                 "button_dummy_icon": inst_init(BUTTON_FRAMES, loop=0, x=0, y=70, hide=True)}
    hop = {"frame": {"y": [[0, 70], [10, 100], [19, 70]]}, "set_usericon_ma_2": {"y": [[0, 70], [10, 100], [19, 70]]}}
    fanims.append(anim("move_friend-1", 20, move_base, hop))
    fanims.append(anim("overtake_friend-1", 40, move_base,
                       {"frame": {"y": [[0, 70], [20, 150], [39, 70]]},
                        "set_usericon_ma_2": {"y": [[0, 70], [20, 150], [39, 70]]}}))
    num_parts, num_anims, seen = [{"name": "root"}], [], set()
    for digits in (2, 3):
        ps, initial = gp.digit_parts("ui_num_w_%d", "ui_num_b_%d", 1, digits, "right")
        for q in ps:
            if q["name"] not in seen:
                seen.add(q["name"])
                num_parts.append(q)
        num_anims.append(anim("num_%ddigit" % digits, 2, initial))
    coin_parts = [{"name": "root"}, {"name": "coin"}]
    coin_anims = []
    for digits in (2, 3):
        part = "num_set_right_num_%ddigit_1" % digits
        coin_parts.append({"name": part, "type": 3, "instance": "num_set_right/num_%ddigit" % digits})
    for digits in (2, 3):
        init = {"coin": {"cell": "dot/dot", "x": -40, "y": 0, "scaleX": 5, "scaleY": 5}}
        for d in (2, 3):
            init["num_set_right_num_%ddigit_1" % d] = inst_init(2, loop=0, x=30, y=0, scaleX=0.6, scaleY=0.6,
                                                                hide=d != digits)
        coin_anims.append(anim("overtake_coinget_%ddigit" % digits, 20, init,
                               {"root": {"scaleX": [[0, 0.4], [10, 1.2], [19, 1]],
                                         "scaleY": [[0, 0.4], [10, 1.2], [19, 1]]}}))
    bg = {"name": "anm_overtake_bg", "parts": [{"name": "root"}, {"name": "shade"}], "animations": [dict(anim(
        "overtake_bg", gp.WINDOW_FRAMES, {"shade": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 1, "scaleY": 1,
                                                     "opacity": 0}}, labels=gp.WINDOW_LABELS), pivot=[0.5, 0.5])]}
    eff = {"name": "anm_overtake_eff", "parts": [{"name": "root"}, {"name": "flash"}], "animations": [anim(
        "overtake_eff", 30, {"flash": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 90, "scaleY": 160,
                                       "opacity": 0}},
        {"flash": {"opacity": [[0, 0], [5, 90], [10, 0], [20, 0], [25, 60], [29, 0]]}},
        labels=[["open", 0], ["opened", 10], ["close", 20], ["closed", 29]])]}
    write(".", "ui_map_user", maps + [gp.num_cells()], [
        icon_button, *usericon,
        {"name": "ma_user_icon_myself", "parts": my_parts, "animations": [wait, move, overtaken]},
        {"name": "ma_user_icon_friends", "parts": friend_parts, "animations": fanims},
        {"name": "num_set_right", "parts": num_parts, "animations": num_anims},
        {"name": "eff_overtake_coinget", "parts": coin_parts, "animations": coin_anims}, bg, eff])


def small_project(name, packs, maps=None):
    write(".", name, maps or gp.common_maps(name), [gp.button_pack()] + packs)


def ui_menu_dojo_button():
    def pack(part):
        return [{"name": "root"}, {"name": part, "type": 3, "instance": "btn/std"}]
    init_wait = {"button_dojo": inst_init(gp.BUTTON_FRAMES, loop=0, x=0, y=0)}
    init_res = {"button_dojo_reserve": inst_init(gp.BUTTON_FRAMES, loop=0, x=0, y=0, opacity=160)}
    small_project("ui_menu_dojo_button", [
        {"name": "anm_button_dojo", "parts": pack("button_dojo") + pack("button_dojo_reserve")[1:],
         "animations": [anim("wait", 40, dict(init_wait, button_dojo_reserve=dict(init_res["button_dojo_reserve"],
                                                                                    hide=True))),
                        anim("reserve", 40, dict(init_res, button_dojo=dict(init_wait["button_dojo"], hide=True)))]}])


# The header's reward effect, by the stage project the header plays it from: the normal maps' (and,
# for a play that earned event points, the event's), the fest's and the craft's. Each is the same
# coin rising into the header's coin icon: the points go to the event's own counter, which counts
# them itself.
ACHIEVE_PACKS = {"ui_menu_stage_01_normal": ["anm_achieve_add", "anm_achieve_event_add"],
                 "ui_menu_stage_02_fes": ["anm_achieve_fes_add"],
                 "ui_menu_stage_04_craft": ["anm_achieve_craft_add"]}


def achieve_packs(names):
    # The header plays this while the result stands (a clear or not, the play earned coins): a coin
    # rises from above the dialog into the header's coin icon and swells there as the count takes
    # the coins, on the map's side of the dialog's frame. Its origin is the header's, from which
    # the header's coin icon stands at (icon_x, icon_y).
    icon_x, icon_y, start_y = HEADER_SLOTS[0][2][0] + HEADER_ICON_X, 524, 400
    size, swell = HEADER_ICON_SCALE, HEADER_ICON_SCALE * 1.35
    init = {"ef_coin_add_1": {"cell": "ui_gifticon/ui_gifticon_coin", "x": icon_x, "y": start_y, "scaleX": size,
                              "scaleY": size, "opacity": 0}}
    keys = {"ef_coin_add_1": {"y": [[0, start_y], [18, icon_y], [29, icon_y]],
                              "opacity": [[0, 0], [4, 255], [22, 255], [29, 0]],
                              "scaleX": [[0, size], [18, size], [23, swell], [29, size]],
                              "scaleY": [[0, size], [18, size], [23, swell], [29, size]]}}
    return [simple_pack(name, ["ef_coin_add_1"], [
        anim("achieve_clear", 30, copy.deepcopy(init), copy.deepcopy(keys)),
        anim("achieve_failed", 30, copy.deepcopy(init), copy.deepcopy(keys))]) for name in names]


def ui_menu_stage_01_normal():
    for project_name, names in ACHIEVE_PACKS.items():
        packs = achieve_packs(names)
        # The stage dialogs' generator owns these projects; the map adds its packs (and any cell
        # map they lack) to what is there, so run that generator first.
        path = os.path.join(ABP, project_name + ".json")
        if not os.path.exists(path):
            small_project(project_name, packs)
            continue
        keyed_hide(packs)
        with open(path, encoding="utf-8") as f:
            project = json.load(f)
        names = {p["name"] for p in packs}
        project["packs"] = [p for p in project["packs"] if p["name"] not in names] + packs
        have = {m["name"] for m in project["cellMaps"]}
        project["cellMaps"] += [m for m in gp.common_maps(project_name) if m["name"] not in have]
        with open(path, "w", encoding="utf-8") as f:
            json.dump(project, f, indent=1)
            f.write("\n")


def ui_menu_giftlist():
    # What was got swells and fades on the header's own icon of it (the header moves each icon
    # there): the coin, the ruby, or both. Each stays within the header's row, clear of dialogs.
    import gen_giftbox_ui
    looks = {"add_currency_ruby": ["icon_ruby"], "add_currency_coin": ["icon"],
             "add_currency_set": ["icon", "icon_ruby"]}
    swell = {"scaleX": [[0, 1], [12, 1.3], [29, 1.1]], "scaleY": [[0, 1], [12, 1.3], [29, 1.1]],
             "opacity": [[0, 255], [12, 255], [29, 0]]}
    anims = []
    for name, shown in looks.items():
        init = {part: {"cell": "ui_gifticon/ui_gifticon_" + ("ruby" if part == "icon_ruby" else "coin"),
                       "x": 0, "y": 0, "hide": part not in shown} for part in ("icon", "icon_ruby")}
        anims.append(anim(name, 30, init, {part: swell for part in shown}))
    small_project("ui_menu_giftlist", [simple_pack("anm_add_currency", ["icon", "icon_ruby"], anims)],
                  gen_giftbox_ui.maps("ui_menu_giftlist"))


def ui_menu_qurochallenge_button():
    # Under its word the face shows what the challenge earns: the three flags of a cleared stage,
    # drawn with the map's own flag.
    flags = {"flag_%d" % i: {"cell": "ma_flag/flag", "x": 30 * (i - 2), "y": -20, "scaleX": 0.6, "scaleY": 0.6}
             for i in (1, 2, 3)}
    face = {"name": "qurochallenge_face", "parts": [{"name": "root"}, {"name": "_hit_area"}, {"name": "normal"}]
            + [{"name": f} for f in flags] + [{"name": "num_time_num_time_mission_1"}],
            "animations": [dict(button_anim("face", dict({"_hit_area": {"cell": "button/button", "opacity": 0, "x": 0,
                                                                        "y": 0, "scaleX": FACE_WIDE, "scaleY": 3},
                                                          "normal": {"cell": "button/button", "x": 0, "y": 0,
                                                                     "scaleX": FACE_WIDE, "scaleY": 3},
                                                          "num_time_num_time_mission_1": {"x": 0, "y": -40}}, **flags)),
                                # The word across the face's upper half, over the flags.
                                wordRoom={"w": 0.92, "h": 0.45, "rise": 0.25})]}
    maps = gp.common_maps("ui_menu_qurochallenge_button") + [
        {"name": "ma_flag", "image": "../ma/texture/ma_common.png", "wrap": 0, "filter": 1,
         "cells": [cell("flag", *SMALL["flag"], 48, 48)]}]
    small_project("ui_menu_qurochallenge_button", [face, {
        "name": "anm_button_qurochallenge",
        "parts": [{"name": "root"}, {"name": "button_mission_daily", "type": 3, "instance": "qurochallenge_face/face"},
                  {"name": "effect_1"}, {"name": "eff_flare_rot_2_eff_flare_rot_2"}],
        "animations": [anim("button_wait_qurochallenge", 60, {
            "button_mission_daily": inst_init(BUTTON_FRAMES, loop=0, x=0, y=0),
            "effect_1": {"cell": "dot/dot", "x": 0, "y": 0, "opacity": 0},
            "eff_flare_rot_2_eff_flare_rot_2": {"cell": "dot/dot", "x": 0, "y": 0, "opacity": 0}})]}], maps)


# The preload list's projects the sample never reaches: each a valid project with the button the
# map asks for, so a later event finds it.
PRELOAD_BUTTONS = {
    "ui_event_revival": ("anm_button_event_revival", "wait", "button_event_revival"),
    "ui_menu_craft_button": ("anm_button_craft", "wait", "button_craft"),
    "ui_menu_itemrank_button": ("anm_button_itemrank", "wait", "button_itemrank"),
    "ui_menu_continue_cp_button": ("anm_button_continue_cp", "button_wait_continue_cp", "button_continue_cp_continue_cp_1"),
    "ui_menu_mission_daily_button": ("anm_button_mission_daily_new", "button_wait_mission_daily", "button_mission_daily"),
    "ui_collabomission_button": ("anm_button_collabomission", "button_act_collabo", "button_collabomission"),
}


def preload_buttons():
    for project, (pack, name, part) in PRELOAD_BUTTONS.items():
        small_project(project, [column_face("column_face"), column_button(pack, {name: part})])
    small_project("ui_menu_gogo_quroquro_button", [column_face("column_face"), column_button(
        "anm_button_gogo_quroquro", {"button_wait_gogo_quroquro_" + s: "button_gogo_quroquro_" + s for s in "abc"})])


FES_BUTTONS = ["button_normalmap", "button_fes_stage", "button_fes_stage_join", "button_dummy_rank",
               "button_dummy_prof_icon"]
FES_PARTS = (["ui_fes_stage_%s" % t for t in "abc"] + ["ui_fes_clock_hand_%s" % t for t in "abc"]
             + ["num_time_fes", "set_rank", "set_usericon_usericon_1", "set_quro_fes_drink_bonus_boost_1",
                "set_quro_fes_drink_bonus_boost_2", "button_fes_fes_mission_1"])
FES_LOOKS = ["map_fes_1_before", "map_fes_2_play", "map_fes_3_aggregate", "map_fes_3_aggregate_c", "map_fes_4_end"]


def ui_menu_fes():
    """The fest board's menu: one look per term state, its buttons, term marks, point header,
    ranking-mission button and the footer with the fest button."""
    header = layout("layout_header_fespoint", ["fespoint"], ["num_set_right_num_4digit_1"])
    footer = layout("menu_footer_fes", ["menu_footer_fes"], [], ["button_footer_fes", "button_all_foot_friend_1"])
    mission = layout("anm_button_fes_mission", ["act"], ["effect_1", "eff_flare_rot_2_eff_flare_rot_2"],
                     ["button_fes_mission"])
    # A term's stage mark and clock hand show only in that term.
    marks = {n: {"hide": True} for n in FES_PARTS if n[:-1] in ("ui_fes_stage_", "ui_fes_clock_hand_")}
    menu = layout("map_fes", FES_LOOKS, FES_PARTS, FES_BUTTONS, instances={
        "layout_header_fespoint": ("layout_header_fespoint/fespoint", 2),
        "menu_footer_fes": ("menu_footer_fes/menu_footer_fes", 2),
        "anm_button_fes_mission_act": ("anm_button_fes_mission/act", 2)})
    for a in menu["animations"]:
        for n, extra in marks.items():
            a["initial"][n].update(extra)
    # The board behind the fest's buttons, first so that it draws below them; the footer at the
    # bottom and the mission button above the board's row, so that no button covers another.
    menu["parts"].insert(1, {"name": "ui_fes_board"})
    for a in menu["animations"]:
        a["initial"]["ui_fes_board"] = {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 12, "scaleY": 21}
        a["initial"]["menu_footer_fes"]["y"] = -560
        a["initial"]["anm_button_fes_mission_act"]["y"] = 200
    small_project("ui_menu_fes", [header, footer, mission, menu])


# The score pop-ups' picture: cells of POPUP_CELL in rows, a digit's white halo, the digits of
# each kind and size class in their colours, each class's comma, its star (a big group's total)
# and its group mark (the group-size bonus). A cell is as large as what it draws, so that a
# number's box is where it draws. Clear pixels part the cells: a sprite drawn from a cell scaled
# and filtered samples past its edge, and would pick up a neighbour's ink (the comma's tail over
# the drum bonus's percent).
POPUP_IMAGE = "ef_puzzle_num_del"
POPUP_CELL = (36, 40)
POPUP_GUTTER = 4
POPUP_BASELINE = 36
POPUP_COLUMNS = 16
POPUP_STEP = 30
# A piece's own points and the bonus numbers are smaller than the totals, so that the numbers of
# neighbouring pieces and the bonus above the touched piece stand apart.
POPUP_SMALL = 0.8
POPUP_COMMA = 12
POPUP_INK = [70, 40, 30, 255]
POPUP_KINDS = {"1": [255, 200, 50, 255], "damage": [240, 80, 70, 255], "drum": [190, 120, 240, 255],
               "combo": [110, 210, 90, 255]}
# Size classes 2-7 by the group's size: warmer, then deeper, as groups grow; class 1 is the plain kind.
POPUP_CLASSES = {2: [255, 170, 50, 255], 3: [255, 135, 60, 255], 4: [250, 100, 90, 255], 5: [240, 90, 160, 255],
                 6: [200, 100, 235, 255], 7: [110, 120, 255, 255]}


def popup_cells():
    """name -> (x, y) of every cell of the pop-ups' picture, with what it shows."""
    names = ["ef_del_num_w_%d" % d for d in range(10)]
    for kind in POPUP_KINDS:
        names += ["ef_del_num_%s_%d" % (kind, d) for d in range(10)]
    for size in range(1, 8):
        names += ["ef_del_num_%d_%d" % (size, d) for d in range(10)]
        names += ["ef_del_num_%d_comma" % size, "ef_del_txt_%d" % size, "ef_del_txt_bonus_%d" % size]
    # The drum bonus is a percent of the total: its sign after its digits.
    names.append("ef_del_txt_drum")
    names = list(dict.fromkeys(names))  # size class 1 shares the normal kind's digits
    w, h = POPUP_CELL
    step_x, step_y = w + POPUP_GUTTER, h + POPUP_GUTTER
    return {n: ((i % POPUP_COLUMNS) * step_x, (i // POPUP_COLUMNS) * step_y) for i, n in enumerate(names)}


def popup_colour(name):
    rest = name[len("ef_del_"):].split("_")
    if rest[0] == "txt":
        return POPUP_KINDS[rest[-1]] if rest[-1] in POPUP_KINDS else POPUP_CLASSES.get(int(rest[-1]), POPUP_KINDS["1"])
    kind = rest[1]
    if kind in POPUP_KINDS:
        return POPUP_KINDS[kind]
    return POPUP_CLASSES.get(int(kind), POPUP_KINDS["1"])


def popup_picture():
    w, h = POPUP_CELL
    cells = popup_cells()
    shapes = []
    for name, (x, y) in cells.items():
        cx = x + w // 2
        last = name.split("_")[-1]
        if name.startswith("ef_del_num_w_"):
            # The halo: the digit fat and white, under the coloured one.
            shapes.append({"text": last, "at": [cx, y + POPUP_BASELINE], "size": 40, "color": [255, 255, 255, 255],
                           "outline": [255, 255, 255, 255], "outlineWidth": 4, "align": "center"})
        elif last == "comma":
            # Its tail ends inside the cell.
            shapes.append({"text": ",", "at": [cx, y + POPUP_BASELINE - 4], "size": 40, "color": popup_colour(name),
                           "outline": POPUP_INK, "outlineWidth": 2, "align": "center"})
        elif name == "ef_del_txt_drum":
            shapes.append({"text": "%", "at": [cx, y + POPUP_BASELINE - 2], "size": 30, "color": popup_colour(name),
                           "outline": POPUP_INK, "outlineWidth": 2, "align": "center"})
        elif name.startswith("ef_del_txt_bonus_"):
            # A group of three pieces: the bonus counts the group's pieces.
            for dx, dy in ((-9, 8), (9, 8), (0, -7)):
                shapes.append({"circle": [cx + dx, y + 21 + dy, 8], "fill": popup_colour(name), "stroke": POPUP_INK,
                               "lineWidth": 2})
        elif name.startswith("ef_del_txt_"):
            # Its points' mitred strokes stay inside the cell.
            star = []
            for k in range(10):
                r = 16 if k % 2 == 0 else 7
                a = math.pi / 2 + k * math.pi / 5
                star.append([round(cx + r * math.cos(a), 1), round(y + 20 - r * math.sin(a), 1)])
            shapes.append({"poly": star, "fill": popup_colour(name), "stroke": POPUP_INK, "lineWidth": 2})
        else:
            shapes.append({"text": last, "at": [cx, y + POPUP_BASELINE], "size": 40, "color": popup_colour(name),
                           "outline": POPUP_INK, "outlineWidth": 2, "align": "center"})
    rows = (len(cells) + POPUP_COLUMNS - 1) // POPUP_COLUMNS
    return {"width": POPUP_COLUMNS * (w + POPUP_GUTTER) - POPUP_GUTTER, "height": rows * (h + POPUP_GUTTER) - POPUP_GUTTER,
            "background": [255, 255, 255, 0], "shapes": shapes}


# The combo number counts the hits on the boss in a row: its word after its digits, in a picture
# drawn once per language with the same cell (content/art/puzzle_words/, built beside the project
# for English and under localized/<language>/ch/ for the others, found first by that language).
POPUP_WORDS_IMAGE = "ef_puzzle_num_words"
POPUP_WORD_CELL = (120, 40)
POPUP_COMBO_WORD = {"en": "COMBO", "jp": "コンボ", "zhtw": "連擊"}


def popup_words_picture(language):
    w, h = POPUP_WORD_CELL
    # From the cell's left edge, beside the digits whatever the word's length; narrowed to the cell,
    # a little inside it, so that the outline stays in the cell.
    return {"width": w, "height": h, "background": [255, 255, 255, 0], "shapes": [
        {"text": POPUP_COMBO_WORD[language], "at": [4, POPUP_BASELINE - 6], "size": 30,
         "color": POPUP_KINDS["combo"], "outline": POPUP_INK, "outlineWidth": 2, "align": "left",
         "width": w - 8}]}


def ef_puzzle_num():
    """The number effects of the puzzle data set "ef_puzzle_num"; its digits are sk_common's art."""
    digits = pz.image_map("sk_coinget", "sk_coinget.png", [pz.cell("ski_coin_%d" % d, 40 * d, 0, 40, 48) for d in range(10)])
    parts = [{"name": "root"}, {"name": "ef_num_1"}, {"name": "ef_num_2"}]
    init = {"ef_num_1": {"cell": "sk_coinget/ski_coin_1", "x": -20, "y": 0},
            "ef_num_2": {"cell": "sk_coinget/ski_coin_0", "x": 20, "y": 0}}
    packs = [{"name": "ef_num", "parts": parts, "animations": [
        anim("ef_num_up", 20, init, {"root": {"y": [[0, 0], [19, 60]], "opacity": [[0, 255], [19, 0]]}})]}]
    # The score pop-ups: one cell map "eff_del_num" whose cells the number cells dress their parts
    # with (white and coloured digits by kind and size class, commas, texts).
    numbers = pz.image_map("eff_del_num", POPUP_IMAGE + ".png",
                           [pz.cell(n, x, y, POPUP_CELL[0], POPUP_CELL[1]) for n, (x, y) in popup_cells().items()])
    pz.write_art(POPUP_IMAGE, popup_picture())
    words = pz.image_map("eff_del_words", POPUP_WORDS_IMAGE + ".png",
                         [pz.cell("ef_del_txt_combo", 0, 0, POPUP_WORD_CELL[0], POPUP_WORD_CELL[1])])
    folder = os.path.join(ROOT, "content", "art", "puzzle_words")
    for language in POPUP_COMBO_WORD:
        gp.write_art(folder if language == "en" else os.path.join(folder, language), POPUP_WORDS_IMAGE,
                     popup_words_picture(language))
    # Every digit's halo first, then the digits over them, so that no halo hides a neighbour.
    places = ["ef_del_num_w_%ddigit_%d" % (w, i) for w in range(1, 8) for i in range(1, w + 1)]
    places += ["ef_del_num_dummy_%ddigit_%d" % (w, i) for w in range(1, 8) for i in range(1, w + 1)]
    # The bonus numbers write their third digit on the two-digit row.
    extra = ["ef_del_num_w_2digit_3", "ef_del_num_dummy_2digit_3", "ef_del_num_dummy_comma", "ef_del_txt_2",
             "ef_del_txt_bonus"]
    num_parts = [{"name": "root"}] + [{"name": n} for n in places + extra]

    def hidden(x, y=0, **more):
        state = {"cell": "eff_del_num/ef_del_num_w_0", "x": x, "y": y, "hide": True}
        state.update(more)
        return state

    def popup(name, width, frames=20, scale=1.0):
        """A number of `width` digits, centred, units on the right; from four digits a gap where
        the thousands' comma stands. It stays where it stands: a number that rose would climb into
        the bonus numbers standing above the total."""
        init = {n: hidden(0, opacity=0) for n in places + extra}
        xs = {}
        for i in range(1, width + 1):
            xs[i] = -(i - 1) * POPUP_STEP - (POPUP_COMMA if i >= 4 else 0)
        middle = (xs[1] + xs[width]) / 2
        for i, x in xs.items():
            for layer in ("w", "dummy"):
                init["ef_del_num_%s_%ddigit_%d" % (layer, width, i)] = hidden(x - middle)
        if 4 <= width <= 6:
            init["ef_del_num_dummy_comma"] = hidden((xs[3] + xs[4]) / 2 - middle)
        init["ef_del_txt_2"] = hidden(xs[width] - middle - POPUP_STEP - 4)
        keys = {"root": {"scaleX": [[0, scale]], "scaleY": [[0, scale]]}} if scale != 1.0 else None
        return anim(name, frames, init, keys)

    def bonus(name, lift, caption=False, caption_x=POPUP_STEP + 2):
        """The bonus numbers: up to three digits on the two-digit row, right-aligned, the group
        mark after them, drawn `lift` above the total they fly down into (the group's 60, the
        drum's and the combo's 120); the group bonus no wider than the gap between the numbers
        of the pieces beside and above the touched one."""
        init = {n: hidden(0, opacity=0) for n in places + extra}
        for i in range(1, 4):
            for layer in ("w", "dummy"):
                init["ef_del_num_%s_2digit_%d" % (layer, i)] = hidden(-(i - 1) * POPUP_STEP, lift / POPUP_SMALL)
        if caption:
            init["ef_del_txt_bonus"] = hidden(caption_x, lift / POPUP_SMALL)
        return anim(name, 20, init, {"root": {"scaleX": [[0, POPUP_SMALL]], "scaleY": [[0, POPUP_SMALL]]}})

    packs += [{"name": "ef_num_normal", "parts": num_parts,
               "animations": [popup("ef_num_%ddigit" % d, d, scale=POPUP_SMALL) for d in range(1, 6)]},
              {"name": "ef_num_add", "parts": num_parts,
               "animations": [popup("ef_num_add_%ddigit" % d, d) for d in range(1, 7)]},
              {"name": "ef_num_all", "parts": num_parts,
               # A big group's total is marked by its star and colour, not by size: a taller number
               # would reach the numbers in the rows above and below, which pop up while it plays.
               "animations": [popup("ef_num_all_%ddigit%s" % (d, s), d, 40) for d in range(1, 8) for s in ("", "_s")]},
              {"name": "ef_num_qurobonus", "parts": num_parts, "animations": [bonus("ef_num_qurobonus", 60, True)]},
              {"name": "ef_num_drumbonus", "parts": num_parts, "animations": [bonus("ef_num_drumbonus", 120, True)]},
              # The combo's word is centred on its part, its left edge just after the units digit.
              {"name": "ef_num_combo", "parts": num_parts,
               "animations": [bonus("ef_num_comobo", 120, True, POPUP_STEP / 2 + POPUP_WORD_CELL[0] / 2)]}]
    pz.write_project("ch", "ef_puzzle_num", [digits, numbers, words], keyed_hide(packs))


def ch_menu():
    """The footer characters (data set "ch_menu", cell map "ch_dummy" over the character textures).
    The animation of a team place draws its character as high over its body as the game lifts the
    character's touch button (FOOTER_TEAM_LIFT), so that the button lies over what it draws."""
    parts = [{"name": "root"}, {"name": "ch_shadow"}, {"name": "ch_dummy"}, {"name": "ch_glow"}]
    anims = []
    for n in range(1, 4):
        lift = FOOTER_TEAM_LIFT[n - 1]
        init = {"ch_shadow": {"cell": "ch_shadow/ch_shadow", "x": 0, "y": lift - 40},
                "ch_dummy": {"cell": "ch_dummy/ch_0000_l", "x": 0, "y": lift, "scaleX": 0.7, "scaleY": 0.7},
                "ch_glow": {"cell": "ch_dummy/ch_0000_l_glow", "x": 0, "y": lift, "scaleX": 0.75, "scaleY": 0.75,
                            "hide": True}}
        anims.append(anim("ch_footer_wait_%d" % n, 24 + 6 * n, init,
                          {"ch_dummy": {"scaleY": [[0, 0.7], [12 + 3 * n, 0.64], [23 + 6 * n, 0.7]]}}))
        glow = json.loads(json.dumps(init))
        glow["ch_glow"]["hide"] = False
        anims.append(anim("ch_footer_glow_%d" % n, 16, glow, {"ch_glow": {"opacity": [[0, 255], [8, 120], [15, 255]]}}))
    pz.write_project("ch", "ch_menu", [pz.char_map("texture/ch_0000.png"), pz.shadow_map("ch_menu")],
                     keyed_hide([{"name": "ch_footer", "parts": parts, "animations": anims}]))


# --- rolling draw and skip projects -----------------------------------------------------------

ROLLING_OBJECTS = ["ui_rolling_object_coin", "ui_rolling_object_letter", "ui_rolling_object_event",
                   "ui_rolling_object_item", "ui_rolling_object_rare", "ui_rolling_object_dummy", "ui_dummy_common"]


def ui_rolling():
    maps = gp.common_maps("ui_rolling") + [
        {"name": "ui_rolling", "image": "ui_rolling_objects.png", "wrap": 0, "filter": 1,
         "cells": [cell(n, 64 * i, 0, 64, 64) for i, n in enumerate(ROLLING_OBJECTS)]},
        {"name": "ch_dummy", "image": "../ch/texture/ch_0000.png", "wrap": 0, "filter": 1,
         "cells": [cell("ch_0000_l", 128, 0, 112, 112), cell("ch_0000_r", 0, 0, 112, 112)]}]
    packs = []
    # One lane: a character rolling with its shadow.
    packs.append(simple_pack("anm_rolling_ch", ["ch_shadow", "ch_dummy_l"], [anim("rolling_ch", 2, {
        "ch_shadow": {"cell": "dot/dot", "x": 0, "y": -44, "scaleX": 8, "scaleY": 2, "opacity": 80},
        "ch_dummy_l": {"x": 0, "y": 0}})]))
    lanes = ["anm_rolling_ch_rolling_ch_%d" % n for n in (1, 2, 3)]
    lane_x = {1: -220, 2: 0, 3: 220}
    # Start and end of the roll: the characters leave the footer and come back (sections cut by frame).
    ch = ["ch_dummy_%d" % i for i in (1, 2, 3)]
    start_len = {1: 110, 2: 120, 3: 130}
    end_len = {1: 60, 2: 70, 3: 80}
    anims = []
    # They leave from and come back to the places the team stands on under the footer's buttons
    # (the footer at y -600, its team at x -160, 0, 160, 5 lower), at about the size they stand
    # there, so that the one left on screen while the results show covers no button.
    home_x = [FOOTER_TEAM_STAND[0] + x for x, _ in FOOTER_TEAM_PLACES]
    home_y = -600 + FOOTER_TEAM_STAND[1]
    for n in (1, 2, 3):
        init = {c: {"x": home_x[i], "y": home_y, "scaleX": 0.7, "scaleY": 0.7, "hide": i >= n}
                for i, c in enumerate(ch)}
        f = start_len[n]
        # They roll off along the strip they stand on and dwindle before its left edge (and grow
        # back from its right one), so that no picture of the show is cut by the window's edge.
        anims.append(anim("rolling_start_%d" % n, f, json.loads(json.dumps(init)),
                          {c: {"x": [[0, home_x[i]], [f - 1, -300]], "rotZ": [[0, 0], [f - 1, -720]],
                               "scaleX": [[0, 0.7], [f - 21, 0.7], [f - 1, 0]],
                               "scaleY": [[0, 0.7], [f - 21, 0.7], [f - 1, 0]]}
                           for i, c in enumerate(ch)}))
        f = end_len[n]
        anims.append(anim("rolling_end_%d" % n, f, json.loads(json.dumps(init)),
                          {c: {"x": [[0, 300], [41, home_x[i]], [f - 1, home_x[i]]],
                               "rotZ": [[0, 720], [41, 0]],
                               "scaleX": [[0, 0], [20, 0.7], [f - 1, 0.7]],
                               "scaleY": [[0, 0], [20, 0.7], [f - 1, 0.7]]} for i, c in enumerate(ch)}))
    packs.append(simple_pack("ch_rolling_map", ch, anims))
    # The band the lanes roll on is drawn first, beneath them, and is narrower than the window;
    # it opens out from the window's middle and closes back into it rather than sliding past an edge.
    lane_parts = [{"name": "root"}, {"name": "band"}] + [
        {"name": l, "type": 3, "instance": "anm_rolling_ch/rolling_ch"} for l in lanes]

    def lane_init(y=0):
        return {l: inst_init(2, loop=0, x=lane_x[int(l[-1])], y=y) for l in lanes}

    def band(rows):
        return {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 11.5, "scaleY": rows}
    packs.append({"name": "anm_rolling_cut", "parts": lane_parts, "animations": [
        anim(name, 30, dict(lane_init(), band=band(5)), keys)
        for name, keys in (("rolling_cut_in", {"root": {"scaleX": [[0, 0.1], [29, 1]], "scaleY": [[0, 0.1], [29, 1]]}}),
                           ("rolling_cut_middle", {l: {"rotZ": [[0, 0], [29, -360]]} for l in lanes}),
                           ("rolling_cut_out", {"root": {"scaleX": [[0, 1], [29, 0.1]], "scaleY": [[0, 1], [29, 0.1]]}}))]})
    packs.append(simple_pack("anm_rolling_object", ["ui_rolling_object_dummy", "glow"], [
        anim(name, 40, {"ui_rolling_object_dummy": {"cell": "ui_rolling/ui_rolling_object_coin", "x": 0, "y": 0},
                        "glow": {"cell": "ui_rolling/ui_rolling_object_rare", "x": 0, "y": 0, "opacity": 0}},
             {"ui_rolling_object_dummy": {"y": [[0, 0], [20, 60], [39, 40]]},
              "glow": {"opacity": [[0, 0], [20, 255 if rare else 0], [39, 0]]}})
        for name, rare in (("object_get_normal", False), ("object_get_rare", True))]))
    # The pick-up: the lanes roll towards their objects; the last hit lands at frame 164.
    get_parts = lane_parts[:] + [{"name": "ui_rolling_object_dummy_%d" % n} for n in (1, 2, 3)] + [
        {"name": "object_get_dummy_%d" % n, "type": 3, "instance": "anm_rolling_object/object_get_normal"}
        for n in (1, 2, 3)]
    get = []
    # On a band of its own, as tall as the lanes' climb to their objects.
    for count in (1, 2, 3):
        init = lane_init(-200)
        init["band"] = band(9)
        for n in (1, 2, 3):
            init["ui_rolling_object_dummy_%d" % n] = {"cell": "ui_rolling/ui_rolling_object_coin", "x": lane_x[n], "y": 170}
            init["object_get_dummy_%d" % n] = inst_init(40, loop=0, x=lane_x[n], y=170)
        get.append(anim("rolling_get_%d" % count, 180, init, {l: {"y": [[0, -200], [170, 160], [179, 160]]} for l in lanes}))
    packs.append({"name": "anm_rolling_get", "parts": get_parts, "animations": get})
    import gen_event_ui
    write(".", "ui_rolling", maps, [gp.button_pack()] + packs + gen_event_ui.rolling_packs(maps))
    # Each object by its colour and a mark drawn as shapes (the stand-in keeps its question
    # mark): every language shares the picture, so a letter would read English in all of them.
    ink = [90, 60, 30]

    def mark(kind, cx):
        if kind == "coin":
            return [{"circle": [cx, 32, 14], "fill": [255, 225, 110, 255], "stroke": ink, "lineWidth": 2}]
        if kind == "letter":
            return [{"rect": [cx - 15, 21, 30, 22], "radius": 2, "fill": [255, 255, 255, 255], "stroke": ink,
                     "lineWidth": 2},
                    {"poly": [[cx - 14, 22], [cx, 34], [cx + 14, 22]], "fill": [255, 255, 255, 0], "stroke": ink,
                     "lineWidth": 2}]
        if kind in ("event", "rare"):
            points = []
            for k in range(10):
                radius = 17 if k % 2 == 0 else 7.5
                angle = -math.pi / 2 + k * math.pi / 5
                points.append([round(cx + radius * math.cos(angle), 2), round(33 + radius * math.sin(angle), 2)])
            fill = [255, 240, 120, 255] if kind == "event" else [255, 255, 255, 255]
            return [{"poly": points, "fill": fill, "stroke": ink, "lineWidth": 2}]
        if kind == "item":
            return [{"rect": [cx - 13, 24, 26, 20], "fill": [250, 120, 110, 255], "stroke": ink, "lineWidth": 2},
                    {"rect": [cx - 3, 24, 6, 20], "fill": [255, 240, 120, 255]},
                    {"rect": [cx - 15, 18, 30, 7], "fill": [250, 120, 110, 255], "stroke": ink, "lineWidth": 2}]
        return [{"text": "?", "at": [cx, 44], "size": 30, "color": ink + [255], "align": "center"}]
    looks = {"ui_rolling_object_coin": ([250, 200, 40], "coin"), "ui_rolling_object_letter": ([250, 250, 250], "letter"),
             "ui_rolling_object_event": ([120, 200, 250], "event"), "ui_rolling_object_item": ([130, 220, 120], "item"),
             "ui_rolling_object_rare": ([250, 120, 200], "rare"), "ui_rolling_object_dummy": ([200, 200, 200], "dummy")}
    shapes = []
    for i, n in enumerate(ROLLING_OBJECTS):
        if n not in looks:
            continue
        colour, kind = looks[n]
        shapes += [{"circle": [64 * i + 32, 32, 28], "fill": colour[:3] + [255], "stroke": ink, "lineWidth": 3}]
        shapes += mark(kind, 64 * i + 32)
    write_art("ui_rolling_objects", {"width": 64 * len(ROLLING_OBJECTS), "height": 64,
                                     "background": [255, 255, 255, 0], "shapes": shapes})


# The skip airship's place on its page, from the page's middle.
AIRSHIP_X = -130


def ui_skip():
    p = gp.Project("ui_skip", gp.common_maps("ui_skip") + [
        {"name": "airship", "image": "ui_skip_airship.png", "wrap": 0, "filter": 1,
         "cells": [cell("airship", 0, 0, 192, 112)]}])
    p.packs.append(gp.button_pack())
    gp.dialog(p, "anm_dlg_skip_get", [("dlg_skip_get", "dlg_skip_get", gp.buttons("button_common_ok_1"))], [])
    gp.dialog(p, "anm_dlg_skip_confirm", [("dlg_skip_confirm", "dlg_skip_confirm",
                                           gp.buttons("button_common_ok_1", "button_common_cancel_1"))], [])
    # What the ticket does, between the title and the buttons.
    gp.body_text(p, "holder_dlg_skip_get", "ui_txt_skip_get", 0, 25, 440, 80)
    gp.body_text(p, "holder_dlg_skip_confirm", "ui_txt_skip_confirm", 0, 25, 440, 80)
    gp.dialog(p, "anm_dlg_skip_menu", [("dlg_skip_menu", "dlg_skip_menu",
                                        gp.buttons(*["button_trial_stage_%d" % n for n in (1, 2, 3)])
                                        + gp.texts(*["ui_skip_clear_%d" % n for n in (1, 2, 3)]))],
              ["button_common_close"], **gp.UNDER_BUTTONS)
    ship = {"name": "airship_btn", "parts": [{"name": "root"}, {"name": "_hit_area"}, {"name": "ship"}],
            "animations": [button_anim("ship", {"_hit_area": {"cell": "airship/airship", "opacity": 0, "x": 0, "y": 0},
                                                "ship": {"cell": "airship/airship", "x": 0, "y": 0}})]}
    p.packs.append(ship)
    sparts = [{"name": "root"}, {"name": "button_skip-airship", "type": 3, "instance": "airship_btn/ship"}]
    # The ship moors left of the page's middle, 200 units up its page, where no stage of any map's
    # road stands (slot_positions), and leaves by the left.
    x = AIRSHIP_X
    init = {"button_skip-airship": inst_init(BUTTON_FRAMES, loop=0, x=x, y=0)}
    p.packs.append({"name": "anm_skip-airship", "parts": sparts, "animations": [
        anim("wait", 60, json.loads(json.dumps(init)), {"button_skip-airship": {"y": [[0, 0], [30, 14], [59, 0]]}}),
        anim("leave", 40, json.loads(json.dumps(init)), {"button_skip-airship": {"x": [[0, x], [39, x - 400]],
                                                                              "y": [[0, 0], [39, 200]]}})]})
    keyed_hide(p.packs)
    p.write(".")
    # The button's word stands across the picture's middle: the balloon is tall enough to carry
    # it on its plain lower half, the mark above it and the gondola below.
    write_art("ui_skip_airship", {"width": 192, "height": 112, "background": [255, 255, 255, 0], "shapes": [
        {"rect": [14, 4, 164, 80], "radius": 36, "fill": [230, 90, 70, 255], "stroke": [120, 40, 30], "lineWidth": 4},
        {"rect": [70, 84, 52, 24], "radius": 6, "fill": [170, 110, 60, 255], "stroke": [100, 60, 20], "lineWidth": 3},
        # Skipping as a fast-forward mark, not a word: every language shares the picture.
        {"poly": [[72, 11], [72, 35], [90, 23]], "fill": [255, 255, 255, 255], "stroke": [120, 40, 30], "lineWidth": 2},
        {"poly": [[90, 11], [90, 35], [108, 23]], "fill": [255, 255, 255, 255], "stroke": [120, 40, 30], "lineWidth": 2},
        {"rect": [111, 11, 7, 24], "radius": 2, "fill": [255, 255, 255, 255], "stroke": [120, 40, 30], "lineWidth": 2}]})


def main():
    ma_common()
    page(0, 400, 200)
    page(1, 1334, 667)
    # The other normal maps' pages: their roads laid for their own counts of stages.
    counts = {}
    for stage in pz.sample_stages():
        counts[stage["mapId"]] = counts.get(stage["mapId"], 0) + 1
    for row in pz.sample_maps():
        if row["mapType"] == 0 and row["mapId"] != 1:
            n = counts.get(row["mapId"], SAMPLE_STAGES)
            page(row["mapId"], 1334, 667, stages=n)
            page_art("ma_%03d" % row["mapId"], n)
    page(999, 400, -200)
    # The dinner map's start page, under its first area as the normal map's is.
    page(0, 400, 200, name="ma_di000", texture="ma_000", anime="map_all_dinner")
    page(1, 1334, 667, name="ma_di001", texture="ma_001", anime="map_all_dinner")
    # The sample area event's page: one area with its stage slots, in every layout the event map
    # asks for (stages still to open, all open, all cleared). The event map stands its page on the
    # content's foot, under the footer's bar: the page is the event map's taller one, its road
    # raised over the start page's ground so that its first stages stand clear of the bar.
    page(5001, 1334, 667, name="ma_" + pz.SAMPLE_EVENT, texture="ma_001",
         packs=["layout_map_all_%s_%d" % (pz.SAMPLE_EVENT, t) for t in (1, 2, 999)], ground=EVENT_PAGE_H - PAGE[1])
    page_art()
    common_art()
    gp.ui_menu_main().write(".")
    ui_map_user()
    ui_menu_stage_01_normal()
    ui_menu_giftlist()
    ui_menu_dojo_button()
    ui_menu_qurochallenge_button()
    ui_menu_fes()
    preload_buttons()
    ef_puzzle_num()
    ch_menu()
    ui_rolling()
    ui_skip()
    # The gift box's packs go into ui_menu_main, ui_menu_giftlist and ui_menu_fes written above.
    import gen_giftbox_ui
    gen_giftbox_ui.main()
    import gen_fest_ui
    gen_fest_ui.main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
